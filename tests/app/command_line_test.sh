#!/usr/bin/env bash
# The command line as a Linux user meets it: --help and --version print their text and exit
# with 0 with no display at all (the window is never built), also after an ignored argument;
# a text that cannot be written gives 1; any other argument is ignored and the window opens.
#   command_line_test.sh <dralvo-calc> <version>
set -uo pipefail
calc=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run <args...>: runs the program with no display while Qt is told to use X, so that building
# the application object would fail; leaves its output in $out, $err and its status in $rc.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$calc" "$@" \
    >"$scratch/out" 2>"$scratch/err"
  rc=$?
  out=$(cat "$scratch/out"; echo x)
  out=${out%x}
  err=$(cat "$scratch/err")
}

# --version, alone and after an argument that is ignored.
for args in "--version" "-x --version"; do
  # shellcheck disable=SC2086  # the arguments are split on purpose
  run $args
  [ "$rc" -eq 0 ] || fail "$args: exit status $rc"
  [ "$out" = "Dralvo Calc $version"$'\n' ] || fail "$args: printed '$out'"
  [ -z "$err" ] || fail "$args: wrote to standard error: $err"
done

# --help: the name and version, what the program is, how it is called and both options, in
# Polish and valid UTF-8.
run --help
[ "$rc" -eq 0 ] || fail "--help: exit status $rc"
[ -z "$err" ] || fail "--help: wrote to standard error: $err"
printf '%s' "$out" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || fail "--help: not UTF-8"
first=$(head -n 1 <<<"$out")
[[ $first == "Dralvo Calc $version – kalkulator jednostek ciśnienia i wydajności" ]] ||
  fail "--help: first line '$first'"
for line in "Użycie: dralvo-calc [OPCJA]" \
            "  --help     wyświetla ten opis i kończy działanie" \
            "  --version  wyświetla nazwę i wersję programu i kończy działanie"; do
  grep -qxF -- "$line" <<<"$out" || fail "--help: no line '$line'"
done
long=$(awk 'length > 80' <<<"$out")
[ -z "$long" ] || fail "--help: lines beyond 80 columns: $long"

# A text that cannot be written (a full disk) is a failure, not a silent 0.
env -u DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$calc" --version >/dev/full 2>/dev/null
rc=$?
[ "$rc" -eq 1 ] || fail "--version to a full disk: exit status $rc"

# Any other argument is ignored: the window opens on a private X server.
if command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
  export XDG_RUNTIME_DIR=$scratch/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # shellcheck disable=SC2016  # the inner script expands its own arguments
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    QT_QPA_PLATFORM=xcb "$1" --frobnicate -x name >"$2" 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    timeout 20 xdotool search --sync --onlyvisible --name "^Dralvo Calc 2\.09$" >/dev/null
  ' _ "$calc" "$scratch/window.log" || fail "--frobnicate -x name: the main window did not appear"
  [ ! -s "$scratch/window.log" ] || echo "program output: $(cat "$scratch/window.log")"
else
  fail "xvfb-run or xdotool is missing (scripts/test installs them): other arguments not checked"
fi

[ "$failures" -eq 0 ] || exit 1
echo "all command-line checks passed"
