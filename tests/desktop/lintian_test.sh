#!/usr/bin/env bash
# Builds the Debian package with CPack into a scratch directory and runs Debian's own
# checker, lintian, on it. Any error (E:) or warning (W:) fails the test; the information
# (I:) and pedantic (P:) notes are printed for a reader to weigh.
#   lintian_test.sh <build-dir> <lintian>
set -euo pipefail
build=$1
lintian=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
echo "package: $(basename "$deb")"

# lintian says on standard error that it runs as root (CI does); that is no finding.
status=0
"$lintian" --display-info --pedantic --fail-on error,warning "$deb" >"$scratch/report" \
  2>"$scratch/lintian.err" || status=$?
cat "$scratch/report"
grep -v '^running with root privileges is not recommended!$' "$scratch/lintian.err" >&2 || true
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$scratch/report"; then
  echo "lintian found errors or warnings (exit status $status)"
  exit 1
fi
echo "no errors, no warnings"
