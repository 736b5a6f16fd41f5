#!/usr/bin/env bash
# Screenshots of the calculator's windows under a light and two dark palettes (Fusion style),
# each on a private X server with openbox: <out>/palette-<scheme>.png, and for the dark schemes
# also <out>/palette-<scheme>-hover.png with the pointer on the web link.
#   tools/shots/take_palette_shots.sh <build dir> <out dir>
set -euo pipefail

if [ "${1:-}" = --shoot ]; then  # one scheme, inside xvfb-run
  scheme=$2 launcher=$3 out=$4
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 1
  LC_ALL=pl_PL.UTF-8 "$launcher" "$scheme" &
  app=$!
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Pomoc$' >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 1
  xdotool mousemove 1000 700
  sleep 0.5
  import -window root -crop 640x360+0+0 "$out/palette-$scheme.png"
  if [ "$scheme" != light ]; then
    help=$(xdotool search --onlyvisible --name '^Pomoc$' | head -1)
    xdotool mousemove --window "$help" 108 195
    sleep 0.5
    import -window root -crop 640x360+0+0 "$out/palette-$scheme-hover.png"
  fi
  kill "$app" "$wm" 2>/dev/null || true
  wait "$app" "$wm" 2>/dev/null || true
  exit 0
fi

build=$(cd "${1:?build dir}" && pwd)
out=${2:?output dir}
mkdir -p "$out"
out=$(cd "$out" && pwd)
for scheme in light dark dark-default-tooltips; do
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" --shoot "$scheme" \
    "$build/tools/shots/dralvo-palette-launcher" "$out"
done
ls -1 "$out"/palette-*.png
