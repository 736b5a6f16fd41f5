"""The help window of the real program under openbox: opening it disables the main window;
a typed key, the close request and a click on its free area hide it and give the main
window back; a click on the disabled main window, which openbox activates, hands the keys
back to the help window; keys that type nothing and clicks on its texts leave it open; its
links hand their exact targets to the desktop's opener (a recording stand-in for xdg-open
here)."""

import os
import re
import shutil
import stat
import tempfile
import unittest

import harness
import wm

HELP_CAPTION = "^Pomoc$"

# Places in the help window's client area.
FREE_AREA = (150, 28)
TITLE_TEXT = (20, 8)
KEY_LIST_LINE = (40, 70)
SEPARATOR_LINE = (100, 175)
MAIL_LINK = (108, 182)
WEB_LINK = (108, 195)

# Keypad keys of the main window that the help window, centred over it, leaves in view.
KEY_9 = (258, 208)
KEY_LICZ = (210, 248)

# The F1 preset (atm -> bar) of a one-digit entry: a compute that shows the main window
# took the keys, and only these (a stray digit before it would change the value).
ATM_TO_BAR = {"1": "1,01325", "2": "2,0265", "3": "3,03975", "4": "4,053", "5": "5,06625",
              "6": "6,0795", "7": "7,09275"}

# Records every call as its argument count and then each argument on a line of its own.
OPENER = """#!/bin/sh
printf '%s\\n' "$#" "$@" >> "$DRALVO_E2E_OPENED"
"""


class HelpWindowTest(harness.CalculatorTestCase):
    @classmethod
    def setUpClass(cls):
        cls.mail = os.environ.get("DRALVO_CONTACT_MAIL")
        cls.web = os.environ.get("DRALVO_PRODUCT_URL")
        if not cls.mail or not cls.web:
            raise unittest.SkipTest("DRALVO_CONTACT_MAIL and DRALVO_PRODUCT_URL name the "
                                    "build's link targets (ctest sets them)")
        super().setUpClass()
        # Qt opens links through the first xdg-open on PATH when no portal is in play (no
        # sandbox, no session bus) and before any desktop-specific or browser fallback.
        cls.bin = tempfile.mkdtemp(prefix="dralvo-e2e-opener-")
        opener = os.path.join(cls.bin, "xdg-open")
        with open(opener, "w") as script:
            script.write(OPENER)
        os.chmod(opener, stat.S_IRWXU)
        cls.opened = os.path.join(cls.bin, "opened")
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER", "DEFAULT_BROWSER"):
            cls.x.env.pop(name, None)
        cls.x.env.update(PATH=cls.bin + os.pathsep + cls.x.env.get("PATH", os.defpath),
                         DRALVO_E2E_OPENED=cls.opened)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.bin, ignore_errors=True)

    def setUp(self):
        if os.path.exists(self.opened):
            os.remove(self.opened)
        super().setUp()
        self.main = self.calc.window

    # -- steps --------------------------------------------------------------------------------

    def open_help(self):
        """Clicks the help button; gives the help window's id once it has the focus."""
        wm.click_tool(self.x, self.main, wm.HELP)
        window = self.x.wait_window(HELP_CAPTION)
        harness.wait_until(lambda: self.x.active_window() == window, harness.PATIENCE,
                           "the help window's focus")
        return window

    def assertHelpClosed(self):
        self.x.wait_no_window(HELP_CAPTION)
        harness.wait_until(lambda: self.x.active_window() == self.main, harness.PATIENCE,
                           "the main window's focus")

    def assertMainComputes(self, digit):
        """The main window takes keys again: a digit and F1 give that digit's value."""
        self.x.key(digit, "F1")
        self.assertClipboardBecomes(ATM_TO_BAR[digit])

    def assertMainTakesNothing(self, help_window):
        """Keypad clicks and keys sent to the main window leave the entry and the clipboard,
        and the help window stays open with the focus: openbox activates the clicked main
        window, and the program hands the activation back to the help window."""
        self.x.set_clipboard("untouched")
        self.x.click(self.main, *KEY_9)
        self.x.click(self.main, *KEY_LICZ)
        harness.wait_until(lambda: self.x.active_window() == help_window, harness.PATIENCE,
                           "the help window's focus after clicks on the main window")
        self.assertEqual(self.x.wait_clipboard_change("untouched", timeout=1.0), "untouched")
        self.assertEqual(self.x.find_windows(HELP_CAPTION), [help_window])

    def opened_targets(self, count):
        """The argument lists of the first count calls of the opener, waiting for them."""

        def calls():
            if not os.path.exists(self.opened):
                return None
            with open(self.opened) as record:
                lines = record.read().splitlines()
            found = []
            while lines:
                n = int(lines.pop(0))
                found.append(lines[:n])
                lines = lines[n:]
            return found if len(found) >= count else None

        return harness.wait_until(calls, harness.PATIENCE, f"{count} call(s) of xdg-open")

    # -- tests --------------------------------------------------------------------------------

    def test_open_disables_the_main_window_until_a_typed_key_closes_it(self):
        window = self.open_help()
        self.assertMainTakesNothing(window)

        self.x.key("a")
        self.assertHelpClosed()
        # Neither the keypad clicks nor the keys reached the entry: only the 1 counts.
        self.assertMainComputes("1")

    def test_a_click_on_the_main_window_leaves_the_keys_with_the_help_window(self):
        window = self.open_help()
        self.x.click(self.main, *KEY_9)
        harness.wait_until(lambda: self.x.active_window() == window, harness.PATIENCE,
                           "the help window's focus after a click on the main window")
        self.x.key("a")
        self.assertHelpClosed()
        self.assertMainComputes("3")

    def test_each_closing_path_hides_the_same_window_and_enables_the_main_one(self):
        closers = [
            ("digit", lambda w: self.x.key("5")),
            ("Enter", lambda w: self.x.key("Return")),
            ("Escape", lambda w: self.x.key("Escape")),
            ("Backspace", lambda w: self.x.key("BackSpace")),
            ("close request from the window manager (Alt+F4)", lambda w: self.x.key("alt+F4")),
            ("click on the free area", lambda w: self.x.click(w, *FREE_AREA)),
        ]
        first = None
        for digit, (path, close) in zip("234567", closers):
            with self.subTest(path=path):
                window = self.open_help()
                # Qt may give the window a new native window after a close request; the
                # window itself is the same, so it reopens where it was.
                place = wm.outer_rect(self.x, window)
                first = first or place
                self.assertEqual(place, first)
                close(window)
                self.assertHelpClosed()
                self.assertMainComputes(digit)

    def test_keys_that_type_nothing_and_clicks_on_its_texts_leave_it_open(self):
        window = self.open_help()
        self.x.key("Tab", "shift+Tab", "Left", "F5", "F12", "Shift_L", "ctrl")
        for place in (TITLE_TEXT, KEY_LIST_LINE, SEPARATOR_LINE):
            self.x.click(window, *place)
        self.x.xdotool("mousemove", "0", "0")
        self.assertEqual(self.x.find_windows(HELP_CAPTION), [window])
        self.assertEqual(self.x.active_window(), window)

        self.x.key("space")
        self.assertHelpClosed()
        # F5 and F12 went nowhere: the main window is still in pressure mode with F1.
        self.assertMainComputes("2")

    def test_links_open_their_exact_targets_and_leave_the_window_open(self):
        window = self.open_help()
        self.x.click(window, *MAIL_LINK)
        self.opened_targets(1)
        self.x.click(window, *WEB_LINK)
        self.assertEqual(self.opened_targets(2), [[f"mailto:{self.mail}"], [self.web]])

        self.assertMainTakesNothing(window)
        self.x.key("q")
        self.assertHelpClosed()
        self.assertMainComputes("4")

    def test_with_stay_on_top_the_main_window_is_in_front_yet_the_help_has_the_keys(self):
        wm.click_tool(self.x, self.main, wm.STAY_ON_TOP)
        harness.wait_until(lambda: "_NET_WM_STATE_ABOVE" in wm.wm_state(self.x, self.main),
                           harness.PATIENCE,
                           "the main window to stay on top")
        window = self.open_help()
        order = wm.stacking(self.x)
        self.assertLess(order.index(window), order.index(self.main))

        self.x.key("x")
        self.assertHelpClosed()
        self.assertMainComputes("6")

    def test_owned_by_the_main_window_and_kept_above_it_after_a_click_on_its_title_bar(self):
        window = self.open_help()
        owner = self.x.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], check=False)
        self.assertEqual([str(int(w, 16)) for w in re.findall(r"0x[0-9a-f]+", owner)],
                         [self.main])
        # Its title bar (the frame's top band), left of the help window's own outer rectangle.
        main, frame = wm.outer_rect(self.x, self.main), wm.frame_extents(self.x, self.main)
        self.x.xdotool("mousemove", str(main.x + 10), str(main.y + frame.top // 2), "click", "1")
        self.x.xdotool("windowraise", self.main)
        harness.wait_until(lambda: (o := wm.stacking(self.x)).index(window) > o.index(self.main),
                           harness.PATIENCE, "the help window above the main window")
        self.x.activate(window)
        self.x.key("x")
        self.assertHelpClosed()
        self.assertMainComputes("7")

    def test_first_shown_centred_over_the_main_window_then_where_it_was_left(self):
        window = self.open_help()
        main, own = wm.outer_rect(self.x, self.main), wm.outer_rect(self.x, window)
        centred = (main.x + (main.width - own.width) // 2,
                   main.y + (main.height - own.height) // 2)
        if harness.FRAME_FROM_WINDOW_MANAGER:
            self.assertEqual((own.x, own.y), centred)
        else:
            # The program knows its main window's place only up to the window manager's frame.
            frame = wm.frame_extents(self.x, self.main)
            self.assertLessEqual(abs(own.x - centred[0]), frame.left + frame.right)
            self.assertLessEqual(abs(own.y - centred[1]), frame.top + frame.bottom)

        self.x.xdotool("windowmove", window, "40", "50")
        moved = harness.wait_until(
            lambda: (r := wm.outer_rect(self.x, window)) != own and r, harness.PATIENCE,
            "the move")
        self.x.key("alt+F4")
        self.assertHelpClosed()
        self.assertEqual(wm.outer_rect(self.x, self.open_help()), moved)


if __name__ == "__main__":
    harness.main()
