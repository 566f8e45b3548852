#!/usr/bin/env bash
# Checks that every tracked C++ file matches .clang-format; exits 1 and lists the files that do
# not (with the first offending lines of each), and the command that formats them.
# Usage: tools/check_format.sh [FILE...]   (no files: every tracked *.h, *.hpp, *.cpp, *.cc, *.inl)
set -uo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "check_format: $format is not installed (Debian package clang-format)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.cpp' '*.cc' '*.inl')
fi
report=$(printf '%s\0' "${files[@]}" | xargs -0 "$format" --dry-run --Werror 2>&1)
status=$?
mapfile -t bad < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | uniq)
if [ $status -eq 0 ] && [ ${#bad[@]} -eq 0 ]; then
  echo "check_format: ${#files[@]} files match .clang-format"
  exit 0
fi
if [ ${#bad[@]} -eq 0 ]; then
  echo "check_format: $format failed:"
  printf '%s\n' "$report" | head -20
  exit 1
fi
echo "check_format: ${#bad[@]} of ${#files[@]} files do not match .clang-format:"
for file in "${bad[@]}"; do
  echo "  $file"
  printf '%s\n' "$report" | grep -F "$file:" | grep -m 2 ': error:' | sed 's/^/      /'
done
echo "Format them with: $format -i FILE..."
exit 1
