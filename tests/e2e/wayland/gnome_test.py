"""The real program on a headless GNOME (gnome-shell 43) with the window system it picks by
itself there: an X11 window through XWayland, framed by the shell's own title bar; stay on top
against a window that takes the focus; the help window over the main window, taking the keys
back after a click on the main window; digits of both blocks, the decimal keys and the
presets. Keys and clicks come from the shell's virtual devices; the values are read back from
the X11 clipboard."""

import os
import sys
import unittest

import gnome
import wayland_test

harness = gnome.harness

MAIN_CAPTION = wayland_test.MAIN_CAPTION
HELP_CAPTION = wayland_test.HELP_CAPTION
OTHER_CAPTION = "xmessage"
CLIENT_WIDTH, CLIENT_HEIGHT = 278, 267

# The kernel's key codes (the xkb keycodes less 8).
ESC, KEY_X, NUMLOCK, F1, F3, F7 = 1, 45, 69, 59, 61, 65
PAD_1, PAD_2, PAD_4, PAD_5, PAD_DECIMAL = 79, 80, 75, 76, 83
PRESETS = [(key - 8, [code - 8 for code in entry], value)
           for key, entry, value in wayland_test.PRESETS]

# Client-area places of the main window's controls (their centres).
STAY_ON_TOP_BUTTON = (218, 18)
HELP_BUTTON = wayland_test.HELP_BUTTON


class GnomeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.artifacts = os.environ.get("DRALVO_E2E_ARTIFACTS", "/tmp/dralvo-e2e-gnome")
        cls.gn = gnome.Gnome(cls.artifacts).start()

    @classmethod
    def tearDownClass(cls):
        cls.gn.stop()

    def setUp(self):
        env = dict(self.gn.env, LC_ALL="pl_PL.UTF-8", LANG="pl_PL.UTF-8")
        self.start(env, [os.environ["DRALVO_CALC"]], "dralvo-calc.log")
        self.addCleanup(self._shot_on_failure)
        self.gn.wait_window(MAIN_CAPTION)
        harness.wait_until(lambda: self.gn.focused(MAIN_CAPTION), harness.PATIENCE,
                           "the main window's focus")

    def start(self, env, args, log_name):
        log = open(os.path.join(self.artifacts, log_name), "a")
        self.addCleanup(log.close)
        proc = harness.spawn(self.gn.as_user + args, env=env, stdout=log, stderr=log)
        self.addCleanup(harness.terminate, proc)
        return proc

    def _shot_on_failure(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result and any(getattr(t, "test_case", t) is self
                          for t, _ in result.failures + result.errors):
            print(f"\nscreenshot: {self.gn.screenshot(self.id())}", file=sys.stderr)

    # -- steps ------------------------------------------------------------------------------

    def client_origin(self, title=MAIN_CAPTION):
        """The top-left corner of the main window's client area on the screen."""
        x, y, _, height = self.gn.window(title)["frame"]
        return x, y + height - CLIENT_HEIGHT

    def click_main(self, place):
        x, y = self.client_origin()
        self.gn.click(x + place[0], y + place[1])

    def click_main_title_bar(self):
        x, y, _, height = self.gn.window(MAIN_CAPTION)["frame"]
        self.gn.click(x + 40, y + (height - CLIENT_HEIGHT) // 2)

    def stacking(self):
        return [w["title"] for w in self.gn.windows()]

    def assertAbove(self, upper, lower):
        order = self.stacking()
        self.assertGreater(order.index(upper), order.index(lower), f"bottom to top: {order}")

    def assertClipboardBecomes(self, expected):
        self.assertEqual(self.gn.wait_clipboard(expected), expected)

    def set_num_lock(self, on):
        if self.gn.num_lock() != on:
            self.gn.keys(NUMLOCK)
            harness.wait_until(lambda: self.gn.num_lock() == on, harness.PATIENCE,
                               "NumLock")

    # -- tests ------------------------------------------------------------------------------

    def test_runs_through_xwayland_in_the_shells_own_frame(self):
        main = self.gn.window(MAIN_CAPTION)
        self.gn.screenshot("main-window")  # kept: the title bar as a user sees it
        # Nothing chose the platform: on GNOME the program takes XWayland.
        self.assertTrue(main["x11"], main)
        self.assertEqual(main["wm_class"], "Dralvo Calc")
        # The shell draws the frame: its title bar sits above the client area, which keeps
        # its size (a Wayland window draws Qt's own bar inside its buffer, undecorated).
        self.assertTrue(main["decorated"], main)
        _, _, width, height = main["frame"]
        self.assertEqual(width, CLIENT_WIDTH)
        self.assertGreaterEqual(height - CLIENT_HEIGHT, 24, main)

    def test_stay_on_top_keeps_it_above_a_window_that_takes_the_focus(self):
        x, y = self.client_origin()
        self.start(self.gn.env, ["xmessage", "-geometry", f"320x200+{x + 60}+{y + 40}",
                                 "inne okno"], "xmessage.log")
        self.gn.wait_window(OTHER_CAPTION)

        def other_takes_the_focus():
            self.gn.activate(OTHER_CAPTION)
            harness.wait_until(lambda: self.gn.focused(OTHER_CAPTION), harness.PATIENCE,
                               "the other window's focus")

        # Off, the window that takes the focus comes over the main window.
        other_takes_the_focus()
        self.assertAbove(OTHER_CAPTION, MAIN_CAPTION)
        # On, the main window stays above it.
        self.click_main(STAY_ON_TOP_BUTTON)
        harness.wait_until(lambda: self.gn.window(MAIN_CAPTION)["above"], harness.PATIENCE,
                           "the main window kept above")
        other_takes_the_focus()
        self.assertAbove(MAIN_CAPTION, OTHER_CAPTION)
        self.gn.screenshot("stay-on-top")
        # Off again: an ordinary window once more.
        self.click_main(STAY_ON_TOP_BUTTON)
        harness.wait_until(lambda: not self.gn.window(MAIN_CAPTION)["above"],
                           harness.PATIENCE, "the main window no longer kept above")
        other_takes_the_focus()
        self.assertAbove(OTHER_CAPTION, MAIN_CAPTION)

    def test_help_window_opens_over_the_main_window_and_takes_the_keys_back(self):
        self.click_main(HELP_BUTTON)
        harness.wait_until(lambda: self.gn.focused(HELP_CAPTION), harness.PATIENCE,
                           "the help window's focus")
        self.gn.screenshot("help-window")
        mx, my, mw, mh = self.gn.window(MAIN_CAPTION)["frame"]
        hx, hy, hw, hh = self.gn.window(HELP_CAPTION)["frame"]
        # Over the main window: its middle within the main window, and above it.
        self.assertTrue(mx <= hx + hw // 2 <= mx + mw and my <= hy + hh // 2 <= my + mh,
                        f"main {mx, my, mw, mh}, help {hx, hy, hw, hh}")
        self.assertAbove(HELP_CAPTION, MAIN_CAPTION)

        # A click on the disabled main window: the help window takes the focus back.
        self.click_main_title_bar()
        harness.wait_until(lambda: self.gn.focused(HELP_CAPTION), harness.PATIENCE,
                           "the help window's focus after a click on the main window")
        self.assertAbove(HELP_CAPTION, MAIN_CAPTION)
        self.gn.keys(KEY_X)  # a typed key reaches it: it closes and gives the main window back
        self.gn.wait_no_window(HELP_CAPTION)
        harness.wait_until(lambda: self.gn.focused(MAIN_CAPTION), harness.PATIENCE,
                           "the main window's focus")
        self.gn.keys(ESC, 8, F1)
        self.assertClipboardBecomes("7,09275")

    def test_digits_of_both_blocks_decimal_keys_and_presets(self):
        self.set_num_lock(False)
        for key, entry, value in PRESETS:
            with self.subTest(key=key):
                self.gn.keys(ESC, *entry, key)
                self.assertClipboardBecomes(value)
        self.set_num_lock(True)
        for entry, value in (([PAD_1, PAD_2, F7], "720"),
                             ([PAD_4, PAD_DECIMAL, PAD_5, F1], "4,559625")):
            with self.subTest(entry=entry):
                self.gn.keys(ESC, *entry)
                self.assertClipboardBecomes(value)


if __name__ == "__main__":
    harness.main(time_limit=600, also_missing=gnome.missing_requirements())
