#!/usr/bin/env bash
# Installs the Debian packages that one use of the sources needs, when missing:
#   setup-debian.sh run       building and running the window and velorin-cli
#   setup-debian.sh package   that, and building the Debian package (dpkg-shlibdeps, file)
#   setup-debian.sh [test]    everything: building, testing, fuzzing and benchmarking
# Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

run=(
  cmake make g++
  qt6-base-dev qt6-translations-l10n fonts-dejavu-core
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev # the window's charts (Qt Charts asks for Qt OpenGL's files) and their SVG export
)
package=(
  dpkg-dev file # dpkg-shlibdeps, which CPack asks for the package's dependencies
)
test=(
  pkg-config
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  desktop-file-utils python3
  lintian # the package test asks it for errors
  groff-base # groff, which the test of velorin-cli's manual page runs
  parallel # GNU parallel: the test that runs the shares of the invariant search as separate jobs
  locales # the sources from which the tests generate fr_FR.UTF-8 when the machine lacks it
)

case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt=(apt-get)
else
  apt=(sudo apt-get)
fi
"${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
