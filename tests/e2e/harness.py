"""The X11 suites' test case: the real dralvo-calc on a private X server (x11.XServer, with
openbox), a fresh program for each test (calculator.Calculator).

    class KeysTest(harness.CalculatorTestCase):
        def test_f1(self):
            self.x.key("1", "F1")
            self.assertClipboardBecomes("1,01325")

    if __name__ == "__main__":
        harness.main()

main() skips (exit code 77) when a tool or the locale is missing, or fails under CI=true.
The names of process, x11 and calculator that the suites use are at hand here too; the
Windows suites (tests/windows/wine.py) replace XServer, Calculator, TOOLS and
FRAME_FROM_WINDOW_MANAGER here to run the same tests under Wine.
"""

import os
import shutil
import sys
import tempfile
import unittest

import process
import x11
from calculator import (ENTRY_FIELD, ERROR_CAPTION, MAIN_CAPTION, SOURCE_LIST,  # noqa: F401
                        TARGET_LIST, Calculator)
from calculator import missing_requirements as _calculator_missing
from process import (PATIENCE, SKIP, StillRunning, Timeout, _started, family,  # noqa: F401
                     read_line, spawn, terminate, terminate_each, wait_until)
from x11 import XServer

TOOLS = x11.TOOLS
# Whether the program knows the frame the window manager draws around its windows, as a
# program on X11 does. A Windows program under Wine knows only the frame Windows would draw,
# and sizes that depend on the frame follow that one.
FRAME_FROM_WINDOW_MANAGER = True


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
        return process.failed(self)

    # -- assertions in the user's terms ------------------------------------------------------

    def assertClipboardBecomes(self, expected, msg=None):
        self.assertEqual(self.x.wait_clipboard(expected), expected, msg)

    def assertEntry(self, expected, msg=None):
        self.assertEqual(self.calc.entry_text(), expected, msg)


def missing_requirements():
    """What this machine lacks for the X11 end-to-end tests, as a list of texts."""
    missing = [f"the program {tool}" for tool in TOOLS if shutil.which(tool) is None]
    return missing + _calculator_missing()


def main(time_limit=840, also_missing=()):
    """Runs the calling module's tests (process.run_suite); skips when something is missing,
    be it of the X11 suites' needs or among also_missing (the module's, as texts)."""
    process.run_suite(missing_requirements() + list(also_missing), time_limit)
