"""A private X server for the end-to-end tests: Xvfb on a free display, optionally openbox on
it; keys through XTEST (xdotool), the clipboard through xclip, windows by their captions.

    with XServer(artifacts) as x:
        x.key("1", "F1")                         # xdotool key names, to the focused window
        assert x.wait_clipboard("1,01325") == "1,01325"
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import tempfile
import time

from process import Logs, PATIENCE, read_line, spawn, terminate_each, wait_until

TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "import")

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


class _XFixesSelectionNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("subtype", ctypes.c_int),
                ("owner", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("timestamp", ctypes.c_ulong), ("selection_timestamp", ctypes.c_ulong)]


_XEVENT_SIZE = 24 * ctypes.sizeof(ctypes.c_long)  # sizeof(XEvent)
_SET_SELECTION_OWNER_NOTIFY_MASK = 1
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
        self.lib.XQueryTree.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
            ctypes.POINTER(ctypes.c_uint)]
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
        self.lib.XPending.argtypes = [ctypes.c_void_p]
        self.lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.fixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
        self.fixes.XFixesQueryExtension.argtypes = [
            ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        self.fixes.XFixesSelectSelectionInput.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        self.display = self.lib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")
        self._fixes_event = None  # the XFixes selection event's type, once watched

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

    def _attributes(self, window):
        attributes = _XWindowAttributes()
        if not self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return attributes

    def viewable(self, window):
        attributes = self._attributes(window)
        return attributes is not None and attributes.map_state == _IS_VIEWABLE

    def popups(self):
        """The shown windows that no window manager manages (override-redirect: menus,
        tooltips), tooltips left out, in stacking order."""
        root = self.lib.XDefaultRootWindow(self.display)
        parent, top = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.display, root, ctypes.byref(top), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return []
        try:
            windows = [children[i] for i in range(count.value)]
        finally:
            if children:
                self.lib.XFree(children)
        tooltip = self.lib.XInternAtom(self.display, b"_NET_WM_WINDOW_TYPE_TOOLTIP", 0)
        shown = []
        for window in windows:
            attributes = self._attributes(window)
            if (attributes is not None and attributes.override_redirect
                    and attributes.map_state == _IS_VIEWABLE
                    and tooltip not in (self._property(window, b"_NET_WM_WINDOW_TYPE", b"ATOM")
                                        or [])):
                shown.append(window)
        return shown

    def clipboard_owners_set(self):
        """How many times a program has taken the clipboard (set its owner, the owner it
        already had too) since the last call; the first call starts the count."""
        clipboard = self.lib.XInternAtom(self.display, b"CLIPBOARD", 0)
        if self._fixes_event is None:
            base, error = ctypes.c_int(), ctypes.c_int()
            if not self.fixes.XFixesQueryExtension(self.display, ctypes.byref(base),
                                                   ctypes.byref(error)):
                raise RuntimeError("the X server has no XFixes")
            self._fixes_event = base.value  # XFixesSelectionNotify is its first event
            self.fixes.XFixesSelectSelectionInput(
                self.display, self.lib.XDefaultRootWindow(self.display), clipboard,
                _SET_SELECTION_OWNER_NOTIFY_MASK)
        self.lib.XSync(self.display, 0)
        event = ctypes.create_string_buffer(_XEVENT_SIZE)
        count = 0
        while self.lib.XPending(self.display):
            self.lib.XNextEvent(self.display, event)
            notify = _XFixesSelectionNotifyEvent.from_buffer(event)
            if notify.type == self._fixes_event and notify.selection == clipboard:
                count += 1
        return count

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
        self._logs = Logs(artifacts)

    # -- life cycle ---------------------------------------------------------------------

    def start(self):
        os.makedirs(self.artifacts, exist_ok=True)
        read_end, write_end = os.pipe()
        try:
            self._xvfb = spawn(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                env=os.environ.copy(), pass_fds=(write_end,),
                stdout=subprocess.DEVNULL, stderr=self._logs.open("xvfb.log"))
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
                             stdout=subprocess.DEVNULL, stderr=self._logs.open("openbox.log"))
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
            self._logs.close()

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

    def watch_clipboard(self):
        """Starts watching for a program to take the clipboard (wait_clipboard_taken). Unlike
        a text put there to see it change, this leaves the clipboard to its owner, from which
        a program may still be fetching a paste."""
        self._xlib.clipboard_owners_set()

    def wait_clipboard_taken(self, timeout):
        """Whether a program has taken the clipboard since watch_clipboard(), the one that
        already held it included, within timeout seconds."""
        deadline = time.monotonic() + timeout
        while not self._xlib.clipboard_owners_set():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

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

    def popups(self):
        """Ids of the shown menus and other windows no window manager manages (tooltips left
        out), as decimal texts."""
        return [str(window) for window in self._xlib.popups()]

    def wait_popup(self, before, what, timeout=PATIENCE):
        """Waits until a popup (a menu) shows that is not among before (popups() taken
        earlier); gives its id."""
        return wait_until(lambda: next((w for w in self.popups() if w not in before), None),
                          timeout, what)

    def wait_popup_gone(self, popup, what, timeout=PATIENCE):
        wait_until(lambda: popup not in self.popups(), timeout, what)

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

