# Qt 6 for Windows, cross-built once from Debian's own Qt source packages with MinGW-w64 and kept
# in a cache outside the checkout. Sourced by scripts/windows after common.sh.

# Only what the calculator uses is built: Core, Gui, Widgets, Test and the Windows platform and
# style plugins from qtbase, and Svg with its image and icon plugins from qtsvg. Shared
# libraries, so that the program ships Qt as replaceable DLLs (the LGPL's usual way).
WINQT_FLAGS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_vulkan=OFF
)

# The Debian version of the installed host Qt: its moc, rcc and uic build the Windows Qt and
# the program, so the sources must be the same release.
winqt_version() { dpkg-query -W -f='${source:Version}' qt6-base-dev; }

# winqt_prefix: where the Windows Qt of this version and these flags lives.
winqt_prefix() {
  local cache=${DRALVO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dralvo-calc}
  local key
  key=$( { winqt_version; printf '%s\n' "${WINQT_FLAGS[@]}"; x86_64-w64-mingw32-g++-posix -dumpversion; } \
         | sha256sum | cut -c1-12)
  echo "$cache/qt6-mingw-$key"
}

# ensure_deb_src: apt-get source needs deb-src entries for the archive the machine already uses.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  local out=/etc/apt/sources.list.d/dralvo-deb-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | "${sudo[@]}" tee "$out.sources" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo[@]}" tee "$out.list" >/dev/null
  else
    echo "No apt sources found to add deb-src entries to." >&2
    return 1
  fi
  "${sudo[@]}" apt-get update -qq
}

# winqt_fetch <package> <dir>: unpacks Debian's source of <package> (same version as the host
# Qt) into <dir> and prints the source tree's path.
winqt_fetch() {
  local pkg=$1 dir=$2 ver
  ver=$(winqt_version)
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq "$pkg=$ver" >/dev/null 2>&1 || apt-get source -qq "$pkg=$ver" >&2)
  find "$dir" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -n1
}

# ensure_windows_qt: builds the Windows Qt unless the cache has it; prints its prefix.
ensure_windows_qt() {
  local prefix
  prefix=$(winqt_prefix)
  if [ -f "$prefix/.complete" ]; then echo "$prefix"; return 0; fi
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ -f "$prefix/.complete" ]; then echo "$prefix"; exec 9>&-; return 0; fi

  ensure_deb_src >&2
  local work="$prefix.work" jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  echo "Building Qt for Windows into $prefix (once; about half an hour)..." >&2
  local started=$SECONDS
  local toolchain="$(repo_root)/cmake/toolchains/mingw-w64-x86_64.cmake"
  local host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

  local base
  base=$(winqt_fetch qt6-base "$work/src")
  cmake -S "$base" -B "$work/base" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${host[@]}" "${WINQT_FLAGS[@]}" >"$work/base-configure.log" 2>&1 \
    || { tail -n 40 "$work/base-configure.log" >&2; return 1; }
  cmake --build "$work/base" -j "$jobs" >"$work/base-build.log" 2>&1 \
    || { tail -n 40 "$work/base-build.log" >&2; return 1; }
  cmake --install "$work/base" >/dev/null

  local svg
  svg=$(winqt_fetch qt6-svg "$work/src")
  "$prefix/bin/qt-cmake" -S "$svg" -B "$work/svg" -G Ninja "${host[@]}" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >"$work/svg-configure.log" 2>&1 \
    || { tail -n 40 "$work/svg-configure.log" >&2; return 1; }
  cmake --build "$work/svg" -j "$jobs" >"$work/svg-build.log" 2>&1 \
    || { tail -n 40 "$work/svg-build.log" >&2; return 1; }
  cmake --install "$work/svg" >/dev/null

  # The licence texts the Windows packages ship beside the Qt libraries.
  mkdir -p "$prefix/licenses"
  cp "$base/LICENSES/LGPL-3.0-only.txt" "$base/LICENSES/GPL-3.0-only.txt" "$prefix/licenses/"

  rm -rf "$work"
  echo "$((SECONDS - started)) s" >"$prefix/.build-seconds"
  touch "$prefix/.complete"
  echo "Qt for Windows built in $((SECONDS - started)) s." >&2
  exec 9>&-
  echo "$prefix"
}
