#!/usr/bin/env bash
# The engine built natively and as WebAssembly must write the same digits for the same inputs:
# runs both builds of the digits driver and compares their outputs byte for byte.
#   compare_digits.sh <native driver> <output dir> <command running the WebAssembly driver...>
set -euo pipefail
native=$1
dir=$2
shift 2
mkdir -p "$dir"
rm -f "$dir/native.txt" "$dir/wasm.txt"
"$native" "$dir/native.txt"
"$@" "$dir/wasm.txt"

native_sum=$(sha256sum <"$dir/native.txt" | cut -d' ' -f1)
wasm_sum=$(sha256sum <"$dir/wasm.txt" | cut -d' ' -f1)
lines=$(wc -l <"$dir/native.txt")
if [ "$native_sum" = "$wasm_sum" ]; then
  echo "0 differences: $lines lines, sha256 $native_sum on both sides"
  exit 0
fi
echo "The WebAssembly digits differ from the native ones (sha256 $native_sum vs $wasm_sum)"
line=$({ cmp "$dir/native.txt" "$dir/wasm.txt" 2>&1 || true; } | sed -n 's/.* line \([0-9]*\).*/\1/p')
if [ -n "$line" ]; then
  echo "first differing line, $line:"
  echo "  native: $(sed -n "${line}p" "$dir/native.txt")"
  echo "  wasm:   $(sed -n "${line}p" "$dir/wasm.txt")"
else
  cmp "$dir/native.txt" "$dir/wasm.txt" || true  # one output is a prefix of the other
fi
echo "($(diff "$dir/native.txt" "$dir/wasm.txt" | grep -c '^<' || true) lines differ)"
exit 1
