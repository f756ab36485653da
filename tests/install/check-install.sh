#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user would into ~/.local, and checks what lands
# there: velorin-cli on the PATH; with the window (window = ON), the program and its data files in
# a folder of their own, the launcher beside velorin-cli, a menu entry that desktop-file-validate
# accepts, and the icon.
# Usage: check-install.sh <cmake> <build folder> <data source folder> <window: ON or OFF>
set -euo pipefail
cmake=$1 build=$2 data=$3 window=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# velorin-cli works from any folder, found on the PATH as a user's shell finds it.
[ -x "$prefix/bin/velorin-cli" ] || fail "no velorin-cli in bin"
result=$(cd / && PATH="$prefix/bin:$PATH" velorin-cli tk 3 27) || fail "velorin-cli did not run from the PATH"
[ "$result" = 351 ] || fail "velorin-cli tk 3 27 gave '$result'"
# Its manual page, French, under the French manuals and as the default one; its completion.
for page in share/man/fr/man1/velorin-cli.1 share/man/man1/velorin-cli.1; do
  grep -q '^\.TH VELORIN' "$prefix/$page" || fail "no manual page $page"
done
grep -q 'complete -F' "$prefix/share/bash-completion/completions/velorin-cli" || fail "no bash completion"
if [ "$window" != ON ]; then
  echo "installed and checked in $prefix (velorin-cli only)"
  exit 0
fi

[ -x "$prefix/lib/velorin/velorin" ] || fail "no program in lib/velorin"
for file in "$data"/*.txt; do
  name=$(basename "$file")
  [ "$name" = CMakeLists.txt ] && continue
  cmp -s "$file" "$prefix/lib/velorin/$name" || fail "data file $name is not beside the program"
done
[ ! -e "$prefix/lib/velorin/CMakeLists.txt" ] || fail "the build's CMakeLists.txt was installed as data"
[ -x "$prefix/bin/velorin" ] || fail "no launcher in bin"
entry="$prefix/share/applications/velorin.desktop"
[ -f "$entry" ] || fail "no menu entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the menu entry"
grep -qx "Exec=\"$prefix/bin/velorin\"" "$entry" || fail "the menu entry does not start the launcher"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/velorin.svg" || fail "no icon"

# The launcher starts the installed program, from any folder and through a link of its own.
ln -s "$prefix/bin/velorin" "$prefix/velorin-link"
status=0
(cd / && QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/velorin-link") >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the launcher did not keep the window open (exit $status)"
echo "installed and checked in $prefix"
