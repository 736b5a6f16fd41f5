#!/usr/bin/env bash
# The start where no display can be opened: no display named at all (over ssh, from a service),
# an X display with nothing there, a Wayland socket with nothing there, and both on GNOME's
# Wayland session; and the start where the window system plugin asked for does not exist
# (QT_QPA_PLATFORM=x11, a slip for xcb), with a display named or not. Each time the program
# writes one Polish line to standard error (that no display could be opened, or which plugin
# is missing and which ones Qt has), nothing to standard output, and exits with status 1, not
# killed by a signal (Qt alone aborts there).
#   no_display_test.sh <dralvo-calc>
set -uo pipefail
calc=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
failures=0
no_display='dralvo-calc: nie można otworzyć ekranu graficznego; uruchom program w sesji graficznej albo przez „xvfb-run dralvo-calc”'
# missing_plugin <names>: the line's start for the missing plugins named (as the line names
# them); the plugins Qt has follow it, xcb among them.
missing_plugin() {
  echo "dralvo-calc: nie znaleziono wtyczki Qt $1 do obsługi ekranu (QT_QPA_PLATFORM); dostępne wtyczki: "
}

# An X display number with no server: neither its socket file nor its abstract socket exists.
free_display=
for n in $(seq 97 299); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] &&
    ! grep -qF "@/tmp/.X11-unix/X$n" /proc/net/unix; then
    free_display=":$n"
    break
  fi
done
[ -n "$free_display" ] || { echo "FAIL: no free X display number"; exit 1; }

# case <name> <VAR=value...>: runs the program with only these variables (and a private
# runtime folder), then checks what it wrote and how it ended: standard error must be the text
# $want, followed by text that matches the pattern $want_more.
case_() {
  local name=$1
  shift
  env -i PATH="$PATH" HOME="$scratch" LANG=C.UTF-8 XDG_RUNTIME_DIR="$scratch/run" "$@" \
    timeout -s KILL 20 "$calc" >"$scratch/out" 2>"$scratch/err"
  local rc=$?
  if [ "$rc" -ne 1 ]; then
    if [ "$rc" -gt 128 ]; then
      echo "FAIL: $name: killed by signal $((rc - 128))"
    else
      echo "FAIL: $name: exit status $rc"
    fi
    failures=$((failures + 1))
  fi
  if ! [[ "$(cat "$scratch/err")" =~ ^"$want"${want_more}$ ]]; then
    echo "FAIL: $name: standard error was:"
    cat "$scratch/err"
    failures=$((failures + 1))
  fi
  if [ -s "$scratch/out" ]; then
    echo "FAIL: $name: wrote to standard output: $(cat "$scratch/out")"
    failures=$((failures + 1))
  fi
}

want=$no_display want_more=
case_ "no display named"
case_ "no display named, Wayland session" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
case_ "X display $free_display with nothing there" DISPLAY="$free_display"
case_ "X display $free_display with nothing there, X11 session" DISPLAY="$free_display" \
  XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=GNOME
case_ "Wayland socket with nothing there" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=absent-0
case_ "GNOME: neither XWayland nor the Wayland socket answers" XDG_SESSION_TYPE=wayland \
  XDG_CURRENT_DESKTOP=ubuntu:GNOME WAYLAND_DISPLAY=absent-0 DISPLAY="$free_display"
case_ "the user's choice of X, no display" QT_QPA_PLATFORM=xcb
# A missing plugin first, then one that exists and cannot connect: the display is the trouble.
case_ "a missing plugin, then X with no display" QT_QPA_PLATFORM="x11;xcb"

want_more='.*xcb.*'
want=$(missing_plugin '„x11”')
case_ "plugin x11, an X display named" QT_QPA_PLATFORM=x11 DISPLAY="$free_display" \
  XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=KDE
case_ "plugin x11, no display named" QT_QPA_PLATFORM=x11
want=$(missing_plugin '„nonexistent”, „x11”')
case_ "two missing plugins, a Wayland session" QT_QPA_PLATFORM="nonexistent;x11" \
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY=absent-0 \
  DISPLAY="$free_display"

[ "$failures" -eq 0 ] || exit 1
echo "all failed starts passed"
