#!/usr/bin/env bash
# Builds the Debian package with CPack, unpacks it into a scratch root (dpkg -x: nothing is
# installed on the system), checks where the files land and starts the unpacked program on a
# private X server until its main window maps, with the window class its desktop entry names.
# Both programs must be hardened as Debian builds its own (hardening-check).
#   package_test.sh <build-dir> <app-id> <c++ compiler>
set -euo pipefail
build=$1
app_id=$2
cxx=$3
scratch=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Depends Recommends
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 ||
  { echo "the package does not depend on libqt6widgets6"; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n ||
  { echo "the package does not recommend Qt's translations"; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland ||
  { echo "the package does not recommend Qt's Wayland plugin"; exit 1; }

root=$scratch/root
dpkg -x "$deb" "$root"
for f in usr/bin/dralvo-calc usr/bin/dralvo-convert \
         "usr/share/applications/$app_id.desktop" \
         "usr/share/metainfo/$app_id.metainfo.xml" \
         "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         "usr/share/icons/hicolor/16x16/apps/$app_id.png" \
         "usr/share/icons/hicolor/256x256/apps/$app_id.png" \
         usr/share/man/man1/dralvo-calc.1.gz \
         usr/share/man/pl/man1/dralvo-calc.1.gz \
         usr/share/man/man1/dralvo-convert.1.gz \
         usr/share/man/pl/man1/dralvo-convert.1.gz \
         usr/share/bash-completion/completions/dralvo-convert \
         usr/share/zsh/vendor-completions/_dralvo-convert \
         usr/share/fish/vendor_completions.d/dralvo-convert.fish \
         usr/share/doc/dralvo-calc/copyright \
         usr/share/doc/dralvo-calc/changelog.gz; do
  [ -e "$root/$f" ] || { echo "missing from the package: /$f"; exit 1; }
done

# Both programs as Debian hardens its own: hardening-check (devscripts) must find PIE, the stack
# protector, fortified C library calls, read-only relocations and immediate binding; any "no"
# fails. Control-flow protection (CET) is marked in a program only when every object linked into
# it is marked, the C library's start files included; Debian 12's are not (its own /usr/bin/ls
# has no CET either), so where the toolchain's Scrt1.o carries no marking the program cannot
# have it and the check is left to the code: main, which _start hands to __libc_start_main in
# %rdi, must begin with endbr64, which -fcf-protection puts at every function's entry.
arch=$(dpkg-deb -f "$deb" Architecture)
check_args=()
if [ "$arch" = amd64 ]; then
  if ! readelf -n "$("$cxx" -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK'; then
    echo "the C library's start files carry no CET marking: main's endbr64 checked instead"
    check_args=(--nocfprotection)
  fi
else
  # hardening-check knows CET only by its x86 marking.
  check_args=(--nocfprotection)
fi
for program in dralvo-calc dralvo-convert; do
  hardening-check "${check_args[@]}" "$root/usr/bin/$program" ||
    { echo "$program is not built with the hardening flags"; exit 1; }
  [ "$arch" = amd64 ] || continue
  binary=$root/usr/bin/$program
  entry=$(readelf -h "$binary" | awk '/Entry point address/ {print $4}')
  main=$(objdump -d --no-show-raw-insn --start-address="$entry" --stop-address=$((entry + 64)) \
           "$binary" | sed -n 's/.*lea .*(%rip),%rdi *# \([0-9a-f]*\).*/\1/p' | head -n 1)
  [ -n "$main" ] || { echo "$program: main not found from _start"; exit 1; }
  first=$(objdump -d --no-show-raw-insn --start-address=$((0x$main)) --stop-address=$((0x$main + 4)) \
            "$binary" | awk -F'\t' '/^ *[0-9a-f]+:/ {print $2; exit}')
  [ "$first" = endbr64 ] ||
    { echo "$program: main begins with '$first', not endbr64 (built without -fcf-protection)"; exit 1; }
  echo "$program: main begins with endbr64"
done

# The command line as installed: one value, the installed completion offering its unit tags.
out=$(LC_ALL=C "$root/usr/bin/dralvo-convert" --separator , 7,5 bar psi)
[ "$out" = "108,778312361214" ] || { echo "dralvo-convert 7,5 bar psi printed '$out'"; exit 1; }
out=$(printf '1\r\n\n2,5\n' | LC_ALL=pl_PL.UTF-8 "$root/usr/bin/dralvo-convert" bar kPa | od -An -c | tr -s ' ')
[ "$out" = " 1 0 0 \r \n \n 2 5 0 \n" ] || { echo "dralvo-convert bar kPa printed '$out'"; exit 1; }
echo "dralvo-convert converts"
# shellcheck disable=SC2016  # the inner script expands its own variables
completed=$(PATH="$root/usr/bin:$PATH" bash -c '
  source "$1"
  COMP_WORDS=(dralvo-convert 7 K); COMP_CWORD=2; _dralvo_convert
  echo "${COMPREPLY[*]}"' _ "$root/usr/share/bash-completion/completions/dralvo-convert")
[ "$completed" = "kPa kPag kPaa kg/m2 kg/m2g kg/m2a kg/cm2 kg/cm2g kg/cm2a" ] ||
  { echo "completing 'dralvo-convert 7 K' gave '$completed'"; exit 1; }
echo "its completion offers the unit tags and their other names"

# The unpacked program starts and maps its main window, whose class (WM_CLASS holds the
# instance and the class) is the desktop entry's StartupWMClass: docks match the two by it.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
[ -n "$wm_class" ] || { echo "the desktop entry names no StartupWMClass"; exit 1; }
export XDG_RUNTIME_DIR=$scratch/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
# shellcheck disable=SC2016  # the inner script expands its own arguments
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" &
  pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  if window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Dralvo Calc 2\.09$"); then
    echo "main window mapped"
  else
    echo "the main window did not appear"; exit 1
  fi
  class=$(xprop -id "$(head -n 1 <<<"$window")" WM_CLASS)
  echo "$class"
  [[ $class == *", \"$2\"" ]] || { echo "the window class is not StartupWMClass=$2"; exit 1; }
' _ "$root/usr/bin/dralvo-calc" "$wm_class"
