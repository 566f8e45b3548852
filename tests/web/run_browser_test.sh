#!/usr/bin/env bash
# CTest's web.browser: brings the web build up to date (scripts/web.sh, quick when nothing
# changed), then plays it in headless chromium (browser_test.cjs). Exit 77 = skipped, printed
# with the reason: no web toolchain (scripts/web-deps.sh installs it), no chromium, no
# playwright-core. Usage: run_browser_test.sh OUT_FOLDER
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/web-test}
deps=$root/build/web-deps

skip() {
  echo "SKIPPED: $1"
  exit 77
}
command -v emcc >/dev/null || skip "emscripten is not installed (scripts/web-deps.sh installs it)"
[[ -x ${GOBBLE_CHROMIUM:-/usr/bin/chromium} ]] ||
  skip "chromium is not installed (scripts/web-deps.sh installs it)"
[[ -f $deps/stamp-all ]] || skip "the web libraries are not built (run scripts/web-deps.sh)"
[[ -f $deps/node/node_modules/playwright-core/package.json ]] ||
  skip "playwright-core is not installed (run scripts/web-deps.sh)"

"$root/scripts/web.sh" || { echo "FAILED: scripts/web.sh"; exit 1; }
NODE_PATH=$deps/node/node_modules exec node "$root/tests/web/browser_test.cjs" "$root/build/web" "$out"
