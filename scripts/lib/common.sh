# Shared by scripts/run and scripts/test: package set-up and the build.
# Sourced, not run.

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

# Packages the program needs to build and run.
RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
  libx11-dev libxkbcommon-dev fonts-dejavu-core fonts-liberation2
)
# Further packages for the tests, the benchmarks and the fuzzers.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool xclip openbox x11-utils imagemagick locales
  desktop-file-utils appstream dpkg-dev file python3
)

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
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "Not root and no sudo: please install ${missing[*]}" >&2
      return 1
    fi
  fi
  # Another install may hold dpkg's lock for a while: wait for it rather than fail.
  local lock=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# ensure_locale <name>: makes a glibc locale such as pl_PL.UTF-8 available (for the end-to-end tests).
ensure_locale() {
  local want=$1 norm
  norm=$(echo "$want" | sed 's/UTF-8/utf8/')
  if locale -a 2>/dev/null | grep -qx "$norm"; then return 0; fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  if [ -f /etc/locale.gen ]; then
    "${sudo[@]}" sed -i "s/^# *\(${want} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${want} UTF-8" /etc/locale.gen || echo "${want} UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
  fi
}
