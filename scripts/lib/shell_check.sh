#!/usr/bin/env bash
# Runs shellcheck on every shell script of the project: files ending in .sh and files whose
# first line starts a shell (scripts/run and its siblings, .ci/run). Names each script with a
# finding and shows the findings.
#   scripts/lib/shell_check.sh [shellcheck]
set -euo pipefail
# shellcheck source=source_files.sh
source "$(dirname "${BASH_SOURCE[0]}")/source_files.sh"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tool=${1:-shellcheck}
command -v "$tool" >/dev/null 2>&1 || { echo "shell check: $tool not found" >&2; exit 2; }

cd "$root"
scripts=()
while IFS= read -r f; do
  [ -f "$f" ] || continue
  if [[ $f == *.sh ]] || head -n 1 "$f" | grep -qE '^#!.*\b(ba|da)?sh\b'; then
    scripts+=("$f")
  fi
done < <(source_files "$root")
[ ${#scripts[@]} -gt 0 ] || { echo "shell check: no shell scripts found under $root" >&2; exit 2; }
bad=()
for f in "${scripts[@]}"; do
  "$tool" "$f" || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "shellcheck findings in:"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "shell check: ${#scripts[@]} shell scripts pass shellcheck"
