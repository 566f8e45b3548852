#!/usr/bin/env bash
# Installs the Debian packages Gobble builds and runs with, when any is missing. Idempotent and
# quiet when everything is there; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache mold clang-14 libclang-rt-14-dev clang-format python3
  nlohmann-json3-dev libpugixml-dev libspdlog-dev libfmt-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libsqlite3-dev libcsv-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libfreetype-dev libstb-dev libimgui-dev
  libgl1-mesa-dri libegl1 libegl-dev libgles-dev
  fonts-dejavu-core fonts-wqy-microhei sox lame
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
