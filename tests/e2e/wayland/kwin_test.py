"""The real program on KWin (Plasma's compositor), nested in a private Xvfb, with the window
system it picks by itself there: a native Wayland window in KWin's own (Breeze) frame; the
digit, decimal and function keys; the help window over the main window, also after a click on
the main window. Keys and clicks go through the X server KWin is nested in; the values are
read back from the Wayland clipboard."""

import os
import sys
import unittest

import kwin
import wayland_test

harness = kwin.harness

MAIN_CAPTION = wayland_test.MAIN_CAPTION
HELP_CAPTION = wayland_test.HELP_CAPTION
CLIENT_WIDTH, CLIENT_HEIGHT = 278, 267
HELP_BUTTON = wayland_test.HELP_BUTTON

# The keys of wayland_test's xkb keycodes, by their US names for xdotool.
KEY_NAMES = {**{code: str((code - 9) % 10) for code in range(10, 20)},
             59: "comma", 60: "period", **{67 + i: f"F{i + 1}" for i in range(10)}}
PRESETS = [(KEY_NAMES[key], [KEY_NAMES[code] for code in entry], value)
           for key, entry, value in wayland_test.PRESETS]


class KWinTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.artifacts = os.environ.get("DRALVO_E2E_ARTIFACTS", "/tmp/dralvo-e2e-kwin")
        cls.kw = kwin.KWin(cls.artifacts).start()

    @classmethod
    def tearDownClass(cls):
        cls.kw.stop()

    def setUp(self):
        env = dict(self.kw.env, LC_ALL="pl_PL.UTF-8", LANG="pl_PL.UTF-8")
        log = open(os.path.join(self.artifacts, "dralvo-calc.log"), "a")
        self.addCleanup(log.close)
        proc = harness.spawn(self.kw.as_user + [os.environ["DRALVO_CALC"]], env=env,
                             stdout=log, stderr=log)
        self.addCleanup(harness.terminate, proc)
        self.addCleanup(self._shot_on_failure)
        self.kw.wait_window(MAIN_CAPTION)
        harness.wait_until(lambda: self.kw.active(MAIN_CAPTION), harness.PATIENCE,
                           "the main window's activation")

    def _shot_on_failure(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result and any(getattr(t, "test_case", t) is self
                          for t, _ in result.failures + result.errors):
            print(f"\nscreenshot: {self.kw.screenshot(self.id())}", file=sys.stderr)

    def click_main(self, place):
        x, y, _, height = self.kw.window(MAIN_CAPTION)["frame"]
        self.kw.click(x + place[0], y + height - CLIENT_HEIGHT + place[1])

    def assertAbove(self, upper, lower):
        order = [w["title"] for w in self.kw.windows()]
        self.assertGreater(order.index(upper), order.index(lower), f"bottom to top: {order}")

    def assertClipboardBecomes(self, expected):
        self.assertEqual(self.kw.wait_clipboard(expected), expected)

    def test_native_window_in_kwins_own_frame(self):
        main = self.kw.window(MAIN_CAPTION)
        self.kw.screenshot("main-window")  # kept: the title bar as a user sees it
        # Nothing chose the platform: on KDE Plasma the program takes Wayland, where the
        # window's class is the desktop id (through XWayland it is the X11 class).
        self.assertEqual(main["resource_class"], "example.dralvo.DralvoCalc")
        # KWin draws the frame: its title bar sits above the client area.
        self.assertFalse(main["no_border"], main)
        _, _, width, height = main["frame"]
        self.assertEqual(width, CLIENT_WIDTH)
        self.assertGreaterEqual(height - CLIENT_HEIGHT, 20, main)

    def test_digit_decimal_and_function_keys(self):
        for key, entry, value in PRESETS:
            with self.subTest(key=key):
                self.kw.keys("Escape", *entry, key)
                self.assertClipboardBecomes(value)

    def test_help_window_over_the_main_window(self):
        self.click_main(HELP_BUTTON)
        harness.wait_until(lambda: self.kw.active(HELP_CAPTION), harness.PATIENCE,
                           "the help window's activation")
        self.kw.screenshot("help-window")
        mx, my, mw, mh = self.kw.window(MAIN_CAPTION)["frame"]
        hx, hy, hw, hh = self.kw.window(HELP_CAPTION)["frame"]
        self.assertTrue(mx <= hx + hw // 2 <= mx + mw and my <= hy + hh // 2 <= my + mh,
                        f"main {mx, my, mw, mh}, help {hx, hy, hw, hh}")
        self.assertAbove(HELP_CAPTION, MAIN_CAPTION)

        # A click on the disabled main window's title bar: the help window stays above and
        # has the keys.
        self.kw.click(mx + 40, my + (mh - CLIENT_HEIGHT) // 2)
        harness.wait_until(lambda: self.kw.active(HELP_CAPTION), harness.PATIENCE,
                           "the help window's activation after a click on the main window")
        self.assertAbove(HELP_CAPTION, MAIN_CAPTION)
        self.kw.keys("x")  # a typed key closes it and gives the main window back
        self.kw.wait_no_window(HELP_CAPTION)
        harness.wait_until(lambda: self.kw.active(MAIN_CAPTION), harness.PATIENCE,
                           "the main window's activation")
        self.kw.keys("Escape", "7", "F1")
        self.assertClipboardBecomes("7,09275")


if __name__ == "__main__":
    harness.main(time_limit=600, also_missing=kwin.missing_requirements())
