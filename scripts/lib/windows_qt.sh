# shellcheck shell=bash
# Qt 6 for Windows, cross-built once from Debian's own Qt source packages with MinGW-w64 and kept
# in a cache outside the checkout. Sourced by scripts/windows after common.sh.

# Only what the calculator uses is built: Core, Gui, Widgets, Test and the Windows platform and
# style plugins of qtbase (the images go in as PNG drawn at build time, so no Qt SVG). Shared
# libraries, so that the program ships Qt as replaceable DLLs (the LGPL's usual way).
WINQT_FLAGS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  # Within Core, Gui and Widgets, the parts that neither the program nor its tests under Wine
  # reach, on which a cold build of the Windows Qt spent a ninth of its CPU time
  # (docs/measurements.md). The widgets the calculator and its tests never create: its window is
  # a QWidget of push, tool and radio buttons, a combo box (whose list is a QListView), line and
  # text edits, labels, group boxes, context menus and tooltips, and its one dialog a
  # QMessageBox; its units' combo box turns off the completer, which must exist for that. Qt's
  # own sources keep a few on: its compatibility code needs the main window,
  # the tool bar and the menu bar, the Windows style plugin the spin box, the input dialog, the
  # tab bar and tab widget, and the tree and table views.
  -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_mdiarea=OFF
  -DFEATURE_dockwidget=OFF -DFEATURE_statusbar=OFF -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF -DFEATURE_progressbar=OFF -DFEATURE_splitter=OFF
  -DFEATURE_toolbox=OFF -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF
  -DFEATURE_commandlinkbutton=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_textbrowser=OFF
  -DFEATURE_syntaxhighlighter=OFF -DFEATURE_fscompleter=OFF -DFEATURE_filesystemmodel=OFF
  # Item views other than the combo box's list, and the dialogs other than the message box.
  -DFEATURE_columnview=OFF
  -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF -DFEATURE_treewidget=OFF
  -DFEATURE_datawidgetmapper=OFF -DFEATURE_undoview=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
  # Gui and Core: documents written or read as ODF, Markdown or PDF, QMovie, QPicture, the
  # undo framework, session management, the tray icon, the ICO image plugin (the program's icon
  # is a resource of the .exe), time zones and the non-Gregorian calendars, shared memory and
  # system semaphores, two proxy models, and the MIME database.
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_pdf=OFF -DFEATURE_movie=OFF -DFEATURE_picture=OFF
  -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
  -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_ico=OFF
  -DFEATURE_timezone=OFF -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
  -DFEATURE_hijricalendar=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
  -DFEATURE_transposeproxymodel=OFF -DFEATURE_concatenatetablesproxymodel=OFF
  -DFEATURE_mimetype=OFF
)

# The Debian version of the installed host Qt: its moc, rcc and uic build the Windows Qt and
# the program, so the sources must be the same release. winqt_version [binary package]
winqt_version() { dpkg-query -W -f='${source:Version}' "${1:-qt6-base-dev}"; }

# winqt_prefix: where the Windows Qt of this version, these flags and this toolchain lives.
winqt_prefix() {
  local cache=${DRALVO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dralvo-calc}
  local key
  key=$( { winqt_version; printf '%s\n' "${WINQT_FLAGS[@]}"; cat "$(repo_root)/cmake/toolchains/mingw-w64-x86_64.cmake"; } \
         | sha256sum | cut -c1-12)
  echo "$cache/qt6-mingw-$key"
}

# ensure_deb_src: apt-get source needs deb-src entries for the archive the machine already uses.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local sudo=()
  root_prefix sudo "add deb-src entries for your apt sources and run apt-get update" || return 1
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
  system_locked "${sudo[@]}" apt-get update -qq
}

# winqt_fetch <source package> <installed binary package> <dir>: unpacks Debian's source of
# the same version as the installed package into <dir>; prints the source tree's path.
winqt_fetch() {
  local pkg=$1 installed=$2 dir=$3 ver
  ver=$(winqt_version "$installed") || return 1
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq "$pkg=$ver" >/dev/null 2>&1 || apt-get source -qq "$pkg=$ver" >&2) \
    || return 1
  find "$dir" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -n1
}

# winqt_step <log> <command...>: runs one build step with its output in <log>; on failure
# shows the log's end.
winqt_step() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { grep -E 'error|Error|FAILED' "$log" | head -n 20 >&2; tail -n 20 "$log" >&2; return 1; }
}

# ensure_windows_qt: builds the Windows Qt unless the cache has it; prints its prefix. An
# interrupted build resumes where it stopped (its work folder is kept until the end).
ensure_windows_qt() {
  local prefix
  prefix=$(winqt_prefix)
  if [ -f "$prefix/.complete" ]; then echo "$prefix"; return 0; fi
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ -f "$prefix/.complete" ]; then echo "$prefix"; exec 9>&-; return 0; fi

  ensure_deb_src >&2 || return 1
  local work="$prefix.work" jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  rm -rf "$prefix"
  mkdir -p "$work"
  echo "Building Qt for Windows into $prefix (once; about half an hour)..." >&2
  local started=$SECONDS
  local toolchain
  toolchain="$(repo_root)/cmake/toolchains/mingw-w64-x86_64.cmake"
  local host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

  local base
  base=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -n1)
  [ -n "$base" ] || base=$(winqt_fetch qt6-base qt6-base-dev "$work/src") || return 1
  winqt_step "$work/base-configure.log" cmake -S "$base" -B "$work/base" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${host[@]}" "${WINQT_FLAGS[@]}" \
    || return 1
  winqt_step "$work/base-build.log" cmake --build "$work/base" -j "$jobs" || return 1
  winqt_step "$work/base-install.log" cmake --install "$work/base" || return 1

  # The licence texts the Windows packages ship beside the Qt libraries.
  mkdir -p "$prefix/licenses"
  cp "$base/LICENSES/LGPL-3.0-only.txt" "$base/LICENSES/GPL-3.0-only.txt" "$prefix/licenses/"

  rm -rf "$work"
  # The CPU time of the finished build steps, which this shell waited for: its children's user
  # and system time from /proc (`times` in a pipe would report a subshell's, always zero).
  local cpu ticks stat=/proc/$BASHPID/stat
  ticks=$(getconf CLK_TCK 2>/dev/null || echo 100)
  cpu=$(awk -v t="$ticks" '{ sub(/^.*\) /, "")
          printf "%.0f s user, %.0f s system (build processes)", $14 / t, $15 / t }' "$stat" \
        2>/dev/null || echo "CPU time unknown")
  printf '%s s wall; %s\n' "$((SECONDS - started))" "$cpu" >"$prefix/.build-time"
  touch "$prefix/.complete"
  echo "Qt for Windows built in $((SECONDS - started)) s." >&2
  exec 9>&-
  echo "$prefix"
}
