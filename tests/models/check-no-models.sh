#!/usr/bin/env bash
# Fails when a program holds a function of the test models: every function of namespace velorin
# that the models library defines (its T symbols, as nm lists them) must be absent from each
# executable. The namespace leaves out what a build adds to every library (the sanitizers'
# default options).
# Usage: check-no-models.sh <nm> <models library> <executable>...
set -euo pipefail
nm=$1 models=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }

symbols=$("$nm" -P -g --defined-only "$models" | awk '$2 == "T" && $1 ~ /^_ZNK?7velorin/ { print $1 }' | sort -u)
[ -n "$symbols" ] || fail "$models defines no function: nothing to look for"
status=0
for program in "$@"; do
  held=$(comm -12 <("$nm" -P --defined-only "$program" | awk '{ print $1 }' | sort -u) <(echo "$symbols"))
  if [ -n "$held" ]; then
    echo "FAIL: $program holds functions of the test models:" >&2
    echo "$held" | c++filt >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "none of the $(echo "$symbols" | wc -l) functions of the test models in: $*"
exit $status
