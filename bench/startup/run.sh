#!/usr/bin/env bash
# Start-up time and footprint of dralvo-calc against the floor program (a Qt program of the
# same shape, no logic), side by side on one private Xvfb server. The floor is measured twice:
# as the calculator's shape (both windows, fonts, images) and bare (the main window's controls
# alone, `dralvo-floor --bare`), to show what the shape itself costs.
#
#   bench/startup/run.sh [--runs N] [--idle S] [--wm] [--wine WIN_BUILD_DIR] BUILD_DIR
#
# --wine measures the Windows programs of a cross build (scripts/windows) under Wine instead:
# dralvo-calc.exe and dralvo-floor.exe from one staged install tree, so both load the same Qt
# DLLs and plugins, with one Wine server kept running for all runs (its own start is no part
# of either program's). BUILD_DIR still gives the map watcher.
#
# Each run starts one program under bench/dralvo-map-watch, which reports the time from just
# before exec to the MapNotify of its main window and the CPU time the program used by then
# (less disturbed by other load on the machine), VmRSS one second after the map, and the CPU
# time and context switches over the next S seconds of idling (default 5). The two programs
# rotate (calc, floor, bare, floor, bare, calc, ...) so that drift in the machine's load hits both
# alike; one warm-up run of each is discarded. --wm runs openbox on the server, so the map
# includes the window manager's reparenting; without it the programs map their own windows.
# Prints every run, then the medians and the ratios calc / floor.
set -euo pipefail

runs=20
idle=5
wm=no
wine_build=
while [[ $# -gt 1 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --wm) wm=yes; shift ;;
    --wine) wine_build=$(cd "$2" && pwd); shift 2 ;;
    *) break ;;
  esac
done
if [[ $# -ne 1 ]]; then
  echo "usage: $0 [--runs N] [--idle S] [--wm] [--wine WIN_BUILD_DIR] BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
watch=$build/bench/dralvo-map-watch
calc=$build/dralvo-calc
floor=$build/bench/dralvo-floor
launcher=()
if [[ -n $wine_build ]]; then
  calc=$wine_build/dralvo-calc.exe
  floor=$wine_build/bench/dralvo-floor.exe
fi
for program in "$watch" "$calc" "$floor"; do
  [[ -x $program ]] || { echo "missing $program: build with DRALVO_BUILD_BENCH=ON" >&2; exit 2; }
done
# The main window's caption carries the short version the build generated from project(VERSION).
short_version=$(sed -n 's/^#define DRALVO_SHORT_VERSION "\(.*\)"$/\1/p' \
  "$build/generated/dralvo/version.h")

scratch=$(mktemp -d)
server=
manager=
wine_env=()
run_env=()
if [[ -n $wine_build ]]; then
  cmake --install "$wine_build" --prefix "$scratch/stage" >/dev/null
  cp "$floor" "$scratch/stage/"
  calc=$scratch/stage/dralvo-calc.exe
  floor=$scratch/stage/dralvo-floor.exe
  launcher=(wine)
  wine_env=(WINEPREFIX="${WINEPREFIX:-$wine_build/wineprefix}" WINEDEBUG=-all
            WINEDLLOVERRIDES="mscoree,mshtml=")
fi
cleanup() {
  if [[ -n $wine_build && ${#run_env[@]} -gt 0 ]]; then "${run_env[@]}" wineserver -k 2>/dev/null; fi
  [[ -n $manager ]] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# A private server; -displayfd picks a free display number and tells it once it listens.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 1; }
exec {displayfd}>&-

# The same quiet environment for both: no session bus (no accessibility or portal look-ups),
# no desktop, a private runtime directory, the same locale.
run_env=(env -i PATH="$PATH" HOME="$scratch" DISPLAY=":$number" LANG=C.UTF-8 "${wine_env[@]}"
         XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb)
mkdir -m 700 "$scratch/runtime"

if [[ -n $wine_build ]]; then
  "${run_env[@]}" wineserver -p
fi
if [[ $wm == yes ]]; then
  "${run_env[@]}" openbox >"$scratch/openbox.log" 2>&1 &
  manager=$!
  sleep 1
fi

measure() {  # measure NAME -> prints "map_ms cpu_ms rss_kib idle_cpu_ms switches"
  local name=$1 caption program
  local args=()
  if [[ $name == calc ]]; then caption="Dralvo Calc $short_version"; program=$calc
  else caption="Dralvo Floor"; program=$floor; fi
  [[ $name == bare ]] && args=(--bare)
  "${run_env[@]}" "$watch" --idle "$idle" "$caption" "${launcher[@]}" "$program" "${args[@]}" \
    2>>"$scratch/stderr.log"
}

echo "Xvfb :$number, window manager: $([[ $wm == yes ]] && echo openbox || echo none)," \
     "$runs runs each, ${idle} s idle"
measure calc >/dev/null
measure floor >/dev/null
measure bare >/dev/null
printf '%-5s %3s %9s %9s %9s %11s %9s\n' prog run map_ms cpu_ms rss_kib idle_cpu_ms switches
for ((i = 1; i <= runs; i++)); do
  case $((i % 3)) in
    1) order=(calc floor bare) ;;
    2) order=(floor bare calc) ;;
    0) order=(bare calc floor) ;;
  esac
  for name in "${order[@]}"; do
    line=$(measure "$name")
    echo "$line" >>"$scratch/$name"
    read -ra fields <<<"$line"
    printf '%-5s %3d %9s %9s %9s %11s %9s\n' "$name" "$i" "${fields[@]}"
  done
done

median() {  # median COLUMN FILE
  awk -v c="$1" '{print $c}' "$2" | sort -g |
    awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
echo
printf '%-22s %10s %10s %10s %7s %7s %7s\n' median calc floor bare ratio target vs_bare
labels=("" "start-up to map (ms)" "CPU time to map (ms)" "VmRSS after 1 s (KiB)"
        "idle CPU (ms)" "idle context switches")
for column in 1 2 3 4 5; do
  label=${labels[column]}
  a=$(median "$column" "$scratch/calc")
  b=$(median "$column" "$scratch/floor")
  c=$(median "$column" "$scratch/bare")
  case $column in 1 | 2) target="<=1.15" ;; 3) target="<=1.10" ;; *) target="~0" ;; esac
  ratio=$(awk -v a="$a" -v b="$b" 'BEGIN {if (b > 0) printf "%.3f", a / b; else print "-"}')
  bare=$(awk -v a="$a" -v b="$c" 'BEGIN {if (b > 0) printf "%.3f", a / b; else print "-"}')
  printf '%-22s %10s %10s %10s %7s %7s %7s\n' "$label" "$a" "$b" "$c" "$ratio" "$target" "$bare"
done
if [[ -s $scratch/stderr.log ]]; then
  echo
  echo "program messages (first lines):"
  sort "$scratch/stderr.log" | uniq -c | head -5
fi
