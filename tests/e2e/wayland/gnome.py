"""A private headless GNOME for the end-to-end tests: gnome-shell as a Wayland compositor with
one virtual monitor and XWayland, under a session bus of its own (which also stands in for the
system bus, without which the shell stops at start), as an ordinary user. A small extension
of the test's own puts the shell in unsafe mode, so that its Eval and Screenshot methods
answer: the tests read the windows as the shell sees them (client type, frame, focus,
stacking) and type and click with the shell's own virtual keyboard and pointer. The program's
X11 clipboard is read with xclip on the shell's XWayland."""

import ast
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402
from compositor import Compositor  # noqa: E402

TOOLS = ("gnome-shell", "dbus-run-session", "gdbus", "Xwayland", "xclip", "xmessage")

WIDTH, HEIGHT = 1280, 800
EXTENSION = "unsafe-mode@tests.dralvo.example"

# The shell's unsafe mode, which its Eval and Screenshot D-Bus methods ask for.
EXTENSION_JS = """\
class Extension {
  enable() { global.context.unsafe_mode = true; }
  disable() { global.context.unsafe_mode = false; }
}
function init() { return new Extension(); }
"""

# The session's settings from a key file: the extension on, no welcome tour.
SETTINGS = f"""\
[org/gnome/shell]
enabled-extensions=['{EXTENSION}']
welcome-dialog-last-shown-version='999'
"""

# Runs inside dbus-run-session: the session bus serves as the system bus too, and its address
# is left where the tests find it.
SESSION = """\
export DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
printf '%s\\n' "$DBUS_SESSION_BUS_ADDRESS" > "$XDG_RUNTIME_DIR/bus-address.new"
mv "$XDG_RUNTIME_DIR/bus-address.new" "$XDG_RUNTIME_DIR/bus-address"
exec gnome-shell --headless --wayland --virtual-monitor {size}
"""

# The windows the shell manages, as JSON: Meta.WindowClientType is 0 for Wayland, 1 for X11.
WINDOWS_JS = """\
JSON.stringify(global.display.sort_windows_by_stacking(global.display.list_all_windows())
  .filter(w => w.get_window_type() !== imports.gi.Meta.WindowType.OVERRIDE_OTHER &&
               w.title !== 'gnome-shell')
  .map(w => {
    const f = w.get_frame_rect(), b = w.get_buffer_rect();
    return {title: w.title, x11: w.get_client_type() === 1, decorated: w.decorated,
            focused: w.has_focus(), above: w.is_above(), wm_class: w.get_wm_class(),
            frame: [f.x, f.y, f.width, f.height], buffer: [b.x, b.y, b.width, b.height]};
  }))
"""


def missing_requirements():
    return [f"the program {tool}" for tool in TOOLS if shutil.which(tool) is None]


class Gnome(Compositor):
    def __init__(self, artifacts):
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        self.runtime = None
        self.as_user = []
        self.proc = None
        self.bus = None
        self.env = None
        self._logs = []

    def _log(self, name):
        log = open(os.path.join(self.artifacts, name), "a")
        self._logs.append(log)
        return log

    def start(self):
        self.runtime = tempfile.mkdtemp(prefix="dralvo-gnome-")
        home = os.path.join(self.runtime, "home")
        extension = os.path.join(home, ".local/share/gnome-shell/extensions", EXTENSION)
        settings = os.path.join(home, ".config/glib-2.0/settings")
        os.makedirs(extension)
        os.makedirs(settings)
        with open(os.path.join(extension, "metadata.json"), "w") as out:
            json.dump({"uuid": EXTENSION, "name": "Unsafe mode for the tests",
                       "description": "Lets the tests use Eval and Screenshot",
                       "shell-version": ["43"]}, out)
        with open(os.path.join(extension, "extension.js"), "w") as out:
            out.write(EXTENSION_JS)
        with open(os.path.join(settings, "keyfile"), "w") as out:
            out.write(SETTINGS)
        session = os.path.join(self.runtime, "session.sh")
        with open(session, "w") as out:
            out.write(SESSION.format(size=f"{WIDTH}x{HEIGHT}"))
        prefix = []
        if os.geteuid() == 0:
            # The shell runs as nobody; XWayland puts its socket in /tmp/.X11-unix, which only
            # root may create.
            user = pwd.getpwnam("nobody")
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
            for folder, _, files in os.walk(self.runtime):
                for path in [folder] + [os.path.join(folder, f) for f in files]:
                    os.chown(path, user.pw_uid, user.pw_gid)
            prefix = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                      "--clear-groups"]
        # Programs of the session run as its user: XWayland lets no other user connect.
        self.as_user = prefix
        os.chmod(self.runtime, 0o700)
        env = {"PATH": os.environ.get("PATH", os.defpath), "HOME": home,
               "XDG_RUNTIME_DIR": self.runtime, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_DATA_HOME": os.path.join(home, ".local/share"),
               "GSETTINGS_BACKEND": "keyfile", "XDG_CURRENT_DESKTOP": "GNOME",
               "XDG_SESSION_TYPE": "wayland", "NO_AT_BRIDGE": "1"}
        self.proc = harness.spawn(prefix + ["dbus-run-session", "--", "sh", session], env=env,
                                  stdout=self._log("gnome-shell.log"),
                                  stderr=subprocess.STDOUT)
        address = os.path.join(self.runtime, "bus-address")
        harness.wait_until(lambda: os.path.exists(address), harness.PATIENCE,
                           "the session bus")
        with open(address) as bus:
            self.bus = bus.read().strip()
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=self.bus)
        harness.wait_until(lambda: self._answers(), 60, "gnome-shell's unsafe mode")
        # The shell starts in the overview once its start-up animation is over: the desktop
        # as a user sees it after that.
        harness.wait_until(lambda: self.eval("!Main.layoutManager._startingUp && "
                                             "!Main.overview.animationInProgress"),
                           harness.PATIENCE, "the end of gnome-shell's start")
        self.eval("Main.overview.hide()")
        harness.wait_until(lambda: self.eval("!Main.overview.visible"), harness.PATIENCE,
                           "the overview to close")
        # The shell's own XWayland: its display and the key to it.
        display = self.eval("GLib.getenv('DISPLAY')")
        xauthority = self.eval("GLib.getenv('XAUTHORITY')")
        socket = self.eval("GLib.getenv('WAYLAND_DISPLAY')") or "wayland-0"
        self.env.update(DISPLAY=display, XAUTHORITY=xauthority, WAYLAND_DISPLAY=socket)
        # The shell's own virtual keyboard and pointer; they take input once they have joined
        # the seat (which happens a moment later, in the shell's input thread).
        self.eval("const {Clutter} = imports.gi;"
                  "const seat = Clutter.get_default_backend().get_default_seat();"
                  "global._dralvoKeys = seat.create_virtual_device("
                  "  Clutter.InputDeviceType.KEYBOARD_DEVICE);"
                  "global._dralvoPointer = seat.create_virtual_device("
                  "  Clutter.InputDeviceType.POINTER_DEVICE);")
        harness.wait_until(
            lambda: self.eval("imports.gi.Clutter.get_default_backend().get_default_seat()"
                              ".list_devices().filter(d => d.get_device_node() === null &&"
                              "  d.get_device_name().startsWith('Virtual')).length") == 2,
            harness.PATIENCE, "the virtual keyboard and pointer")
        return self

    def stop(self):
        procs = [p for p in (self.proc,) if p is not None]
        self.proc = None
        try:
            harness.terminate_each(procs)
        finally:
            for log in self._logs:
                log.close()
            self._logs = []
            if self.runtime:
                shutil.rmtree(self.runtime, ignore_errors=True)

    # -- the shell ------------------------------------------------------------------------

    def _gdbus(self, *args):
        return subprocess.run(self.as_user + ["gdbus", "call", "--session", *args],
                              env=self.env, capture_output=True, text=True, timeout=10)

    def _answers(self):
        done = self._gdbus("--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                           "--method", "org.gnome.Shell.Eval", "global.context.unsafe_mode")
        return done.returncode == 0 and done.stdout.strip() == "(true, 'true')"

    def eval(self, script):
        """Runs JavaScript in the shell; gives its value (a string, or what JSON gives)."""
        done = self._gdbus("--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                           "--method", "org.gnome.Shell.Eval", script)
        if done.returncode != 0:
            raise AssertionError(f"Eval: {done.stderr.strip()}")
        # GVariant's text: (true, 'value'), its string quoted as Python quotes it.
        text = done.stdout.strip().replace("(true,", "(True,", 1).replace("(false,", "(False,", 1)
        ok, value = ast.literal_eval(text)
        if not ok:
            raise AssertionError(f"Eval {script!r}: {value}")
        return json.loads(value) if value else None

    def windows(self):
        """The windows the shell manages, bottom to top."""
        return json.loads(self.eval(WINDOWS_JS))

    def focused(self, title):
        return (self.window(title) or {}).get("focused", False)

    def activate(self, title):
        self.eval("global.display.list_all_windows()"
                  f".find(w => w.title === {json.dumps(title)})"
                  ".activate(global.get_current_time())")

    # -- input ----------------------------------------------------------------------------

    def keys(self, *codes):
        """Presses and releases keys by the kernel's key code (the xkb keycode - 8)."""
        self.eval("const {Clutter, GLib} = imports.gi;"
                  f"for (const code of {json.dumps(list(codes))}) {{"
                  "  for (const state of [Clutter.KeyState.PRESSED, Clutter.KeyState.RELEASED])"
                  "    global._dralvoKeys.notify_key(GLib.get_monotonic_time(), code, state);"
                  "}")

    def num_lock(self):
        return self.eval("imports.gi.Clutter.get_default_backend().get_default_seat()"
                         ".get_keymap().get_num_lock_state()") is True

    def click(self, x, y):
        self.eval("const {Clutter, GLib} = imports.gi;"
                  "const p = global._dralvoPointer;"
                  f"p.notify_absolute_motion(GLib.get_monotonic_time(), {x}, {y});"
                  "for (const state of [Clutter.ButtonState.PRESSED, Clutter.ButtonState.RELEASED])"
                  "  p.notify_button(GLib.get_monotonic_time(), Clutter.BUTTON_PRIMARY, state);")

    # -- XWayland -------------------------------------------------------------------------

    def clipboard(self):
        done = subprocess.run(self.as_user + ["xclip", "-o", "-selection", "clipboard"],
                              env=self.env, capture_output=True, text=True, timeout=10)
        return done.stdout if done.returncode == 0 else None

    def screenshot(self, name):
        """The whole screen as the shell draws it, title bars and shadows included."""
        path = os.path.join(self.runtime, "shot.png")
        self._gdbus("--dest", "org.gnome.Shell.Screenshot", "--object-path",
                    "/org/gnome/Shell/Screenshot", "--method",
                    "org.gnome.Shell.Screenshot.Screenshot", "false", "false", path)
        target = os.path.join(self.artifacts, name + ".png")
        if os.path.exists(path):
            shutil.copyfile(path, target)
        return target
