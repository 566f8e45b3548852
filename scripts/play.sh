#!/usr/bin/env bash
# Builds Gobble and starts it. Extra arguments go to the game (see `gobble --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target gobble
exec build/default/gobble "$@"
