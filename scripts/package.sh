#!/usr/bin/env bash
# Builds Gobble's Debian package, gobble_VERSION_amd64.deb, in the repository folder (a release
# build installed under /usr, Depends computed by dpkg-shlibdeps), then checks it with lintian.
# Install it with: sudo apt install ./gobble_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if ! command -v lintian >/dev/null; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends lintian >/dev/null
fi

build=build/package
# Debian puts games' executables in /usr/games (the assets stay in /usr/share/gobble, which is
# ../share/gobble from there too); -O2 as in the default preset.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_BINDIR=games -DGOBBLE_BUILD_TESTS=OFF \
  -DGOBBLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/gobble_*_amd64.deb)
cp "$deb" .
echo "Built $(basename "$deb"):"
dpkg-deb --field "$deb" Package Version Section Depends
# lintian: errors fail the build; warnings are listed.
lintian --fail-on error --tag-display-limit 0 "$deb"
