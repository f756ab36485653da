#!/usr/bin/env bash
# The table of docs/census.md: for each power K of FIRST..LAST, the census of the cycles of T_K by
# velorin-cli, as one line of Markdown: K, D, the number of cycles, of fixed points (cycles of
# one member) and the longest order. Every census is also kept whole in FOLDER/census-K.txt.
#   scripts/census-table.sh CLI FIRST LAST FOLDER [census options...]
set -euo pipefail
cli=$1 first=$2 last=$3 folder=$4
shift 4
mkdir -p "$folder"
for ((k = first; k <= last; ++k)); do
  "$cli" census "$k" "$@" > "$folder/census-$k.txt"
  # D: the largest d with d·9^K >= 10^(d-1), the digits of the largest possible member; in
  # logarithms, which no d up to K = 70 brings closer than 0.005 to the bound.
  awk -F', ' -v k="$k" '
    BEGIN { d = 1; while (log(d + 1) / log(10) + k * log(9) / log(10) >= d) d++ }
    { cycles++; if (NF == 1) fixed++; if (NF > longest) longest = NF }
    END { printf "| %d | %d | %d | %d | %d |\n", k, d, cycles, fixed, longest }' "$folder/census-$k.txt"
done
