#!/usr/bin/env bash
# Builds the benchmarks (default preset) and runs them all, or those whose name matches $1.
# Figures are for reading, never for passing or failing: speed targets live here, not in tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
filter=${1:-}
for exe in $(find build/default/bench -type f -executable -name 'bench_*' | sort); do
  name=$(basename "$exe")
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  echo "== $name"
  "$exe" --benchmark_counters_tabular=true
done
