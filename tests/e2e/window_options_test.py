"""The toolbar's window options in the real program under openbox: stay on top as the window
manager's above state, collapse and expand as the outer window's height, each keeping the
window's place, its contents and its keyboard, and the two independent of each other."""

import harness
import wm

# The result display in client coordinates (its last two columns lie outside the window).
RESULT_DISPLAY = (2, 82, 276, 25)


def expected_heights(frame):
    """(collapsed, expanded) client heights for a frame, the collapsed ones as a range: the
    outer heights 135 and 294 where the frame allows them, the result display whole and the
    keypad hidden in any frame. A program that cannot know the window manager's frame may
    take any collapsed height that keeps the result display whole."""
    if not harness.FRAME_FROM_WINDOW_MANAGER:
        return wm.COLLAPSED_CLIENT_HEIGHTS, wm.EXPANDED_CLIENT_HEIGHT
    chrome = frame.top + frame.bottom
    collapsed = min(max(wm.COLLAPSED_OUTER_HEIGHT - chrome, wm.COLLAPSED_CLIENT_HEIGHTS[0]),
                    wm.COLLAPSED_CLIENT_HEIGHTS[-1])
    return range(collapsed, collapsed + 1), wm.EXPANDED_CLIENT_HEIGHT


class WindowOptionsTest(harness.CalculatorTestCase):
    def stay_on_top(self, on):
        """Clicks the stay-on-top button and waits for the window manager to see the change;
        gives the main window's id, looked up again."""
        wm.click_tool(self.x, wm.main_window(self.x), wm.STAY_ON_TOP)
        return harness.wait_until(
            lambda: self._window_with_above(on), harness.PATIENCE,
            f"_NET_WM_STATE_ABOVE to be {'set' if on else 'cleared'}")

    def _window_with_above(self, on):
        window = wm.main_window(self.x)
        return window if ("_NET_WM_STATE_ABOVE" in wm.wm_state(self.x, window)) == on else None

    def collapse_or_expand(self, client_heights):
        window = wm.main_window(self.x)
        wm.click_tool(self.x, window, wm.COLLAPSE)
        harness.wait_until(lambda: wm.client_rect(self.x, window).height in client_heights,
                           harness.PATIENCE, f"a client height in {client_heights}")
        return wm.outer_rect(self.x, window)

    def test_stay_on_top_sets_the_above_state_and_keeps_place_and_contents(self):
        # A result with a raised digit, then an entry typed but not yet computed.
        self.x.key("1", "0", "0", "0", "F9")
        self.assertClipboardBecomes("60")
        self.x.key("2")
        window = wm.main_window(self.x)
        place = wm.outer_rect(self.x, window)
        display = wm.pixels(self.x, window, RESULT_DISPLAY)
        self.assertNotIn("_NET_WM_STATE_ABOVE", wm.wm_state(self.x, window))

        for on in (True, False):
            with self.subTest(stay_on_top=on):
                window = self.stay_on_top(on)
                self.assertEqual(wm.outer_rect(self.x, window), place)
                self.assertEqual(wm.pixels(self.x, window, RESULT_DISPLAY), display,
                                 "the result line changed")

        # The entry and both chosen units survived: Enter computes 2 l/min in m3/h.
        self.x.key("Return")
        self.assertClipboardBecomes("0,12")

    def test_collapse_and_expand_change_only_the_height_and_keep_the_keyboard(self):
        window = wm.main_window(self.x)
        frame = wm.frame_extents(self.x, window)
        collapsed, expanded = expected_heights(frame)
        start = wm.outer_rect(self.x, window)
        self.assertEqual(start.height - frame.top - frame.bottom, expanded)

        outer = self.collapse_or_expand(collapsed)
        self.assertEqual((outer.x, outer.y, outer.width), (start.x, start.y, start.width))
        if frame.top + frame.bottom == wm.EXPANDED_OUTER_HEIGHT - expanded:
            self.assertEqual(outer.height, wm.COLLAPSED_OUTER_HEIGHT)

        # Collapsed, the keypad is out of view, yet the keys still enter and compute.
        self.x.key("5", "F1")
        self.assertClipboardBecomes("5,06625")
        self.x.key("7", "Return")
        self.assertClipboardBecomes("7,09275")

        outer = self.collapse_or_expand([expanded])
        self.assertEqual(outer, start)
        self.x.key("3", "Return")
        self.assertClipboardBecomes("3,03975")

    def test_the_two_options_do_not_touch_each_other(self):
        frame = wm.frame_extents(self.x, wm.main_window(self.x))
        collapsed, expanded = expected_heights(frame)

        self.stay_on_top(True)
        self.collapse_or_expand(collapsed)
        window = wm.main_window(self.x)
        self.assertIn("_NET_WM_STATE_ABOVE", wm.wm_state(self.x, window))

        window = self.stay_on_top(False)
        self.assertIn(wm.client_rect(self.x, window).height, collapsed)
        self.collapse_or_expand([expanded])
        self.assertNotIn("_NET_WM_STATE_ABOVE", wm.wm_state(self.x, wm.main_window(self.x)))


if __name__ == "__main__":
    harness.main()
