#!/usr/bin/env bash
# Start-up time and footprint of dralvo-calc against the floor program (a Qt program of the
# same shape, no logic), side by side on one private Xvfb server. The floor is measured twice:
# as the calculator's shape (both windows, fonts, images) and bare (the main window's controls
# alone, `dralvo-floor --bare`: the Qt floor of a window of these controls).
#
#   bench/startup/run.sh [--runs N] [--idle S] [--wm] [--peers] [--variant NAME=PROGRAM]...
#                        [--wine WIN_BUILD_DIR] BUILD_DIR
#
# --peers also measures galculator, the leanest GTK calculator (installed through
# scripts/lib/common.sh when missing). --variant measures a further build of dralvo-calc under
# NAME (at most 5 letters), to show what one change gains side by side with the current build.
# --wine measures the Windows programs of a cross build (scripts/windows) under Wine instead:
# dralvo-calc.exe and dralvo-floor.exe from one staged install tree, so both load the same Qt
# DLLs and plugins, with one Wine server kept running for all runs (its own start is no part
# of either program's). BUILD_DIR still gives the map watcher.
#
# Each run starts one program under bench/dralvo-map-watch, which reports the time from just
# before exec to the MapNotify of its main window and to the window's first paint (its first
# drawn contents), the CPU time the program used by the map (less disturbed by other load on
# the machine), VmRSS one second after the map, and the CPU time and context switches over the
# next S seconds of idling (default 5). The programs rotate (each round starts one further
# along) so that drift in the machine's load hits all alike; one warm-up run of each is
# discarded. --wm runs openbox on the server, so the map includes the window manager's
# reparenting; without it the programs map their own windows. Prints every run, then the
# medians and the ratios to the bare floor and to the shaped floor.
set -euo pipefail

runs=20
idle=5
wm=no
peers=no
wine_build=
variants=()
while [[ $# -gt 1 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --wm) wm=yes; shift ;;
    --peers) peers=yes; shift ;;
    --variant) variants+=("$2"); shift 2 ;;
    --wine) wine_build=$(cd "$2" && pwd); shift 2 ;;
    *) break ;;
  esac
done
if [[ $# -ne 1 ]]; then
  echo "usage: $0 [--runs N] [--idle S] [--wm] [--peers] [--variant NAME=PROGRAM]..." \
       "[--wine WIN_BUILD_DIR] BUILD_DIR" >&2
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
declare -A variant_program=()
for variant in "${variants[@]}"; do
  name=${variant%%=*}
  variant_program[$name]=$(realpath "${variant#*=}")
  [[ -x ${variant_program[$name]} && $name =~ ^[a-z0-9]{1,5}$ &&
     ! $name =~ ^(calc|floor|bare|galc)$ ]] ||
    { echo "bad --variant $variant: NAME=PROGRAM, NAME of 1-5 letters or digits" >&2; exit 2; }
done
if [[ $peers == yes ]] && ! command -v galculator >/dev/null; then
  # shellcheck source=../../scripts/lib/common.sh
  source "$(dirname "$0")/../../scripts/lib/common.sh"
  ensure_packages "${BENCH_PACKAGES[@]}"
fi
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

measure() {  # measure NAME -> prints "map_ms cpu_ms rss_kib idle_cpu_ms switches paint_ms"
  local name=$1 caption program
  local args=() start=("${launcher[@]}")
  case $name in
    calc) caption="Dralvo Calc $short_version"; program=$calc ;;
    floor) caption="Dralvo Floor"; program=$floor ;;
    bare) caption="Dralvo Floor"; program=$floor; args=(--bare) ;;
    galc) caption="galculator"; program=$(command -v galculator); start=() ;;
    *) caption="Dralvo Calc $short_version"; program=${variant_program[$name]} ;;
  esac
  "${run_env[@]}" "$watch" --idle "$idle" "$caption" "${start[@]}" "$program" "${args[@]}" \
    2>>"$scratch/stderr.log"
}

names=(calc floor bare "${!variant_program[@]}")
[[ $peers == yes ]] && names+=(galc)
echo "Xvfb :$number, window manager: $([[ $wm == yes ]] && echo openbox || echo none)," \
     "$runs runs each, ${idle} s idle"
for name in "${names[@]}"; do measure "$name" >/dev/null; done
columns=(map_ms paint_ms cpu_ms rss_kib idle_cpu_ms switches)
printf '%-5s %3s' prog run; printf ' %11s' "${columns[@]}"; echo
count=${#names[@]}
for ((i = 1; i <= runs; i++)); do
  for ((k = 0; k < count; k++)); do
    name=${names[(i + k) % count]}
    read -ra fields <<<"$(measure "$name")"
    # In the order of the columns above: map, paint, cpu, rss, idle cpu, switches.
    row=("${fields[0]}" "${fields[5]}" "${fields[1]}" "${fields[2]}" "${fields[3]}" "${fields[4]}")
    echo "${row[*]}" >>"$scratch/$name"
    printf '%-5s %3d' "$name" "$i"; printf ' %11s' "${row[@]}"; echo
  done
done

median() {  # median COLUMN FILE
  awk -v c="$1" '{print $c}' "$2" | sort -g |
    awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.3f", a / b; else print "-"}'; }
labels=("" "start-up to map (ms)" "start-up to first paint (ms)" "CPU time to map (ms)"
        "VmRSS after 1 s (KiB)" "idle CPU (ms)" "idle context switches")
echo
echo "medians; the ratios are to the bare floor (/bare) and to the shaped floor (/floor)"
printf '%-29s' median; printf ' %9s' "${names[@]}"; echo
for column in 1 2 3 4 5 6; do
  printf '%-29s' "${labels[column]}"
  for name in "${names[@]}"; do printf ' %9s' "$(median "$column" "$scratch/$name")"; done
  echo
done
for column in 1 2 3 4; do
  bare=$(median "$column" "$scratch/bare")
  floor=$(median "$column" "$scratch/floor")
  for base in bare floor; do
    [[ $base == bare ]] && b=$bare || b=$floor
    printf '%-29s' "  ${labels[column]%% (*} /$base"
    for name in "${names[@]}"; do printf ' %9s' "$(ratio "$(median "$column" "$scratch/$name")" "$b")"; done
    echo
  done
done
if [[ -s $scratch/stderr.log ]]; then
  echo
  echo "program messages (first lines):"
  sort "$scratch/stderr.log" | uniq -c | head -5
fi
