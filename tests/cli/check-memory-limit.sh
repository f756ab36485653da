#!/usr/bin/env bash
# velorin-cli within an address-space limit of 200 MB, as a shared server or a container sets
# one: every command that needs less memory than that gives the output it gives without the
# limit, and status 0. The limit is set in a child shell of each run (ulimit -v), so that nothing
# else of the test runs under it. The sanitizers reserve terabytes of address space for their
# shadow memory and cannot start under such a limit: their builds skip this test.
# Usage: check-memory-limit.sh <velorin-cli> <sanitized: ON or OFF>
set -uo pipefail
cli=$1 sanitized=$2
if [ "$sanitized" = ON ]; then
  echo "Skipped: a sanitizer build cannot run under ulimit -v (its shadow memory is reserved at start)."
  exit 77
fi
limit_kb=200000
failed=0
while read -r -a words; do
  [ ${#words[@]} -eq 0 ] && continue
  expected=$("$cli" "${words[@]}" 2>/dev/null | md5sum)
  got=$( (ulimit -v $limit_kb && "$cli" "${words[@]}" 2>/tmp/velorin-limit-$$.err | md5sum; exit "${PIPESTATUS[0]}") )
  status=$?
  if [ $status -ne 0 ] || [ "$got" != "$expected" ]; then
    echo "FAIL: velorin-cli ${words[*]} under ulimit -v $limit_kb: status $status, output $([ "$got" = "$expected" ] && echo same || echo different)"
    sed 's/^/  /' /tmp/velorin-limit-$$.err
    failed=1
  else
    echo "ok: velorin-cli ${words[*]}"
  fi
done <<'COMMANDS'
tk 3 789
itinerary 3 17
itinerary 3 17 50
listing 3 789
cycle 3 789
cycle 280 3
fixed 3
fixed 40
fixed 120
digits 77789
silhouette 77789
narcissistic 1-60
narcissistic 1-39 --threads 100000
census 3
census 20
census 32
--help
COMMANDS
rm -f /tmp/velorin-limit-$$.err
exit $failed
