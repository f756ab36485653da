#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user would into ~/.local, and checks what lands
# there: velorin-cli on the PATH, which reads its data from <prefix>/share/velorin and sends the
# results to the user's data folder; with the window (window = ON), the window beside it, the
# data files in share/velorin, a menu entry that desktop-file-validate accepts, and the icon.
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
# bin holds no data files: the data come from share/velorin, the results go to the user's folder.
folders=$(cd / && XDG_DATA_HOME="$prefix/xdg" "$prefix/bin/velorin-cli" folders) || fail "velorin-cli folders failed"
[ "$folders" = "données : $prefix/share/velorin
résultats : $prefix/xdg/Velorin" ] || fail "velorin-cli folders gave '$folders'"
[ "$(stat -c %a "$prefix/xdg/Velorin")" = 700 ] || fail "the results folder was not made with mode 0700"
[ -f "$prefix/share/doc/velorin/copyright" ] || fail "no copyright"
gzip -t "$prefix/share/doc/velorin/changelog.gz" || fail "no changelog.gz"
# Its manual page, French, under the French manuals and as the default one; its completion.
for page in share/man/fr/man1/velorin-cli.1 share/man/man1/velorin-cli.1; do
  grep -q '^\.TH VELORIN' "$prefix/$page" || fail "no manual page $page"
done
grep -q 'complete -F' "$prefix/share/bash-completion/completions/velorin-cli" || fail "no bash completion"
if [ "$window" != ON ]; then
  echo "installed and checked in $prefix (velorin-cli only)"
  exit 0
fi

[ -x "$prefix/bin/velorin" ] || fail "no window in bin"
for file in "$data"/*.txt; do
  name=$(basename "$file")
  [ "$name" = CMakeLists.txt ] && continue
  cmp -s "$file" "$prefix/share/velorin/$name" || fail "data file $name is not in share/velorin"
done
[ ! -e "$prefix/share/velorin/CMakeLists.txt" ] || fail "the build's CMakeLists.txt was installed as data"
entry="$prefix/share/applications/velorin.desktop"
[ -f "$entry" ] || fail "no menu entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the menu entry"
grep -qx "Exec=\"$prefix/bin/velorin\"" "$entry" || fail "the menu entry does not start the window"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/velorin.svg" || fail "no icon"
[ -f "$prefix/share/man/man1/velorin.1" ] || fail "no manual page of the window"

# The installed window starts from any folder, and through a link of its own.
ln -s "$prefix/bin/velorin" "$prefix/velorin-link"
status=0
(cd / && QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$prefix/xdg" timeout 3 "$prefix/velorin-link") >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the window did not stay open (exit $status)"
echo "installed and checked in $prefix"
