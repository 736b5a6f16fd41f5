"""The end-to-end harness (tests/e2e/harness.py) driving the Windows program under Wine.

    import wine                 # finds harness.py and patches it for Wine
    class T(wine.WineTestCase): ...

Each X server gets a Wine server of its own: Wine's desktop process (which also serves the
clipboard to X) talks to the display it started on, so the prefix's server is ended whenever
an X server starts or stops. WINEPREFIX comes from the environment (scripts/windows makes one per run).
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import harness  # noqa: E402
import wm  # noqa: E402

# Wine in an address space laid out without randomisation: Wine maps a page of its own at a
# fixed address as a process starts, and now and then a randomised layout already holds
# something there; the program then ends before it runs ("failed to map the shared user data").
WINE = ([shutil.which("setarch"), "-R"] if shutil.which("setarch") else []) + [
    os.environ.get("DRALVO_WINE") or shutil.which("wine") or "wine"]
WINESERVER = shutil.which("wineserver") or "wineserver"
WINDOW_QUERY = os.environ.get("DRALVO_WINDOW_QUERY")  # window_query.exe, built with the tests
# Wine's first start on a new server loads its desktop process: minutes on a busy machine.
START_TIMEOUT = 240


def wine_env(env):
    """env with Wine's quiet settings and no Linux Qt settings."""
    env = {k: v for k, v in env.items() if not k.startswith("QT_")}
    env.setdefault("WINEDEBUG", "-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    return env


def end_wineserver(env=None):
    """Ends every Windows process of the prefix and its server; waits for it."""
    env = wine_env(dict(env or os.environ))
    subprocess.run([WINESERVER, "-k"], env=env, capture_output=True, timeout=30)
    subprocess.run([WINESERVER, "-w"], env=env, capture_output=True, timeout=30)


def windows_path(x, unix_path):
    """The Windows name of a file (Z:\\...), as Wine's programs take it."""
    env = wine_env(dict(x.env))
    done = subprocess.run(["winepath", "-w", unix_path], env=env, capture_output=True,
                          text=True, timeout=60)
    return done.stdout.strip()


def run_windows_program(x, args, locale="pl_PL.UTF-8", timeout=60):
    """Runs a Windows console program under Wine on x's display; gives (exit code, stdout)."""
    env = wine_env(dict(x.env, LC_ALL=locale, LANG=locale))
    done = subprocess.run([*WINE, *args], env=env, capture_output=True, timeout=timeout)
    return done.returncode, done.stdout.decode("utf-8", "replace").strip()


class WineXServer(harness.XServer):
    # The locale that Wine's helper programs run under: the program's. Wine rewrites the
    # user's regional settings whenever a program starts under another locale than the last.
    locale = "pl_PL.UTF-8"

    def _wine_env(self):
        return wine_env(dict(self.env, LC_ALL=self.locale, LANG=self.locale))

    def start(self):
        super().start()
        # A server left by an earlier program of the prefix would serve another display.
        end_wineserver(self.env)
        # winebrowser, which opens the links of Windows programs, hands web and mail links
        # alike to xdg-open, the desktop's opener, as a Linux program does (by default it
        # gives mail links to xdg-email).
        key = r"HKCU\Software\Wine\WineBrowser"
        for value in ("Browsers", "Mailers"):
            subprocess.run([*WINE, "reg", "add", key, "/v", value, "/d", "xdg-open", "/f"],
                           env=self._wine_env(), capture_output=True, timeout=120, check=True)
        return self

    def stop(self):
        if self.env:
            end_wineserver(self.env)
        super().stop()

    def _query(self, *args):
        done = subprocess.run([*WINE, WINDOW_QUERY, *args], env=self._wine_env(),
                              capture_output=True, text=True, timeout=30)
        return done.stdout.strip()

    def active_window(self):
        """The window Windows holds as active, the one its keys go to. Wine 8 does not ask
        the window manager to activate a window that the program activates itself; this
        asks it, as later Wine does, so that the window manager's own keys (Alt+F4) act on
        the window that has the keys."""
        window = self._query("active")
        if window and super().active_window() != window:
            self.xdotool("windowactivate", window, check=False)
        return window

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) of window's client area. Wine leaves the frame to the window
        manager where it draws one; a window it draws none for (a tool window) carries the
        frame Windows draws inside its X11 window, and its client area lies off the X11
        window's corner by that frame."""
        try:
            framed = any(wm.frame_extents(self, window))
        except AssertionError:  # no frame reported: none drawn
            framed = False
        if not framed:
            offset = self._query("client", window).split()
            if len(offset) == 2:
                x, y = x + int(offset[0]), y + int(offset[1])
        super().click(window, x, y, button)


class WineCalculator(harness.Calculator):
    """dralvo-calc.exe under Wine, started under a locale (Wine takes the Windows user's
    locale from LC_ALL)."""

    def start(self):
        self.x.locale = self.locale
        env = self.x._wine_env()
        self._log = open(os.path.join(self.x.artifacts, "dralvo-calc.log"), "a")
        self.proc = harness.spawn([*WINE, self.binary], env=env, stdout=self._log,
                                  stderr=self._log)
        self.window = self.x.wait_window(f"^{harness.MAIN_CAPTION}$", timeout=START_TIMEOUT)
        self.x.activate(self.window)
        harness.wait_until(lambda: self.x.active_window() == self.window, 10,
                           "the main window's focus")
        return self


def use_wine():
    """Makes harness's test cases start the Windows program under Wine."""
    harness.XServer = WineXServer
    harness.Calculator = WineCalculator
    harness.TOOLS = tuple(harness.TOOLS) + ("wine", "wineserver")
    harness.FRAME_FROM_WINDOW_MANAGER = False


use_wine()


class WineTestCase(harness.CalculatorTestCase):
    pass


def main(time_limit=900):
    harness.main(time_limit)
