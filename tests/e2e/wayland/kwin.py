"""A private KWin (Plasma's compositor, kwin_wayland 5.27) for the end-to-end tests, nested in a
private Xvfb: the compositor draws its output into one X11 window there, takes its keys and
clicks from that server (xdotool types and clicks into it), and answers scripts over its
session bus (the windows as KWin sees them: caption, frame, title bar, stacking, activity).
The Wayland clipboard is read with wl-paste. KWin runs as an ordinary user, from a copy of its
binary: Debian's carries a file capability (cap_sys_resource) that a container may refuse."""

import itertools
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

TOOLS = ("kwin_wayland", "dbus-run-session", "gdbus", "wl-paste", "wl-copy")

WIDTH, HEIGHT = 1200, 760

# Runs inside dbus-run-session; leaves the bus's address where the tests find it.
SESSION = """\
printf '%s\\n' "$DBUS_SESSION_BUS_ADDRESS" > "$XDG_RUNTIME_DIR/bus-address.new"
mv "$XDG_RUNTIME_DIR/bus-address.new" "$XDG_RUNTIME_DIR/bus-address"
exec "$XDG_RUNTIME_DIR/kwin_wayland" --x11-display "$DISPLAY" --socket wayland-kwin \\
  --width {width} --height {height} --no-lockscreen --no-global-shortcuts
"""

# Prints every window KWin manages, bottom to top, each on a line of its own in KWin's log.
LIST_JS = """\
const windows = workspace.clientList();
for (let i = 0; i < windows.length; ++i) {{
  const w = windows[i];
  print("{tag} " + JSON.stringify({{
    title: w.caption, resource_class: w.resourceClass, no_border: w.noBorder,
    above: w.keepAbove, active: w.active, stacking: w.stackingOrder,
    frame: [w.x, w.y, w.width, w.height]}}));
}}
print("{tag} end");
"""


def missing_requirements():
    return [f"the program {tool}" for tool in TOOLS if shutil.which(tool) is None]


class KWin(Compositor):
    def __init__(self, artifacts):
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        self.x = None
        self.runtime = None
        self.as_user = []
        self.proc = None
        self.env = None
        self._bus_env = None
        self._log_path = os.path.join(artifacts, "kwin.log")
        self._logs = []
        self._scripts = itertools.count()

    def start(self):
        self.x = harness.XServer(self.artifacts, window_manager=False,
                                 screen=f"{WIDTH}x{HEIGHT}x24").start()
        self.runtime = tempfile.mkdtemp(prefix="dralvo-kwin-")
        binary = os.path.join(self.runtime, "kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland"), binary)  # without the file capability
        os.chmod(binary, 0o755)
        session = os.path.join(self.runtime, "session.sh")
        with open(session, "w") as out:
            out.write(SESSION.format(width=WIDTH, height=HEIGHT))
        home = os.path.join(self.runtime, "home")
        os.makedirs(home)
        prefix = []
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
            for folder, _, files in os.walk(self.runtime):
                for path in [folder] + [os.path.join(folder, f) for f in files]:
                    os.chown(path, user.pw_uid, user.pw_gid)
            prefix = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                      "--clear-groups"]
        self.as_user = prefix
        os.chmod(self.runtime, 0o700)
        env = {"PATH": os.environ.get("PATH", os.defpath), "HOME": home,
               "XDG_RUNTIME_DIR": self.runtime, "DISPLAY": self.x.display,
               "XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_TYPE": "wayland",
               "KDE_FULL_SESSION": "true", "QT_LOGGING_RULES": "kwin_scripting=true"}
        log = open(self._log_path, "a")
        self._logs.append(log)
        self.proc = harness.spawn(prefix + ["dbus-run-session", "--", "sh", session], env=env,
                                  stdout=log, stderr=subprocess.STDOUT)
        address = os.path.join(self.runtime, "bus-address")
        harness.wait_until(lambda: os.path.exists(address), harness.PATIENCE,
                           "the session bus")
        with open(address) as bus:
            self._bus_env = dict(PATH=env["PATH"], DBUS_SESSION_BUS_ADDRESS=bus.read().strip())
        # KWin takes its bus name before it offers its scripting there: a ping, which the bus
        # library answers for any name and path, says nothing about the latter.
        harness.wait_until(
            lambda: os.path.exists(os.path.join(self.runtime, "wayland-kwin")) and
            self._scripting("isScriptLoaded", "dralvo-none").returncode == 0,
            60, "KWin's socket and its scripting on the bus")
        # The program's session: KWin's Wayland socket only (no XWayland).
        self.env = {k: v for k, v in env.items() if k not in ("DISPLAY", "QT_LOGGING_RULES")}
        self.env["WAYLAND_DISPLAY"] = "wayland-kwin"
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
            if self.x:
                self.x.stop()
                self.x = None
            if self.runtime:
                shutil.rmtree(self.runtime, ignore_errors=True)

    # -- the compositor -------------------------------------------------------------------

    def _gdbus(self, *args):
        return subprocess.run(self.as_user + ["env", *(f"{k}={v}" for k, v in
                                                     self._bus_env.items()),
                                              "gdbus", "call", "--session", *args],
                              capture_output=True, text=True, timeout=10)

    def _scripting(self, method, *args):
        return self._gdbus("--dest", "org.kde.KWin", "--object-path", "/Scripting", "--method",
                           f"org.kde.kwin.Scripting.{method}", *args)

    def _must(self, method, *args):
        done = self._scripting(method, *args)
        if done.returncode != 0:
            raise AssertionError(f"KWin's {method}: {done.stderr.strip()}")
        return done.stdout.strip()

    def windows(self):
        """The windows KWin manages, bottom to top."""
        number = next(self._scripts)
        tag = f"dralvo-windows-{os.getpid()}-{number}"
        path = os.path.join(self.runtime, f"{tag}.js")
        with open(path, "w") as out:
            out.write(LIST_JS.format(tag=tag))
        os.chmod(path, 0o644)
        # The script's id, or -1 when it could not be loaded: only a loaded script prints.
        loaded = self._must("loadScript", path, tag)
        if loaded.startswith("(-"):
            raise AssertionError(f"KWin did not load {path}: {loaded}")
        self._must("start")

        def printed():
            with open(self._log_path, errors="replace") as log:
                lines = [line.split(tag + " ", 1)[1].strip() for line in log if tag in line]
            return lines if lines and lines[-1] == "end" else None

        lines = harness.wait_until(printed, harness.PATIENCE, "KWin's list of windows")
        self._scripting("unloadScript", tag)
        found = [json.loads(line) for line in lines[:-1]]
        return sorted(found, key=lambda w: w["stacking"])

    def active(self, title):
        return (self.window(title) or {}).get("active", False)

    # -- input, through the X server KWin is nested in --------------------------------------

    def keys(self, *names):
        self.x.run(["xdotool", "key", "--delay", "40", *names])

    def click(self, x, y):
        self.x.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    # -- clipboard ------------------------------------------------------------------------

    def clipboard(self):
        done = subprocess.run(self.as_user + ["env", *(f"{k}={v}" for k, v in self.env.items()),
                                              "wl-paste", "-n"],
                              capture_output=True, text=True, timeout=10)
        return done.stdout if done.returncode == 0 else None

    def screenshot(self, name):
        path = os.path.join(self.artifacts, name + ".png")
        self.x.run(["import", "-window", "root", path], check=False)
        return path
