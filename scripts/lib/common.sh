# shellcheck shell=bash
# Shared by scripts/run, scripts/test, scripts/windows and scripts/arm64: the Debian packages
# each needs, their installation (as root or through sudo), and the locale the tests use. The
# build options live in CMakePresets.json. Sourced, not run.

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

# The package lists are read by the scripts that source this file (hence SC2034's disables).

# Packages the program needs to build and run.
# shellcheck disable=SC2034
RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev qt6-translations-l10n
  libx11-dev libxkbcommon-dev fonts-dejavu-core fonts-liberation2
)
# Further packages for the tests, the benchmarks, the fuzzers and the source checks (the format
# and the shell scripts). The sanitizer and libFuzzer
# runtime of the installed clang comes after them (clang_runtime_package).
# shellcheck disable=SC2034
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang
  xvfb xauth xdotool xclip openbox x11-utils imagemagick locales libxfixes3
  desktop-file-utils appstream dpkg-dev file python3 lintian devscripts
  at-spi2-core python3-pyatspi dbus-x11
  clang-format shellcheck zsh fish
  x11-xkb-utils libxdamage-dev
  sway xwayland wl-clipboard grim qt6-wayland libwayland-dev libxkbcommon-dev
  gnome-shell dbus-daemon libglib2.0-bin kwin-wayland kwin-style-breeze
)
# The Windows cross-build and its tests under Wine (scripts/windows), and the ARM64 engine tests.
# shellcheck disable=SC2034
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools nsis wine wine64 dpkg-dev zip unzip librsvg2-bin
  xvfb xauth xdotool xclip openbox x11-utils imagemagick python3 libxfixes3
)
# The command line's peers that bench/cli/run.py measures it against (GNU units, Qalculate!'s
# qalc) and GNU time for its peak memory; the benchmark installs them itself, no test needs them.
# shellcheck disable=SC2034
BENCH_PACKAGES=(units qalc time galculator)
# shellcheck disable=SC2034
ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user googletest python3 locales)
# The web app (scripts/web): emscripten for the engine, node for its tests, the host compiler for
# the native side of the digit comparison, Chromium for the page's tests, python3 for emscripten's
# compiler driver and the faces test.
# npm comes with node where node is not Debian's own (ensure_npm). rsvg-convert draws the
# page's icons. Firefox and WebKit (WebKitWebDriver with its MiniBrowser, on Xvfb) for the
# page's short tests in the other engines phones run.
# shellcheck disable=SC2034
WEB_PACKAGES=(
  cmake ninja-build g++ emscripten nodejs googletest chromium python3 fonts-dejavu-core
  librsvg2-bin esbuild firefox-esr webkit2gtk-driver xvfb locales
)

# root_prefix <array name> <what>: sets the array to the command prefix that runs a command as
# root: nothing for root, (sudo) otherwise. Without root and without sudo it asks the user to
# do <what> by hand and fails.
root_prefix() {
  local -n prefix=$1
  prefix=()
  [ "$(id -u)" -eq 0 ] && return 0
  if command -v sudo >/dev/null 2>&1; then
    # shellcheck disable=SC2034  # a name reference: sets the caller's array
    prefix=(sudo)
    return 0
  fi
  echo "Not root and no sudo: please $2" >&2
  return 1
}

# ensure_packages <pkg...>: installs the Debian packages that are missing, and nothing else.
ensure_packages() {
  local missing=() p
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian or Ubuntu system. Please install the equivalents of:" >&2
    echo "  $*" >&2
    return 0
  fi
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  root_prefix sudo "install ${missing[*]}" || return 1
  # Another install may hold dpkg's lock for a while: wait for it rather than fail.
  local lock=(-o DPkg::Lock::Timeout=900)
  system_locked "${sudo[@]}" apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive system_locked "${sudo[@]}" apt-get "${lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
}

# system_locked [sudo] <command...>: runs a command that changes the system (apt, the apt
# sources, the locales) while holding one lock shared by every script of this project, so that
# jobs run side by side (.ci/run) wait for each other's apt-get update, install or locale-gen
# instead of failing on apt's own locks.
system_locked() {
  local sudo=()
  [ "${1:-}" = sudo ] && { sudo=(sudo); shift; }
  "${sudo[@]}" flock /var/lock/dralvo-system.lock "$@"
}

# clang_runtime_package: the Debian package with the sanitizer and libFuzzer runtime of the
# installed clang: libclang-rt-<major>-dev where the release splits it out, otherwise
# libclang-common-<major>-dev, which holds it on older releases. Nothing without clang.
clang_runtime_package() {
  local major
  command -v clang >/dev/null 2>&1 || return 0
  major=$(clang -dumpversion | cut -d. -f1)
  if dpkg-query -W -f='${Status}' "libclang-rt-$major-dev" 2>/dev/null | grep -q 'install ok' ||
    apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$major-dev"
  else
    echo "libclang-common-$major-dev"
  fi
}

# ensure_locale <name>: makes a glibc locale such as pl_PL.UTF-8 available (for the end-to-end tests).
ensure_locale() {
  local want=$1 norm
  norm=${want/UTF-8/utf8}
  if locale -a 2>/dev/null | grep -qx "$norm"; then return 0; fi
  local sudo=()
  root_prefix sudo "make the locale $want available (locale-gen)" || return 1
  if [ -f /etc/locale.gen ]; then
    system_locked "${sudo[@]}" sed -i "s/^# *\(${want} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${want} UTF-8" /etc/locale.gen ||
      echo "${want} UTF-8" | system_locked "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    system_locked "${sudo[@]}" locale-gen >/dev/null
  fi
}

# ensure_npm: npm, from Debian's package unless the installed node brings its own.
ensure_npm() {
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}
