"""The real program on a headless sway, as its own Wayland window (DRALVO_WAYLAND_PLATFORM
native, the platform it picks by itself there) or as an X11 window through XWayland (xwayland,
QT_QPA_PLATFORM=xcb): keys by their place under US, Polish and French layouts and after a
layout change, the presets and decimal keys, the help window, the window's sizes and ids.
Keys are xkb keycodes sent by a virtual keyboard that carries the layout's own keymap; the
values are read back from the clipboard with wl-paste."""

import os
import sys
import time
import unittest

import sway  # also puts tests/e2e, the shared parts, on the path

import calculator  # noqa: E402
import process  # noqa: E402
from calculator import ENTRY_FIELD, MAIN_CAPTION  # noqa: E402

PLATFORM = os.environ.get("DRALVO_WAYLAND_PLATFORM", "native")
HELP_CAPTION = "Pomoc"

# xkb keycodes: the keys bearing 1 … 9, 0 of the main block, the pad's 0 … 9.
DIGITS = list(range(10, 20))
PAD = [90, 87, 88, 89, 83, 84, 85, 79, 80, 81]
ESC, BACKSPACE, RETURN, F1, F11, F12 = 9, 22, 36, 67, 95, 96
NUMLOCK, PAD_DECIMAL, SHIFT, CTRL = 77, 91, 50, 37
US_COMMA, US_FULL_STOP = 59, 60  # in French 59 is ';' and 58 (US 'm') the comma
KEY_C, KEY_X = 54, 53
SELECT_ALL = {"us": 38, "pl": 38, "fr": 24}  # the key bearing 'a'

# Client-area places of the toolbar's buttons (their centres).
COLLAPSE_BUTTON = (241, 18)
HELP_BUTTON = (264, 18)

# Each preset with its entry (US keycodes) and the value it copies. The entries' decimal comma
# is the comma key, F6's the full stop: both are decimal keys.
DIGIT_KEYS = dict(zip("1234567890", DIGITS))


def _entry_keys(key, entry):
    decimal = US_FULL_STOP if key == "F6" else US_COMMA
    return [decimal if c == "," else DIGIT_KEYS[c] for c in entry]


PRESETS = [(F1 + int(key[1:]) - 1, _entry_keys(key, entry), value)
           for key, entry, value in calculator.presets()]


class WaylandTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.artifacts = os.environ.get("DRALVO_E2E_ARTIFACTS", "/tmp/dralvo-e2e-wayland")
        cls.wl = sway.Sway(cls.artifacts).start()

    @classmethod
    def tearDownClass(cls):
        cls.wl.stop()

    def setUp(self):
        env = dict(self.wl.env)
        if PLATFORM == "xwayland":
            env["QT_QPA_PLATFORM"] = "xcb"
        log = open(os.path.join(self.artifacts, "dralvo-calc.log"), "a")
        self.addCleanup(log.close)
        proc = calculator.launch(self.wl.as_user + [os.environ["DRALVO_CALC"]], env,
                                 calculator.LOCALE, log)
        self.addCleanup(process.terminate, proc)
        self.addCleanup(self._shot_on_failure)

        def shown():
            if proc.poll() is not None:
                raise AssertionError(f"the program ended ({proc.returncode}) before its window "
                                     "showed; its output is in dralvo-calc.log")
            return self.wl.window(MAIN_CAPTION)

        process.wait_until(shown, process.PATIENCE, f"the window {MAIN_CAPTION}")
        process.wait_until(lambda: self.wl.window(MAIN_CAPTION)["focused"], process.PATIENCE,
                           "the main window's focus")
        self.wl.layout("us")
        self.wl.set_numlock(False)

    def _shot_on_failure(self):
        if process.failed(self):
            print(f"\nscreenshot: {self.wl.screenshot(self.id())}", file=sys.stderr)

    # -- steps ------------------------------------------------------------------------------

    def click_main(self, place):
        """Clicks a place of the main window's client area, wherever the window is now."""
        main = self.wl.window(MAIN_CAPTION)
        self.wl.click(main["rect"]["x"] + main["window_rect"]["x"] + place[0],
                      main["rect"]["y"] + main["window_rect"]["y"] + place[1])

    def entry_text(self, layout="us"):
        """The entry's text, by select-all and copy in the entry."""
        sentinel = calculator.NOTHING_COPIED
        self.wl.set_clipboard(sentinel)
        self.click_main(ENTRY_FIELD)
        self.wl.chord(CTRL, SELECT_ALL[layout])
        self.wl.chord(CTRL, KEY_C)
        text = self.wl.wait_clipboard("\u2400", timeout=2)  # any change will do
        return "" if text == sentinel else text

    def assertClipboardBecomes(self, expected):
        self.assertEqual(self.wl.wait_clipboard(expected), expected)

    # -- tests ------------------------------------------------------------------------------

    def test_runs_on_its_platform_under_its_desktop_id(self):
        main = self.wl.window(MAIN_CAPTION)
        if PLATFORM == "native":
            # Nothing chose the platform: on a Wayland session the program takes Wayland.
            self.assertEqual(main["shell"], "xdg_shell")
            self.assertEqual(main["app_id"], "example.dralvo.DralvoCalc")
        else:
            self.assertEqual(main["shell"], "xwayland")
            self.assertEqual(main["window_properties"]["class"], "Dralvo Calc")

    def test_digits_of_both_blocks_under_us_polish_and_french(self):
        self.wl.set_numlock(True)  # the lock stays on across the layouts
        for layout in ("us", "pl", "fr"):
            with self.subTest(layout=layout):
                self.wl.layout(layout)
                self.wl.keys(ESC, *DIGITS, *PAD)
                # Shift+8 and Ctrl+5 are still the keys bearing 8 and 5.
                self.wl.chord(SHIFT, 17)
                self.wl.chord(CTRL, 14)
                self.assertEqual(self.entry_text(layout), "1234567890" "0123456789" "85")

    def test_a_layout_change_while_running_takes_effect_at_the_next_key(self):
        self.wl.keys(11, ESC)  # a key read under the layout the program started with
        self.wl.layout("fr")
        self.wl.keys(10, 58, 14, F1)  # 1 , 5: the comma key is US 'm' here
        self.assertClipboardBecomes("1,519875")
        self.wl.keys(11, 59, 14, F1)  # ';' (the US comma key) is no decimal key
        self.assertClipboardBecomes("25,33125")
        self.wl.layout("us")
        self.wl.keys(12, 58, 59, 14, F1)  # 3 m , 5
        self.assertClipboardBecomes("3,546375")
        self.wl.layout("pl")
        self.wl.keys(13, US_FULL_STOP, 14, F1)
        self.assertClipboardBecomes("4,559625")

    def test_function_keys_and_every_decimal_key(self):
        for key, entry, value in PRESETS:
            with self.subTest(key=key):
                self.wl.keys(*entry, key)
                self.assertClipboardBecomes(value)
        # F11 (pressure) after the flow presets: F1's pair again; the pad's decimal key and
        # Backspace; F12 then F7 back to flow.
        self.wl.set_numlock(True)
        self.wl.keys(F11, 11, PAD_DECIMAL, 14, 17, BACKSPACE, F1)
        self.assertClipboardBecomes("2,533125")
        self.wl.keys(F12, 11, F1 + 6)
        self.assertClipboardBecomes("120")

    def test_collapse_and_expand_keep_the_client_heights(self):
        self.click_main(COLLAPSE_BUTTON)
        process.wait_until(
            lambda: 108 <= self.wl.window(MAIN_CAPTION)["window_rect"]["height"] <= 111,
            process.PATIENCE, "the collapsed height")
        self.assertEqual(self.wl.window(MAIN_CAPTION)["window_rect"]["width"], 278)
        self.click_main(COLLAPSE_BUTTON)
        process.wait_until(
            lambda: self.wl.window(MAIN_CAPTION)["window_rect"]["height"] == 267,
            process.PATIENCE, "the expanded height")
        self.wl.keys(10, F1)  # collapsed and expanded, the keys still compute
        self.assertClipboardBecomes("1,01325")

    def test_help_window_takes_the_focus_back_after_a_click_on_the_main_window(self):
        # Away from the middle of the screen, where sway puts a new window by itself.
        self.wl.swaymsg(f'[title="^{MAIN_CAPTION}$"]', "move", "position", "100", "100")
        process.wait_until(lambda: self.wl.window(MAIN_CAPTION)["rect"]["x"] == 100,
                           process.PATIENCE, "the main window's move")
        time.sleep(0.5)  # XWayland learns the new place after sway has taken it
        self.click_main(HELP_BUTTON)
        process.wait_until(lambda: (w := self.wl.window(HELP_CAPTION)) and w["focused"],
                           process.PATIENCE, "the help window's focus")
        main, own = self.wl.window(MAIN_CAPTION), self.wl.window(HELP_CAPTION)
        # Outer rectangles, title bars included, as the user sees them.
        def outer(w):
            deco = w["deco_rect"]["height"]
            return (w["rect"]["x"], w["rect"]["y"] - deco, w["rect"]["width"],
                    w["rect"]["height"] + deco)

        mx, my, mw, mh = outer(main)
        ox, oy, ow, oh = outer(own)
        # sway 1.7 places a child window itself, Wayland or X11, in the middle of the screen
        # and not over its parent (the X11 suite shows the place the program asks for).
        self.assertLessEqual(abs(ox + ow // 2 - 640), 15)
        self.assertLessEqual(abs(oy + oh // 2 - 360), 15)

        # A click on the disabled main window's title bar: the help window comes back.
        self.wl.click(mx + 20, my + main["deco_rect"]["height"] // 2)
        process.wait_until(lambda: self.wl.window(HELP_CAPTION)["focused"], process.PATIENCE,
                           "the help window's focus after a click on the main window")
        self.wl.keys(KEY_X)  # a typed key closes it and gives the main window back
        self.wl.wait_no_window(HELP_CAPTION)
        process.wait_until(lambda: self.wl.window(MAIN_CAPTION)["focused"], process.PATIENCE,
                           "the main window's focus")
        self.wl.keys(16, F1)
        self.assertClipboardBecomes("7,09275")


if __name__ == "__main__":
    process.run_suite(calculator.missing_requirements() + sway.missing_requirements(),
                      time_limit=600)
