"""Huge and hostile pastes on the real program: the error box fits the screen, with and
without its details; a paste beyond the entry's limit is refused at once and leaves the
program idle and small; a unit list computes with the unit it shows."""

import time

import harness

LIMIT = 10_000  # the longest text the entry field takes
BREAKS = ["\n", "\r", "\u2028", "\u2029"]


class PasteTest(harness.CalculatorTestCase):
    def assertFitsTheScreen(self, window):
        x, y, width, height = self.x.window_geometry(window)
        screen_width, screen_height = self.x.screen_size()
        self.assertTrue(x >= 0 and y >= 0 and x + width <= screen_width
                        and y + height <= screen_height,
                        f"box {width}x{height} at {x},{y} on {screen_width}x{screen_height}")

    def close_box(self, timeout=10):
        box = self.x.wait_window(f"^{harness.ERROR_CAPTION}$", timeout=timeout)
        self.x.activate(box)
        self.x.key("Escape")
        self.x.wait_no_window(f"^{harness.ERROR_CAPTION}$")

    def test_five_thousand_lines_give_a_box_that_fits_with_and_without_details(self):
        text = "1" + "".join(BREAKS[i % 4] + "1" for i in range(1, 5000))  # 9,999 characters
        self.x.set_clipboard(text)
        self.calc.focus_entry()
        self.x.key("ctrl+v", "Return")

        box = self.x.wait_window(f"^{harness.ERROR_CAPTION}$")
        self.assertFitsTheScreen(box)
        self.x.activate(box)
        _, _, _, height = self.x.window_geometry(box)
        self.x.key("Tab", "space")  # Show Details...
        harness.wait_until(lambda: self.x.window_geometry(box)[3] > height, 30,
                           "the details to show")
        self.assertFitsTheScreen(box)
        self.x.key("Escape")
        self.x.wait_no_window(f"^{harness.ERROR_CAPTION}$")

        # The failed compute kept the entry, and the program goes on.
        self.assertEqual(len(self.calc.entry_text()), len(text))
        self.x.key("Escape", "2", "F1")
        self.assertClipboardBecomes("2,0265")

    def test_pastes_beyond_the_limit_are_refused_and_leave_the_program_idle_and_small(self):
        start_rss, _ = self.calc.memory_kib()
        self.calc.focus_entry()
        self.x.key("1", "2")
        for size in (LIMIT - 1, 1 << 20, 10 << 20):
            with self.subTest(size=size):
                self.x.set_clipboard("9" * size)
                self.calc.focus_entry()
                self.x.key("End", "ctrl+v")
                self.close_box(timeout=30)
                self.assertEntry("12")

        # The unguarded 10 MB paste peaked at 700 MB; the text is refused before it grows.
        rss, peak = self.calc.memory_kib()
        self.assertLess(rss - start_rss, 40 * 1024, f"resident {rss} KiB after the pastes")
        self.assertLess(peak - start_rss, 150 * 1024, f"peak {peak} KiB")

        # A full entry: the caret blinks over 10,000 characters, and the keys still act.
        self.x.set_clipboard("9" * (LIMIT - 2))
        self.calc.focus_entry()
        self.x.key("End", "ctrl+v")
        self.assertEqual(len(self.calc.entry_text()), LIMIT)
        before = self.calc.cpu_seconds()
        time.sleep(3)
        idle = self.calc.cpu_seconds() - before
        self.assertLess(idle, 0.3, f"{idle:.2f} s of processor time in 3 s of idling")
        self.x.key("Escape", "5", "F1")
        self.assertClipboardBecomes("5,06625")

    def test_a_unit_list_computes_with_the_unit_it_shows(self):
        self.x.key("F1")  # atm to bar chosen; no value yet
        self.calc.focus_list("source")
        self.x.set_clipboard("bar [bar]")
        self.x.key("ctrl+a", "ctrl+v", "2", "Return")  # digits in a list key the entry
        self.assertClipboardBecomes("2")

        # A text that names no unit: the compute asks for one and keeps the entry.
        self.x.set_clipboard("xyz")
        self.x.key("ctrl+a", "ctrl+v", "3", "Return")
        self.assertEqual(self.x.wait_clipboard_change("xyz", timeout=1.0), "xyz")
        self.assertEqual(self.calc.field_text(), "xyz")
        self.assertEntry("3")


if __name__ == "__main__":
    harness.main()
