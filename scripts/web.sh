#!/usr/bin/env bash
# Builds the browser game into build/web/: index.html, gobble.js + gobble.wasm, the packed
# assets (gobble.data, loaded by gobble-data.js), the web app manifest and icon, the service
# worker and its version file. Incremental: a second run rebuilds only what changed.
#
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build/web on 127.0.0.1 and print the address
#                             (--port N picks the port, default 8080)
#
# The toolchain and libraries come from scripts/web-deps.sh (run first, once).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
port=8080
while [[ $# -gt 0 ]]; do
  case $1 in
    --serve) serve=1 ;;
    --port) port=$2; shift ;;
    *) echo "usage: scripts/web.sh [--serve [--port N]]" >&2; exit 2 ;;
  esac
  shift
done

scripts/web-deps.sh
export NODE_PATH=/usr/share/nodejs
deps=$root/build/web-deps
work=$root/build/web-build
out=$root/build/web
page=$root/platform/backend/web/page
mkdir -p "$work" "$out"

# The assets as the page ships them: the tree as it is, with the Chinese font cut to the
# characters the game uses (tools/fonts/web_subset.py).
stage=$work/assets
stamp=$work/assets.stamp
if [[ ! -f $stamp || -n $(find assets/GameMain tools/fonts/web_subset.py -newer "$stamp" -print -quit) ]]; then
  echo "Staging the assets"
  rm -rf "$stage"
  mkdir -p "$stage"
  cp -r assets/GameMain "$stage/GameMain"
  font=GameMain/Fonts/WenQuanYiMicroHei.ttf
  /usr/bin/python3 tools/fonts/web_subset.py "assets/$font" assets/GameMain "$stage/$font"
  python3 /usr/share/emscripten/tools/file_packager.py "$work/gobble.data" \
    --preload "$stage@/assets" --js-output="$work/gobble-data.js" --no-heap-copy >/dev/null
  touch "$stamp"
fi

if [[ ! -f $work/game/build.ninja ]]; then
  emcmake cmake -S platform/backend/web -B "$work/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGOBBLE_WEB_DEPS="$deps" >/dev/null
fi
cmake --build "$work/game" -j "${GOBBLE_WEB_JOBS:-$(nproc)}"

# The static folder.
cp "$work/game/gobble.js" "$work/game/gobble.wasm" "$work/gobble.data" "$work/gobble-data.js" "$out/"
cp "$page"/index.html "$page"/manifest.webmanifest "$page"/sw.js "$page"/icon.svg "$page"/icon-192.png "$out/"
# The version the service worker compares: a digest of everything it caches, so a new build
# (and only a new build) makes the installed pages update.
files=(index.html gobble.js gobble.wasm gobble.data gobble-data.js manifest.webmanifest icon.svg
  icon-192.png)
(cd "$out" && sha256sum "${files[@]}" | sha256sum | cut -c1-16) >"$out/version.txt"
printf '%s\n' "${files[@]}" >"$out/files.txt"

echo "Built the web game in $out ($(du -sh "$out" | cut -f1); gzip transfer $(
  cd "$out" && cat "${files[@]}" | gzip -6 | wc -c | awk '{printf "%.2f MB", $1 / 1048576}'))"

if [[ $serve -eq 1 ]]; then
  echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec /usr/bin/python3 "$root/platform/backend/web/serve.py" "$out" "$port"
fi
