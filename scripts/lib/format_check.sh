#!/usr/bin/env bash
# Checks that every C++ file of the project (.cpp, .h) keeps the format of its .clang-format,
# with the installed clang-format, and names each file that does not.
#   scripts/lib/format_check.sh [clang-format]
# Fix a named file with: clang-format -i <file>
set -euo pipefail
# shellcheck source=source_files.sh
source "$(dirname "${BASH_SOURCE[0]}")/source_files.sh"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tool=${1:-clang-format}
command -v "$tool" >/dev/null 2>&1 || { echo "format check: $tool not found" >&2; exit 2; }

cd "$root"
mapfile -t files < <(source_files "$root" | grep -E '\.(cpp|h)$' || true)
[ ${#files[@]} -gt 0 ] || { echo "format check: no C++ files found under $root" >&2; exit 2; }
existing=()
for f in "${files[@]}"; do
  [ -f "$f" ] && existing+=("$f")  # a file deleted but not yet committed is left out
done
# One run over every file; each finding starts with "<file>:<line>:<column>: ".
findings=$("$tool" --style=file --dry-run --Werror "${existing[@]}" 2>&1) || true
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(error\|warning\): .*/\1/p' <<<"$findings" | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not in the format of .clang-format ($("$tool" --version | head -n 1)):"
  printf '  %s\n' "${bad[@]}"
  echo "Fix with: clang-format -i <file>..."
  exit 1
fi
echo "format check: ${#existing[@]} C++ files in the format of .clang-format"
