#!/usr/bin/env bash
# Fails when a folder of the core includes what its layer may not: the core never includes Qt,
# and each folder of core/ includes only itself and the folders beneath it, as
# docs/architecture.md draws them. cli/ never includes Qt either.
# Usage: check-layers.sh <source folder>
set -euo pipefail
top=$1
status=0
declare -A allowed=(
  [common]=""
  [arith]="common"
  [iteration]="arith common"
  [cycles]="arith common"
  [census]="arith common"
  [narcissistic]="arith common"
  [fixedpoints]="arith common"
  [invariants]="arith common"
  [digits]="arith common"
  [reference]="common"
)
for folder in "$top"/core/*/; do
  name=$(basename "$folder")
  if [ -z "${allowed[$name]+set}" ]; then
    echo "FAIL: core/$name is a folder that the layers do not name" >&2
    status=1
    continue
  fi
  while IFS= read -r line; do
    used=${line#*\"}
    used=${used%%/*}
    case " $name ${allowed[$name]} " in
      *" $used "*) ;;
      *) echo "FAIL: core/$name may not include $used: $line" >&2; status=1 ;;
    esac
  done < <(grep -rhoE '^#include "[a-z]+/[^"]+"' "$folder" || true)
done
if grep -rlE '^#include <Q' "$top/core" "$top/cli" >/dev/null; then
  echo "FAIL: Qt included outside the window:" >&2
  grep -rlE '^#include <Q' "$top/core" "$top/cli" >&2
  status=1
fi
[ $status -eq 0 ] && echo "every folder of core/ includes only the folders beneath it; no Qt in core/ or cli/"
exit $status
