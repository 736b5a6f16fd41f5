"""Drives the real dralvo-calc on a private X server, as a user's keyboard and clipboard would.

    with XServer(artifacts) as x:                 # Xvfb on a free display, openbox on it
        with Calculator(x, locale="pl_PL.UTF-8") as calc:
            x.key("1", "F1")                         # xdotool key names, to the focused window
            assert x.wait_clipboard("1,01325") == "1,01325"

Every process started here runs in a session of its own, carries a tag of its own in its
environment (which its children inherit) and dies with this process (PR_SET_PDEATHSIG). This
process adopts whatever they leave behind (PR_SET_CHILD_SUBREAPER), such as the dbus-launch
that a Qt program starts on a bare X server. stop() and the exit handlers end each started
process together with everything that descends from it, and wait until all of it is gone, so a
failing or killed test leaves nothing behind. Test modules subclass CalculatorTestCase and end
with `harness.main()`, which skips (exit code 77) when a tool or the locale is missing, or
fails under CI=true.
"""

import atexit
import ctypes
import ctypes.util
import itertools
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

MAIN_CAPTION = "Dralvo Calc 2.09"
ERROR_CAPTION = "Dralvo Calc"  # the error box; also the application title
TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "import")
SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests
# Seconds that a reaction of the program, the window manager or the X server may take. Only a
# failing wait lasts this long; on a machine busy with other work a reaction that takes well
# under a second alone can take several.
PATIENCE = 30
# Whether the program knows the frame the window manager draws around its windows, as a
# program on X11 does. A Windows program under Wine knows only the frame Windows would draw,
# and sizes that depend on the frame follow that one.
FRAME_FROM_WINDOW_MANAGER = True

# Where the entry field sits in the main window (window coordinates, its centre).
ENTRY_FIELD = (139, 68)
SOURCE_LIST = (60, 44)
TARGET_LIST = (203, 44)

_started = []  # every Popen still alive, for the exit handlers
_TAG = "DRALVO_E2E_SPAWN"  # environment variable naming the spawn a process descends from
_tags = itertools.count(1)

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
# Descendants whose parent ends are handed to this process rather than to init, so that stop()
# can find them, end them and reap them. (A daemon that forks away from its starter would
# otherwise linger as init's child, or init's unreaped zombie, out of reach.)
_libc.prctl(36, 1)  # PR_SET_CHILD_SUBREAPER


class StillRunning(AssertionError):
    """Processes that outlived stop(), even SIGKILL and the wait after it."""


def _die_with_parent():
    # Runs in the child before exec: the kernel kills it when this test process dies,
    # even by SIGKILL (a ctest timeout).
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def spawn(args, env, **kwargs):
    """Starts args in a new session, tagged and registered for cleanup; gives the Popen."""
    tag = f"{os.getpid()}.{next(_tags)}"
    proc = subprocess.Popen(args, env=dict(env, **{_TAG: tag}), start_new_session=True,
                            preexec_fn=_die_with_parent, **kwargs)
    proc.tag = tag
    _started.append(proc)
    return proc


def _process_table():
    """{pid: (ppid, pgid, sid)} of every process now in /proc (zombies included)."""
    table = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat", "rb") as f:
                stat = f.read()
        except OSError:
            continue  # it ended meanwhile
        # "pid (comm) state ppid pgrp session ...": the name may hold spaces and parentheses.
        fields = stat[stat.rindex(b")") + 2:].split()
        table[int(name)] = (int(fields[1]), int(fields[2]), int(fields[3]))
    return table


def _carries_tag(pid, tag):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f"{_TAG}={tag}".encode() in f.read().split(b"\0")
    except OSError:
        return False  # ended, or a zombie (whose environment reads empty)


def family(proc):
    """The pids of proc and of everything that descends from it and still exists (zombies
    included): its process group and session, the children of any of those, and processes
    that carry its tag although they left both, as daemons do."""
    table = _process_table()
    members = {pid for pid, (_, pgid, sid) in table.items()
               if pid == proc.pid or pgid == proc.pid or sid == proc.pid
               or _carries_tag(pid, proc.tag)}
    children = {}
    for pid, (ppid, _, _) in table.items():
        children.setdefault(ppid, []).append(pid)
    todo = list(members)
    while todo:
        for child in children.get(todo.pop(), ()):
            if child not in members:
                members.add(child)
                todo.append(child)
    return members


def _reap(proc, pids):
    """Collects the exit of proc and of every adopted process among pids that has ended."""
    proc.poll()
    for pid in pids - {proc.pid}:
        try:
            os.waitpid(pid, os.WNOHANG)
        except ChildProcessError:
            pass  # not this process's child (yet): its parent reaps it, or it comes here


def _signal_all(proc, pids, sig):
    for send, target in [(os.killpg, proc.pid)] + [(os.kill, pid) for pid in pids]:
        try:
            send(target, sig)
        except (ProcessLookupError, PermissionError):
            pass


def terminate(proc, grace=2.0, straggle=0.5, bound=10.0):
    """Ends proc and everything that descends from it, and returns when all of it is gone.

    SIGTERM goes to all of them; proc gets grace seconds to end, what it leaves behind a
    further straggle seconds after proc has ended; SIGKILL then goes to whatever is left (and
    to anything started meanwhile). Raises StillRunning when something still exists bound
    seconds after the start."""
    if proc is None:
        return
    start = time.monotonic()
    kill_at = start + grace
    sig = signal.SIGTERM
    signalled = set()
    left = family(proc)
    while left and time.monotonic() < start + bound:
        if sig == signal.SIGTERM:
            if proc.returncode is not None:
                kill_at = min(kill_at, time.monotonic() + straggle)
            if time.monotonic() >= kill_at:
                sig, signalled = signal.SIGKILL, set()
        fresh = left - signalled
        if fresh:
            _signal_all(proc, fresh, sig)
            signalled |= fresh
        time.sleep(0.02)
        _reap(proc, left)
        left = family(proc)
    for stream in (proc.stdin, proc.stdout, proc.stderr):
        if stream:
            stream.close()
    if proc in _started:
        _started.remove(proc)
    if left:
        raise StillRunning(f"{proc.args[0]}: still running {bound} s after the stop: "
                           f"{sorted(left)}")


def terminate_each(procs, grace=2.0):
    """Terminates each of procs in turn, even after one of them outlives its stop; raises
    StillRunning naming every one that did."""
    survivors = []
    for proc in procs:
        try:
            terminate(proc, grace=grace)
        except StillRunning as e:
            survivors.append(str(e))
    if survivors:
        raise StillRunning("; ".join(survivors))


def _terminate_all(*_):
    try:
        terminate_each(reversed(list(_started)), grace=0.5)
    except StillRunning as e:
        print(f"harness: {e}", file=sys.stderr)


atexit.register(_terminate_all)


def _on_signal(signum, _frame):
    _terminate_all()
    sys.exit(128 + signum)


class Timeout(AssertionError):
    pass


def wait_until(predicate, timeout, what):
    """Polls predicate until it gives something true; gives that, or raises Timeout. A tool
    that the predicate runs and that times out on a busy machine counts as a false answer."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except subprocess.TimeoutExpired:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


def read_line(fd, timeout, what):
    """Reads from the pipe fd until a newline arrives (a server announcing its display or its
    address); gives the line without it. RuntimeError("no <what>") when the writer ends or
    timeout seconds pass first. The caller closes fd after: closing it before the newline
    arrives would make the writer's second write fail and the writer quit."""
    text = b""
    deadline = time.monotonic() + timeout
    while not text.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        chunk = os.read(fd, 256) if ready else b""
        if ready and not chunk:
            break  # the writer ended without a whole line
        text += chunk
    if not text.endswith(b"\n"):
        raise RuntimeError(f"no {what}")
    return text.decode().strip()


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_IS_VIEWABLE = 2  # XWindowAttributes.map_state of a window that is mapped and shown
# A window that goes away between two requests answers with an X error; the default handler
# would end this process. Errors are ignored here and the request's result says it failed.
_IGNORE_X_ERROR = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
    lambda _display, _event: 0)


class _Xlib:
    """The few Xlib calls xdotool does not offer, or offers only at a cost that grows with
    every window on the screen: keycodes of keysyms, the NumLock light, and the managed
    windows with their titles."""

    def __init__(self, display_name):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.lib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.lib.XSetErrorHandler(ctypes.cast(_IGNORE_X_ERROR, ctypes.c_void_p))
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        self.lib.XGetWindowAttributes.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XWindowAttributes)]
        self.lib.XFree.argtypes = [ctypes.c_void_p]
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XStringToKeysym.restype = ctypes.c_ulong
        self.lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.lib.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XkbGetNamedIndicator.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p, ctypes.c_void_p,
            ctypes.c_void_p, ctypes.c_void_p]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.lib.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
        self.lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.lib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")

    def keycode(self, keysym_name):
        sym = self.lib.XStringToKeysym(keysym_name.encode())
        code = self.lib.XKeysymToKeycode(self.display, sym) if sym else 0
        if not code:
            raise ValueError(f"no key gives {keysym_name}")
        return int(code)

    def autorepeat_off(self):
        """Turns the keyboard's auto-repeat off for the whole server."""
        self.lib.XAutoRepeatOff(self.display)
        self.lib.XSync(self.display, 0)

    def numlock(self):
        atom = self.lib.XInternAtom(self.display, b"Num Lock", 0)
        state = ctypes.c_int(0)
        if not self.lib.XkbGetNamedIndicator(self.display, atom, None, ctypes.byref(state),
                                             None, None):
            raise RuntimeError("the keyboard has no Num Lock indicator")
        return bool(state.value)

    def _property(self, window, name, kind):
        """The items of a window property (format 8 as bytes, 32 as a list of ints), or None
        when the window has no such property or is gone."""
        atom = self.lib.XInternAtom(self.display, name, 0)
        want = self.lib.XInternAtom(self.display, kind, 0)
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.lib.XGetWindowProperty(
            self.display, window, atom, 0, 1 << 20, 0, want, ctypes.byref(actual),
            ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        try:
            if status != 0 or not data or actual.value != want:
                return None
            if fmt.value == 8:
                return ctypes.string_at(data, count.value)
            return list((ctypes.c_ulong * count.value).from_address(data.value))
        finally:
            if data:
                self.lib.XFree(data)

    def managed_windows(self):
        """The windows the window manager manages (_NET_CLIENT_LIST), in mapping order."""
        root = self.lib.XDefaultRootWindow(self.display)
        return self._property(root, b"_NET_CLIENT_LIST", b"WINDOW") or []

    def title(self, window):
        """The window's title (_NET_WM_NAME, else WM_NAME), or None when it is gone."""
        name = self._property(window, b"_NET_WM_NAME", b"UTF8_STRING")
        if name is None:
            name = self._property(window, b"WM_NAME", b"STRING")
        return None if name is None else name.decode("utf-8", "replace")

    def viewable(self, window):
        attributes = _XWindowAttributes()
        if not self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == _IS_VIEWABLE

    def close(self):
        if self.display:
            self.lib.XCloseDisplay(self.display)
            self.display = None


class XServer:
    """Xvfb on a free display (chosen by the server itself), optionally with openbox."""

    def __init__(self, artifacts, window_manager=True, screen="1024x768x24"):
        self.artifacts = artifacts
        self.window_manager = window_manager
        self.screen = screen
        self.display = None
        self.env = None
        self._xvfb = None
        self._wm = None
        self._xlib = None
        self._clips = []  # xclip processes that serve a text we put on the clipboard
        self._runtime = None
        self._logs = []

    def _open_log(self, name):
        log = open(os.path.join(self.artifacts, name), "a")
        self._logs.append(log)
        return log

    # -- life cycle ---------------------------------------------------------------------

    def start(self):
        os.makedirs(self.artifacts, exist_ok=True)
        read_end, write_end = os.pipe()
        try:
            self._xvfb = spawn(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                env=os.environ.copy(), pass_fds=(write_end,),
                stdout=subprocess.DEVNULL, stderr=self._open_log("xvfb.log"))
            os.close(write_end)
            write_end = None
            # The server writes the number and then a newline.
            try:
                number = read_line(read_end, 15, "display from Xvfb")
            except RuntimeError:
                number = ""
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        if not number.isdigit():
            self.stop()
            raise RuntimeError("Xvfb did not report a display")
        self.display = f":{number}"
        self._runtime = tempfile.mkdtemp(prefix="dralvo-e2e-runtime-")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND", "XDG_SESSION", "DBUS_SESSION"))}
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self._runtime,
                   QT_QPA_PLATFORM="xcb")
        env.pop("XAUTHORITY", None)
        self.env = env
        self._xlib = _Xlib(self.display)
        # xdotool holds each key 30 ms; on a busy machine it may run again only after the
        # server's auto-repeat delay, and the key would type several times.
        self._xlib.autorepeat_off()
        if self.window_manager:
            self._wm = spawn(["openbox", "--sm-disable"], env=env,
                             stdout=subprocess.DEVNULL, stderr=self._open_log("openbox.log"))
            wait_until(self._wm_ready, PATIENCE, "openbox to manage the screen")
        return self

    def stop(self):
        """Ends the clipboard owners, the window manager and the server, with everything they
        started, and returns when all of it is gone (StillRunning if some of it would not)."""
        if self._xlib:
            self._xlib.close()
            self._xlib = None
        clips, self._clips = self._clips, []
        try:
            terminate_each([*clips, self._wm, self._xvfb])
        finally:
            self._wm = self._xvfb = None
            if self._runtime:
                shutil.rmtree(self._runtime, ignore_errors=True)
                self._runtime = None
            for log in self._logs:
                log.close()
            self._logs = []

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    def _wm_ready(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id" in out

    # -- commands -------------------------------------------------------------------------

    def run(self, args, check=True, timeout=10, input=None):
        """Runs a short X client on this display; gives its standard output."""
        done = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout,
                              input=input, text=True)
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr}")
        return done.stdout

    def xdotool(self, *args, check=True):
        return self.run(["xdotool", *args], check=check)

    # -- keyboard -------------------------------------------------------------------------

    def key(self, *names):
        """Presses and releases each key (xdotool names, "shift+8" style) in turn, through
        XTEST to the window that has the focus."""
        self.xdotool("key", "--delay", "30", *names)

    def keycode(self, keysym_name):
        """The keycode of the key that gives keysym_name ("KP_1", "Num_Lock")."""
        return self._xlib.keycode(keysym_name)

    def press_keycodes(self, *codes):
        """Presses raw keycodes without touching any modifier or lock. (xdotool sets NumLock
        by itself for KP_ keysyms; a keycode leaves the pad to the lock's real state.)"""
        for code in codes:
            if code < 10:
                raise ValueError("xdotool reads keycodes below 10 as digit keysyms")
        self.xdotool("key", "--delay", "30", *(str(c) for c in codes))

    # The pad's keys by what they give with NumLock on, and what they give without it. A key
    # is found by the latter: KP_Decimal alone also names another key of some keymaps.
    PAD_KEYS = {"KP_0": "KP_Insert", "KP_1": "KP_End", "KP_2": "KP_Down", "KP_3": "KP_Next",
                "KP_4": "KP_Left", "KP_5": "KP_Begin", "KP_6": "KP_Right", "KP_7": "KP_Home",
                "KP_8": "KP_Up", "KP_9": "KP_Prior", "KP_Decimal": "KP_Delete"}

    def press_pad(self, *names):
        """Presses numeric-pad keys, named by what they give with NumLock on ("KP_1",
        "KP_Decimal"), by keycode: what they give depends on the NumLock state."""
        self.press_keycodes(*(self.keycode(self.PAD_KEYS.get(name, name)) for name in names))

    def numlock(self):
        return self._xlib.numlock()

    def set_numlock(self, on):
        if self.numlock() != on:
            self.press_keycodes(self.keycode("Num_Lock"))
        wait_until(lambda: self.numlock() == on, PATIENCE, f"NumLock {'on' if on else 'off'}")

    def type_text_as_keys(self, text):
        """Types text key by key (letters, punctuation) with xdotool type."""
        self.xdotool("type", "--delay", "30", text)

    # -- clipboard ------------------------------------------------------------------------

    def clipboard(self):
        """The clipboard's text as a program reads it now, or None when nothing offers one."""
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                              capture_output=True, timeout=10)
        if done.returncode != 0:
            return None
        return done.stdout.decode("utf-8")

    def set_clipboard(self, text):
        """Puts text on the clipboard, served by an xclip that runs until another program
        takes the clipboard (or until stop)."""
        self.serve_selection(text, "clipboard")
        wait_until(lambda: self.clipboard() == text, PATIENCE,
                   f"the clipboard to hold {text!r}")

    def serve_selection(self, text, selection):
        """Starts an xclip that offers text as the X selection ("clipboard", "primary") until
        another program takes it or until stop (or drop_clipboard_owners) ends it. Returns at
        once: the caller waits until the selection is served."""
        clip = spawn(["xclip", "-quiet", "-i", "-selection", selection], env=self.env,
                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        clip.stdin.write(text.encode("utf-8"))
        clip.stdin.close()
        clip.stdin = None
        self._clips.append(clip)

    def wait_clipboard(self, expected, timeout=PATIENCE):
        """Waits until the clipboard holds expected; gives what it holds at the end (so a
        test compares and shows the difference)."""
        return self._poll_clipboard(lambda now: now == expected, timeout)

    def wait_clipboard_change(self, old, timeout):
        """Waits until the clipboard holds something other than old; gives what it holds."""
        return self._poll_clipboard(lambda now: now != old, timeout)

    def _poll_clipboard(self, done, timeout):
        deadline = time.monotonic() + timeout
        while True:
            now = self.clipboard()
            if done(now) or time.monotonic() > deadline:
                return now
            time.sleep(0.05)

    def drop_clipboard_owners(self):
        clips, self._clips = self._clips, []
        terminate_each(clips, grace=0.5)

    # -- windows and mouse -----------------------------------------------------------------

    def find_windows(self, caption_regex):
        """Ids of the visible windows whose caption matches caption_regex (ignoring case, as
        xdotool search does), as decimal texts. With a window manager only its managed
        windows are asked, a few requests in all: xdotool search asks every window of the
        screen, a hundred requests and more, which on a busy machine takes seconds."""
        if not self.window_manager:
            out = self.xdotool("search", "--onlyvisible", "--name", caption_regex, check=False)
            return [line for line in out.split() if line.isdigit()]
        pattern = re.compile(caption_regex, re.IGNORECASE)
        return [str(window) for window in self._xlib.managed_windows()
                if pattern.search(self._xlib.title(window) or "") is not None
                and self._xlib.viewable(window)]

    def wait_window(self, caption_regex, timeout=PATIENCE):
        """Waits for a visible window with that caption; gives its id."""
        return wait_until(lambda: (self.find_windows(caption_regex) or [None])[0], timeout,
                          f"a window named {caption_regex!r}")

    def wait_no_window(self, caption_regex, timeout=PATIENCE):
        wait_until(lambda: not self.find_windows(caption_regex), timeout,
                   f"no window named {caption_regex!r}")

    def active_window(self):
        return self.xdotool("getactivewindow", check=False).strip()

    def activate(self, window):
        self.xdotool("windowactivate", "--sync", window, check=False)
        self.xdotool("windowfocus", "--sync", window, check=False)

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) of window's client area."""
        self.xdotool("mousemove", "--window", window, str(x), str(y), "click", str(button))

    def window_geometry(self, window):
        """(x, y, width, height) of window's client area on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def screen_size(self):
        """(width, height) of the screen."""
        width, height = self.screen.split("x")[:2]
        return int(width), int(height)

    def screenshot(self, name):
        """Saves the whole screen as <artifacts>/<name>.png; gives the path."""
        path = os.path.join(self.artifacts, f"{name}.png")
        self.run(["import", "-window", "root", path], check=False, timeout=20)
        return path


class Calculator:
    """The real program on an XServer, started under a locale (LC_ALL)."""

    def __init__(self, xserver, binary=None, locale="pl_PL.UTF-8"):
        self.x = xserver
        self.binary = binary or os.environ.get("DRALVO_CALC", "dralvo-calc")
        self.locale = locale
        self.proc = None
        self.window = None
        self._log = None

    def start(self):
        env = dict(self.x.env, LC_ALL=self.locale, LANG=self.locale)
        self._log = open(os.path.join(self.x.artifacts, "dralvo-calc.log"), "a")
        self.proc = spawn([self.binary], env=env, stdout=self._log, stderr=self._log)
        self.window = self.x.wait_window(f"^{MAIN_CAPTION}$")
        self.x.activate(self.window)
        wait_until(lambda: self.x.active_window() == self.window, PATIENCE,
                   "the main window's focus")
        return self

    def stop(self):
        """Ends the program and everything it started (such as the dbus-launch of a session
        without a bus), and returns when all of it is gone."""
        proc, self.proc = self.proc, None
        try:
            terminate(proc)
        finally:
            if self._log:
                self._log.close()
                self._log = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def cpu_seconds(self):
        """The processor time (user and system) the program has used so far, in seconds,
        from /proc/<pid>/stat."""
        with open(f"/proc/{self.proc.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def memory_kib(self):
        """The program's resident memory now and at its peak (VmRSS, VmHWM) in KiB, from
        /proc/<pid>/status."""
        values = {}
        with open(f"/proc/{self.proc.pid}/status") as status:
            for line in status:
                key, _, value = line.partition(":")
                values[key] = value.split()[0] if value.split() else ""
        return int(values["VmRSS"]), int(values["VmHWM"])

    def focus_entry(self):
        """Clicks into the entry field, which then has the keyboard focus."""
        self.x.click(self.window, *ENTRY_FIELD)

    def focus_list(self, which="source"):
        self.x.click(self.window, *(SOURCE_LIST if which == "source" else TARGET_LIST))

    def field_text(self, sentinel="\u2400nothing copied", empty_after=10):
        """The text of the focused field (entry or unit list) by select-all and copy. An empty
        field copies nothing: the sentinel put on the clipboard before then stays, and "" is
        given once empty_after seconds have passed without a copy. (So reading an empty field
        takes that long; a shorter wait would read a slow copy on a busy machine as empty.)"""
        self.x.set_clipboard(sentinel)
        self.x.key("ctrl+a", "ctrl+c")
        got = self.x.wait_clipboard_change(sentinel, timeout=empty_after)
        return "" if got == sentinel else got

    def entry_text(self):
        """The entry text (focuses the entry field)."""
        self.focus_entry()
        return self.field_text()


class CalculatorTestCase(unittest.TestCase):
    """One X server (with openbox) per test class, a fresh program per test. A failing test
    leaves a screenshot named after it in the artifacts folder."""

    locale = "pl_PL.UTF-8"
    window_manager = True

    @classmethod
    def setUpClass(cls):
        cls.artifacts = os.environ.get("DRALVO_E2E_ARTIFACTS",
                                       os.path.join(tempfile.gettempdir(), "dralvo-e2e"))
        cls.x = XServer(cls.artifacts, window_manager=cls.window_manager).start()

    @classmethod
    def tearDownClass(cls):
        cls.x.stop()

    def setUp(self):
        self.calc = Calculator(self.x, locale=self.locale)
        self.addCleanup(self._finish)
        self.calc.start()

    def _finish(self):
        if self._failed():
            print(f"\nscreenshot: {self.x.screenshot(self.id())}", file=sys.stderr)
        try:
            self.calc.stop()
        finally:
            self.x.drop_clipboard_owners()

    def _failed(self):
        # The failures recorded so far for this test or one of its subtests. (The outcome's
        # own success flag reads true again while the cleanups run.)
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result is None:
            return False
        return any(getattr(test, "test_case", test) is self
                   for test, _ in result.failures + result.errors)

    # -- assertions in the user's terms ------------------------------------------------------

    def assertClipboardBecomes(self, expected, msg=None):
        self.assertEqual(self.x.wait_clipboard(expected), expected, msg)

    def assertEntry(self, expected, msg=None):
        self.assertEqual(self.calc.entry_text(), expected, msg)


def missing_requirements():
    """What this machine lacks for the end-to-end tests, as a list of texts."""
    missing = [f"the program {tool}" for tool in TOOLS if shutil.which(tool) is None]
    calc = os.environ.get("DRALVO_CALC")
    if not calc or not os.access(calc, os.X_OK):
        missing.append("DRALVO_CALC (the path of the built dralvo-calc)")
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "pl_PL.utf8" not in locales:
        missing.append("the pl_PL.UTF-8 locale")
    return missing


def main(time_limit=840, also_missing=()):
    """Runs the calling module's tests; skips (exit code 77) when something is missing, be it
    of the harness's own needs or among also_missing (the module's, as texts), and fails every
    test still running after time_limit seconds. Under CI=true, where scripts/test has
    installed everything, a missing requirement fails the run instead of skipping it."""
    missing = missing_requirements() + list(also_missing)
    if missing:
        text = "missing: " + "; ".join(missing) + " (scripts/test installs them)"
        if os.environ.get("CI") == "true":
            print("failed, " + text)
            sys.exit(1)
        print("skipped, " + text)
        sys.exit(SKIP)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, _on_signal)

    def _overtime(*_):
        raise Timeout(f"the suite ran longer than {time_limit} s")

    signal.signal(signal.SIGALRM, _overtime)
    signal.alarm(time_limit)
    unittest.main(module="__main__", verbosity=2)
