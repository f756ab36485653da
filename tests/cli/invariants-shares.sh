#!/usr/bin/env bash
# velorin-cli invariants as a shell and a batch system run it. Usage: invariants-shares.sh CLI MODE
#   MODE command  the threads, the shares run one after the other, a range, the refusals, the help
#   MODE parallel the shares 1/M to M/M run as separate jobs by GNU parallel, merged by sort -n -u;
#                 skipped (status 77) when GNU parallel is missing
set -uo pipefail
cli=$1
mode=$2
export LC_ALL=C
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

orders=(11 25 38)
shares=(1 3 7)

case "$mode" in
  command)
    for k in "${orders[@]}"; do
      expected=$("$cli" invariants "$k" --threads 1)
      [ -n "$expected" ] || fail "order $k: no output"
      for threads in 2 "$(nproc)"; do
        [ "$("$cli" invariants "$k" --threads "$threads")" = "$expected" ] || fail "order $k on $threads threads"
      done
      for m in "${shares[@]}"; do
        got=$(for i in $(seq 1 "$m"); do "$cli" invariants "$k" --part "$i/$m"; done | sort -n -u)
        [ "$got" = "$expected" ] || fail "order $k: the union of the $m shares"
      done
    done
    # A range is its orders in turn, and the increasing order of the values is that of sort -n.
    range=$("$cli" invariants 3-12)
    [ "$range" = "$(for k in $(seq 3 12); do "$cli" invariants "$k"; done)" ] || fail "the range 3-12"
    one=$("$cli" invariants 60)
    [ "$one" = "$(printf '%s\n' "$one" | sort -n)" ] || fail "order 60 is not in increasing order"
    # A bad line: status 2, its reason on standard error, nothing on standard output.
    for line in "0" "1001" "5-4" "x" "5 --part 0/3" "5 --part 4/3" "5 --part 3" "5 --part 1/x" "5 --threads 0"; do
      # shellcheck disable=SC2086 # the words of the line
      out=$("$cli" invariants $line 2>/tmp/invariants-shares.$$)
      status=$?
      [ "$status" -eq 2 ] || fail "invariants $line: status $status, not 2"
      [ -z "$out" ] || fail "invariants $line wrote on standard output"
      [ -s /tmp/invariants-shares.$$ ] || fail "invariants $line gave no reason"
    done
    rm -f /tmp/invariants-shares.$$
    help=$("$cli" invariants --help)
    grep -qF "d·9^K ≥ 10^(d-1)" <<<"$help" || fail "the help does not state the digit bound"
    grep -qF -- "--part" <<<"$help" || fail "the help does not name --part"
    ;;
  parallel)
    if ! command -v parallel >/dev/null; then
      echo "SKIP: GNU parallel is missing (Debian: apt-get install parallel); the shares are run one after the other by the command test"
      exit 77
    fi
    for k in "${orders[@]}"; do
      expected=$("$cli" invariants "$k")
      for m in "${shares[@]}"; do
        got=$(seq 1 "$m" | parallel --will-cite -j 4 "$cli" invariants "$k" --part "{}/$m" --threads 2 | sort -n -u)
        [ "$got" = "$expected" ] || fail "order $k: the union of the $m shares run by GNU parallel"
      done
    done
    ;;
  *)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] && echo "invariants-shares $mode: all checks passed"
[ "$failures" -eq 0 ]
