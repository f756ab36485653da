#!/usr/bin/env bash
# Builds the Debian package from a built tree, as scripts/velorin package does, into a folder of
# its own, and checks it: its name, its control fields (the dependencies computed from the linked
# libraries), its exact file list, the compressed documents, and lintian's verdict where lintian
# is installed. Skipped, with a message, on a machine without dpkg-deb or dpkg-shlibdeps.
# Usage: check-package.sh <cpack> <build folder> <version> <source folder> <window: ON or OFF>
set -euo pipefail
cpack=$1 build=$2 version=$3 source=$4 window=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps dpkg; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool here (Debian's dpkg-dev): no package to check"; exit 0; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$out/velorin_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velorin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
expected_libraries=(libc6 libstdc++6)
[ "$window" = ON ] && expected_libraries+=(libqt6widgets6 libqt6gui6 libqt6core6)
for library in "${expected_libraries[@]}"; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

# Every file, owned by root; the manual pages and the bash completion are whatever the install
# rules give, and only there.
listing=$(dpkg-deb -c "$deb")
if grep -v '^[d-][rwx-]* root/root ' <<<"$listing"; then fail "entries not owned by root"; fi
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | sort)
wanted=(usr/bin/velorin-cli usr/share/doc/velorin/changelog.gz usr/share/doc/velorin/copyright)
if [ "$window" = ON ]; then
  wanted+=(usr/bin/velorin usr/share/applications/velorin.desktop
           usr/share/icons/hicolor/scalable/apps/velorin.svg usr/share/man/man1/velorin.1.gz)
  for file in "$source"/data/*.txt; do
    [ "$(basename "$file")" = CMakeLists.txt ] || wanted+=("usr/share/velorin/$(basename "$file")")
  done
fi
for file in "${wanted[@]}"; do
  grep -qx "$file" <<<"$files" || fail "the package lacks $file"
done
others=$(grep -vxF -f <(printf '%s\n' "${wanted[@]}") <<<"$files" || true)
others=$(grep -vE '^usr/share/(man/([a-z_A-Z]+/)?man[1-9]/[^/]+\.[1-9]\.gz|bash-completion/completions/[^/]+)$' <<<"$others" || true)
[ -z "$others" ] || fail "files that nothing asks for: $others"

# Debian's documents: the copyright file in the machine-readable format, the changelog
# compressed with -9n (no name, no time stamp in its header) and starting with this version.
tree="$out/tree"
mkdir "$tree"
dpkg-deb -x "$deb" "$tree"
head -1 "$tree/usr/share/doc/velorin/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable format"
header=$(od -An -tx1 -N8 "$tree/usr/share/doc/velorin/changelog.gz" | tr -d ' \n')
[ "$header" = 1f8b080000000000 ] || fail "changelog.gz keeps a name or a time stamp: $header"
zcat "$tree/usr/share/doc/velorin/changelog.gz" | head -1 | grep -q "^velorin ($version) " || fail "the changelog does not start with $version"
cmp -s <(zcat "$tree/usr/share/doc/velorin/changelog.gz") "$source/desktop/changelog" || fail "changelog.gz is not desktop/changelog"
[ "$window" != ON ] || grep -qx 'Exec="/usr/bin/velorin"' "$tree/usr/share/applications/velorin.desktop" \
  || fail "the menu entry does not start /usr/bin/velorin"

if command -v lintian >/dev/null; then
  verdict=$(lintian --no-tag-display-limit "$deb" 2>&1 || true)
  if grep '^E: ' <<<"$verdict"; then fail "lintian reports errors"; fi
  grep '^W: ' <<<"$verdict" || true
else
  echo "lintian is not installed: its checks were not run"
fi
echo "package $(basename "$deb") checked"
