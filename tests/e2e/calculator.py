"""The real dralvo-calc as every end-to-end suite meets it: its captions, the places of its
controls, what it needs to run, and starting it under a locale with its output in a log.
Calculator drives it on an x11.XServer:

    with Calculator(x, locale="pl_PL.UTF-8") as calc:
        calc.focus_entry()
        assert calc.entry_text() == ""
"""

import json
import os
import signal
import subprocess
import threading

from process import PATIENCE, spawn, terminate, wait_until



def main_caption():
    """The main window's caption: the name and the short version of the build under test,
    which the tests' registration passes from project(VERSION) as DRALVO_SHORT_VERSION."""
    return f"Dralvo Calc {os.environ.get('DRALVO_SHORT_VERSION', '')}"


MAIN_CAPTION = main_caption()
ERROR_CAPTION = "Dralvo Calc"  # the error box; also the application title
LOCALE = "pl_PL.UTF-8"

# Where the entry field sits in the main window (window coordinates, its centre).
ENTRY_FIELD = (139, 68)
SOURCE_LIST = (60, 44)
TARGET_LIST = (203, 44)

# Put on the clipboard before a field is copied: still there afterwards, nothing was copied.
NOTHING_COPIED = "\u2400nothing copied"


def presets():
    """F1 … F10 as every suite checks them, from tests/fixtures/presets.json: (key name, entry
    text keyed before it, value it puts on the clipboard) in key order. The entry's decimal
    separator is the comma."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                        "presets.json")
    with open(path, encoding="utf-8") as fixture:
        return [(p["key"], p["entry"], p["value"]) for p in json.load(fixture)]


def missing_requirements():
    """What this machine lacks to run the program, as a list of texts."""
    missing = []
    if not os.environ.get("DRALVO_SHORT_VERSION"):
        missing.append("DRALVO_SHORT_VERSION (the version the captions show, as 2.09)")
    calc = os.environ.get("DRALVO_CALC")
    if not calc or not os.access(calc, os.X_OK):
        missing.append("DRALVO_CALC (the path of the built dralvo-calc)")
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "pl_PL.utf8" not in locales:
        missing.append("the pl_PL.UTF-8 locale")
    return missing


def launch(command, env, locale, log):
    """Starts the program (command: its path, after any prefix) under locale (LC_ALL and LANG)
    with its output in the open file log; gives the Popen."""
    return spawn(command, env=dict(env, LC_ALL=locale, LANG=locale), stdout=log, stderr=log)


class Calculator:
    """The real program on an XServer, started under a locale (LC_ALL)."""

    def __init__(self, xserver, binary=None, locale=LOCALE):
        self.x = xserver
        self.binary = binary or os.environ.get("DRALVO_CALC", "dralvo-calc")
        self.locale = locale
        self.proc = None
        self.window = None
        self._log = None

    def start(self):
        self._log = open(os.path.join(self.x.artifacts, "dralvo-calc.log"), "a")
        self.proc = launch([self.binary], self.x.env, self.locale, self._log)
        self.window = self.x.wait_window(f"^{main_caption()}$")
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

    def stall(self, seconds):
        """Stops the program for that long, as a busy machine may leave it without the
        processor, and returns at once: what the test sends meanwhile waits in the program's
        queue, and what the test waits for comes late."""
        pid = self.proc.pid
        os.kill(pid, signal.SIGSTOP)
        timer = threading.Timer(seconds, os.kill, (pid, signal.SIGCONT))
        timer.daemon = True
        timer.start()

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

    def field_text(self, empty_after=10):
        """The text of the focused field (entry or unit list) by select-all and copy: the
        clipboard once the program has taken it. An empty field copies nothing, and "" is given
        once empty_after seconds have passed without a copy. (So reading an empty field takes
        that long; a shorter wait would read a slow copy on a busy machine as empty.) The
        clipboard is never taken here: a paste sent before may still be on its way to the
        program, which fetches it from the clipboard's owner when it reads the key, and would
        get whatever had taken its place."""
        self.x.watch_clipboard()
        self.x.key("ctrl+a", "ctrl+c")
        if not self.x.wait_clipboard_taken(empty_after):
            return ""
        return self.x.clipboard() or ""

    def entry_text(self):
        """The entry text (focuses the entry field)."""
        self.focus_entry()
        return self.field_text()

