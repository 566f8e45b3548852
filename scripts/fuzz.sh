#!/usr/bin/env bash
# Runs one fuzz target for longer than CTest does: scripts/fuzz.sh NAME SECONDS [libFuzzer
# options...]. NAME is one of settings, datatable, dictionary, objecttree, qascript, recording;
# without arguments the names are listed. Builds the fuzz preset's target first. New inputs
# that reach new code go to build/fuzz/tests/fuzz/corpus/NAME (start from tests/fuzz/NAME),
# crashes to build/fuzz/tests/fuzz/artifacts/NAME-*; a crash is replayed with
#   GOBBLE_FUZZ_LOG=1 build/fuzz/tests/fuzz/fuzz_NAME FILE
# which also shows the game's log lines. Copy a crash that was mended into tests/fuzz/NAME so
# it stays a regression input.
set -euo pipefail
cd "$(dirname "$0")/.."
names=(settings datatable dictionary objecttree qascript recording)
if [[ $# -lt 2 ]]; then
  echo "usage: scripts/fuzz.sh NAME SECONDS [libFuzzer options...]"
  echo "names: ${names[*]}"
  exit 2
fi
name=$1
seconds=$2
shift 2
if [[ " ${names[*]} " != *" ${name} "* ]]; then
  echo "unknown fuzz target '${name}'; the names are: ${names[*]}" >&2
  exit 2
fi
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "SECONDS must be a whole number, not '${seconds}'" >&2
  exit 2
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_${name}"
out=build/fuzz/tests/fuzz
mkdir -p "${out}/corpus/${name}" "${out}/artifacts"
exec "${out}/fuzz_${name}" -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="${out}/artifacts/${name}-" "$@" \
  "${out}/corpus/${name}" "tests/fuzz/${name}"
