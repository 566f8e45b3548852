#!/usr/bin/env bash
# What the browser build needs, installed and built once:
# - Debian packages: emscripten (clang 14, libc++ 13, offline system libraries), binaryen,
#   chromium (the browser the web test drives), node and npm, python3-fonttools (the font
#   subset);
# - playwright-core from npm (the driver only: it never downloads a browser), into
#   build/web-deps/node;
# - the C libraries the game links, built for WebAssembly from Debian's source packages with
#   emcmake: SDL2 (window, WebGL2 context, touch, Web Audio), SDL2_mixer (WAV and MP3 through
#   its bundled dr_mp3), FreeType; and the sources of pugixml, Dear ImGui and fmt, which the
#   web game's own CMake project compiles. The header-only libraries (nlohmann-json, fmt, spdlog,
#   glm, CLI11, boost, stb) are the desktop build's, linked into an include folder of their own
#   so the toolchain never sees the host's system headers.
# Everything lands in build/web-deps/ (sources, builds, prefix) with a stamp per step, so a
# second run does nothing; delete the folder to start again. The built libraries are also kept
# per machine under a digest of what makes them (see the cache below), so a fresh checkout
# unpacks them instead of building.
#
# Usage: scripts/web-deps.sh [--packages-only]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
prefix=$deps/prefix
mkdir -p "$deps"

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi

packages=(emscripten binaryen chromium python3-fonttools)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# playwright-core: the protocol driver, pointed at Debian's chromium by the test.
if [[ ! -f $deps/node/node_modules/playwright-core/package.json ]]; then
  echo "Installing playwright-core (no browser download)"
  mkdir -p "$deps/node"
  (cd "$deps/node" && [[ -f package.json ]] || echo '{"private":true}' >package.json)
  (cd "$deps/node" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund \
    --silent playwright-core@1.49.1 >/dev/null)
fi
[[ "${1:-}" == "--packages-only" ]] && exit 0

export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
((jobs > 8)) && jobs=8  # a shared machine: at most eight compilers
jobs=${GOBBLE_WEB_JOBS:-$jobs}

# Debian's source packages the web build takes its libraries from.
sources=(libsdl2 libsdl2-mixer freetype pugixml imgui fmtlib)

# They are fetched with a private sources list, so the system's lists stay as they are.
apt=$deps/apt
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
  -o Dir::State::Lists="$apt/lists")
update_lists() {
  [[ -f $apt/updated ]] && return 0
  mkdir -p "$apt/lists/partial" "$apt/parts"
  cat >"$apt/parts/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get "${apt_options[@]}" update -qq
  touch "$apt/updated"
}

fetch_sources() {  # the source packages not fetched yet
  local missing=() p
  for p in "${sources[@]}"; do
    compgen -G "$deps/src/${p}_*.dsc" >/dev/null || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  update_lists
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get "${apt_options[@]}" source --download-only "${missing[@]}" 2>&1 |
    grep -E '^(E:|Fetched)' || true)
}

unpack() {  # unpack PATTERN DIR: the orig tarball matching PATTERN into src/DIR
  local dir=$deps/src/$2
  if [[ ! -d $dir ]]; then
    local tarball
    tarball=$(ls "$deps"/src/$1 | head -1)
    mkdir -p "$dir"
    tar xf "$tarball" -C "$dir" --strip-components=1
  fi
  echo "$dir"
}

cmake_lib() {  # cmake_lib NAME SOURCE_DIR ARGS...: configure, build and install once
  local name=$1 src=$2
  shift 2
  [[ -f $deps/stamp-$name ]] && return 0
  echo "Building $name for the web"
  local started=$SECONDS
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 \
    || { tail -30 "$deps/build-$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 \
    || { tail -30 "$deps/build-$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1
  echo "  $name: $((SECONDS - started)) s"
  touch "$deps/stamp-$name"
}

build_libraries() {
  fetch_sources
  local sdl mixer freetype fmt
  sdl=$(unpack 'libsdl2_*.orig.tar.gz' sdl2)
  mixer=$(unpack 'libsdl2-mixer_*.orig.tar.xz' sdl2-mixer)
  freetype=$(unpack 'freetype_*dfsg.orig.tar.xz' freetype)
  unpack 'pugixml_*.orig.tar.gz' pugixml >/dev/null
  unpack 'imgui_*.orig.tar.xz' imgui >/dev/null
  fmt=$(unpack 'fmtlib_*.orig.tar.gz' fmt)
  # The web game compiles fmt's source against the desktop's fmt headers: the same version.
  if ! cmp -s "$fmt/include/fmt/core.h" /usr/include/fmt/core.h; then
    echo "web-deps: Debian's fmt source ($(basename "$(ls "$deps"/src/fmtlib_*.dsc)")) is not" \
      "the version of the installed libfmt-dev headers; update libfmt-dev" >&2
    exit 1
  fi

  # The three builds are independent until SDL2_mixer, which needs SDL2: FreeType builds while
  # SDL2 configures (its many checks are serial).
  cmake_lib freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
  local ft_pid=$!
  # SDL2's configure runs some 150 compiler checks one after another (about 3 minutes on two
  # cores); their answers for this emscripten and this SDL2 are kept beside this script.
  local seed=()
  if [[ $(emcc -dumpversion 2>/dev/null) == 3.1.6 && $(basename "$(ls "$deps"/src/libsdl2_*.orig.tar.gz)") == libsdl2_2.26.5* ]]; then
    seed=(-C "$root/scripts/web-deps/sdl2-checks.cmake")
  fi
  cmake_lib sdl2 "$sdl" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
  wait $ft_pid || exit 1
  cmake_lib sdl2-mixer "$mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OGG=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# What the libraries are made from: this script (their options), SDL2's kept checks, the
# compiler and the Debian source packages' versions. Equal digests give equal libraries.
libraries_digest() {
  update_lists
  local listing
  listing=$(mktemp -d)
  {
    cat "$root/scripts/web-deps.sh" "$root/scripts/web-deps/sdl2-checks.cmake"
    emcc -dumpversion
    (cd "$listing" && apt-get "${apt_options[@]}" source --print-uris "${sources[@]}" 2>/dev/null |
      grep -o "[^/' ]*\.dsc'" | sort)
  } | sha256sum | cut -c1-16
  rm -rf "$listing"
}

# The libraries are built once per machine: each build is kept in a cache folder under its
# digest (GOBBLE_WEB_CACHE, default ~/.cache/gobble/web-deps; empty turns the cache off), so a
# fresh checkout, or CI's, unpacks them in a second instead of building them again.
cache=${GOBBLE_WEB_CACHE-${XDG_CACHE_HOME:-$HOME/.cache}/gobble/web-deps}
kept=(prefix src/pugixml src/imgui src/fmt stamp-freetype stamp-sdl2 stamp-sdl2-mixer)
# A folder made before fmt was built from source has the rest: only fmt is fetched.
[[ -f $deps/stamp-all && ! -f $deps/src/fmt/src/format.cc ]] && rm -f "$deps/stamp-all"
if [[ ! -f $deps/stamp-all ]]; then
  digest=""
  [[ -n $cache ]] && digest=$(libraries_digest)
  if [[ -n $digest && -f $cache/$digest.tar ]]; then
    echo "Web libraries: from the cache ($cache/$digest.tar)"
    tar -xf "$cache/$digest.tar" -C "$deps"
  else
    build_libraries
    if [[ -n $digest ]]; then
      mkdir -p "$cache"
      tar -cf "$cache/$digest.tar.part" -C "$deps" "${kept[@]}" &&
        mv "$cache/$digest.tar.part" "$cache/$digest.tar"
    fi
  fi
fi

# Header-only libraries: one folder of links, so the web build includes these and nothing
# else of the host's /usr/include.
headers=$prefix/host-headers
mkdir -p "$headers"
for h in nlohmann fmt spdlog glm CLI boost stb; do
  [[ -e /usr/include/$h ]] && ln -sfn "/usr/include/$h" "$headers/$h"
done
touch "$deps/stamp-all"
