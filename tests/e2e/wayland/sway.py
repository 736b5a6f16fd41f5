"""A private headless sway for the end-to-end tests: the compositor (as an ordinary user, since
sway refuses root), its XWayland, a virtual keyboard and pointer (dralvo-wl-input) and the
clipboard (wl-paste, wl-copy). Its processes are started and ended by ../process.py."""

import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import process  # noqa: E402
from compositor import Compositor  # noqa: E402

NUMLOCK = 77  # its xkb keycode

TOOLS = ("sway", "swaymsg", "Xwayland", "wl-paste", "wl-copy", "grim", "dbus-run-session")

# The test compositor: one output, no bar, XWayland at hand, and a window that asks for the
# activation gets it (sway's default only marks it urgent). It leaves its session bus's address
# and then its X11 display where the tests find them.
CONFIG = """\
output * resolution 1280x720 position 0 0
xwayland enable
focus_on_window_activation focus
exec sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" > "$XDG_RUNTIME_DIR/bus-address" && \
  echo "$DISPLAY" > "$XDG_RUNTIME_DIR/x11-display.new" && \
  mv "$XDG_RUNTIME_DIR/x11-display.new" "$XDG_RUNTIME_DIR/x11-display"'
"""


def missing_requirements():
    missing = [f"the program {tool}" for tool in TOOLS if shutil.which(tool) is None]
    wl_input = os.environ.get("DRALVO_WL_INPUT")
    if not wl_input or not os.access(wl_input, os.X_OK):
        missing.append("DRALVO_WL_INPUT (the built dralvo-wl-input: libwayland-dev, "
                       "libxkbcommon-dev)")
    if not os.path.isdir("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms") or not any(
            name.startswith("libqwayland") for name in
            os.listdir("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms")):
        missing.append("Qt's Wayland plugin (qt6-wayland)")
    return missing


class Sway(Compositor):
    TITLE = "name"

    def __init__(self, artifacts):
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        self.runtime = None
        self.as_user = []
        self.proc = None
        self.input = None
        self.numlock = False  # the lock as the virtual keyboard's keys left it
        self.env = None
        self._logs = process.Logs(artifacts)

    def start(self):
        self.runtime = tempfile.mkdtemp(prefix="dralvo-sway-")
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as out:
            out.write(CONFIG)
        prefix = []
        if os.geteuid() == 0:
            # sway runs as nobody; XWayland puts its socket in /tmp/.X11-unix, which only
            # root may create.
            user = pwd.getpwnam("nobody")
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
            for path in (self.runtime, config):
                os.chown(path, user.pw_uid, user.pw_gid)
            prefix = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                      "--clear-groups"]
        # Programs of the session run as its user: XWayland lets no other user connect.
        self.as_user = prefix
        os.chmod(self.runtime, 0o700)
        env = {"PATH": os.environ.get("PATH", os.defpath), "HOME": self.runtime,
               "XDG_RUNTIME_DIR": self.runtime, "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        # A session bus of its own, as a desktop session has: a program that finds none has
        # dbus-launch start one over X11, which here ends the bus it started, waits 3 s for it
        # to go and hands the program its address; the window came 3 s late at every start.
        self.proc = process.spawn(prefix + ["dbus-run-session", "--", "sway", "-c", config],
                                  env=env, stdout=self._logs.open("sway.log"),
                                  stderr=subprocess.STDOUT)

        def ready():
            names = os.listdir(self.runtime)
            sockets = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            return sockets and ipc and "x11-display" in names and (sockets[0], ipc[0])

        socket, ipc = process.wait_until(ready, process.PATIENCE, "sway's sockets")
        with open(os.path.join(self.runtime, "x11-display")) as display:
            x11 = display.read().strip()
        with open(os.path.join(self.runtime, "bus-address")) as bus:
            address = bus.read().strip()
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=socket,
                        SWAYSOCK=os.path.join(self.runtime, ipc), DISPLAY=x11,
                        XDG_SESSION_TYPE="wayland", DBUS_SESSION_BUS_ADDRESS=address)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.input = process.spawn([os.environ["DRALVO_WL_INPUT"]], env=self.env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=self._logs.open("wl-input.log"), text=True)
        return self

    def stop(self):
        procs = [p for p in (self.input, self.proc) if p is not None]
        self.input = self.proc = None
        try:
            process.terminate_each(procs)
        finally:
            self._logs.close()
            if self.runtime:
                shutil.rmtree(self.runtime, ignore_errors=True)

    # -- input --------------------------------------------------------------------------------

    def send(self, command):
        """One command to dralvo-wl-input; returns once the compositor has it."""
        self.input.stdin.write(command + "\n")
        self.input.stdin.flush()
        answer = self.input.stdout.readline().strip()
        if answer != "ok":
            raise AssertionError(f"dralvo-wl-input {command!r}: {answer or 'no answer'}")

    def layout(self, name):
        self.send(f"layout {name}")

    def keys(self, *codes):
        """Presses and releases keys by xkb keycode, each in turn."""
        self.send("key " + " ".join(str(c) for c in codes))
        self.numlock ^= codes.count(NUMLOCK) % 2 == 1

    def set_numlock(self, on):
        if self.numlock != on:
            self.keys(NUMLOCK)

    def chord(self, held, code):
        """Presses code while holding held (Shift 50, Ctrl 37)."""
        self.send(f"down {held}")
        self.keys(code)
        self.send(f"up {held}")

    def click(self, x, y):
        self.send(f"click {x} {y} 1280 720")

    # -- compositor -----------------------------------------------------------------------

    def swaymsg(self, *args):
        out = subprocess.run(["swaymsg", *args], env=self.env, capture_output=True,
                             text=True, timeout=10)
        return json.loads(out.stdout) if out.stdout.strip().startswith(("[", "{")) else out

    def windows(self):
        """The windows sway manages, bottom to top within each workspace layer."""
        found = []

        def walk(node):
            if node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.swaymsg("-t", "get_tree"))
        return found

    # -- clipboard ------------------------------------------------------------------------

    def clipboard(self):
        done = subprocess.run(["wl-paste", "-n"], env=self.env, capture_output=True,
                              text=True, timeout=10)
        return done.stdout if done.returncode == 0 else None

    def set_clipboard(self, text):
        subprocess.run(["wl-copy", text], env=self.env, check=True, timeout=10,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def screenshot(self, name):
        path = os.path.join(self.artifacts, name + ".png")
        subprocess.run(["grim", path], env=self.env, timeout=10, check=False)
        return path
