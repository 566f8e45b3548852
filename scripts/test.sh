#!/usr/bin/env bash
# Checks the include layers and the formatting, then builds Gobble and runs every test: the
# default (optimised, with debug info) build first, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build, then the libFuzzer targets (clang; only they and the
# libraries under them are built), each run for a few seconds; the default build's tests
# include the browser test, for which the web build is made first (scripts/web.sh). Exits
# non-zero on any failure; a failed check does not stop the builds, so one run shows everything
# that is wrong.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/web-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
status=0
echo "== checks: include layers, formatting"
python3 tools/check_layers.py || status=1
tools/check_format.sh || status=1
for preset in default asan fuzz; do
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  if [[ $preset == default ]]; then
    echo "== web: build"
    started=$SECONDS
    scripts/web.sh || status=1
    echo "== web: built in $((SECONDS - started)) s"
  fi
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs" || status=1
done
exit $status
