"""The keyboard of the real program on X11: the key map, the presets and the mode keys, the
entry text read back by select-all and copy, the values by the clipboard after a compute."""

import shutil

import calculator
import harness

PAD_DIGITS = [f"KP_{d}" for d in range(10)]

# Each preset with an entry keyed before it (xdotool key names) and the value it puts on the
# clipboard.
PRESETS = [(key, ["comma" if c == "," else c for c in entry], value)
           for key, entry, value in calculator.presets()]


class KeysTest(harness.CalculatorTestCase):
    def test_digits_of_both_blocks_with_and_without_shift_or_ctrl(self):
        self.calc.focus_entry()
        self.x.key(*[str(d) for d in (1, 2, 3, 4, 5, 6, 7, 8, 9, 0)])
        self.x.set_numlock(True)
        self.x.press_pad(*PAD_DIGITS)
        # Shift+8 arrives as an asterisk, yet it is the 8 key; Ctrl changes no key either.
        self.x.key("shift+8", "ctrl+5")
        self.assertEntry("1234567890" "0123456789" "85")

    def test_a_layout_change_while_running_takes_effect_at_the_next_key(self):
        if "wine" in harness.TOOLS:
            self.skipTest("the Windows program takes its key codes from Windows (here Wine)")
        # Keys by their codes: 10 … 13 bear 1 … 4 and 14 bears 5 (on the shift level in French),
        # 59 is the comma in US and ';' in French, 58 is 'm' in US and the comma in French.
        self.addCleanup(self.x.run, ["setxkbmap", "us"])
        self.calc.focus_entry()
        self.x.key("2", "Escape")  # a key read under the layout the program started with
        self.x.run(["setxkbmap", "fr"])
        self.x.press_keycodes(10, 58, 14)
        self.x.key("F1")
        self.assertClipboardBecomes("1,519875")
        self.x.press_keycodes(11, 59, 14)  # ';' is no decimal key
        self.x.key("F1")
        self.assertClipboardBecomes("25,33125")

        self.x.run(["setxkbmap", "us"])
        self.x.press_keycodes(12, 58, 59, 14)
        self.x.key("F1")
        self.assertClipboardBecomes("3,546375")

    def test_zero_never_leads_and_every_decimal_key_adds_one_comma(self):
        self.calc.focus_entry()
        self.x.set_numlock(True)
        self.x.key("0")
        self.x.press_pad("KP_0")
        # The full stop keys the locale's comma; no decimal key adds a second one.
        self.x.key("1", "period", "comma", "5", "period")
        self.x.press_pad("KP_Decimal")
        self.x.key("comma")
        self.assertEntry("1,5")

        # Backspace removes the comma, after which the pad's decimal key adds one again.
        self.x.key("BackSpace", "BackSpace")
        self.x.press_pad("KP_Decimal")
        self.x.key("2", "F1")
        self.assertClipboardBecomes("1,2159")

    def test_pad_keys_without_numlock_only_act_on_the_field(self):
        self.calc.focus_entry()
        self.x.key("1", "2")
        self.x.set_numlock(False)
        # KP_Delete at the caret (the end) deletes nothing; KP_Home last, as it moves the caret.
        self.x.press_pad("KP_Delete", "KP_0", "KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6",
                         "KP_8", "KP_9", "KP_7")
        self.x.key("3")  # appended at the end wherever the caret stands
        self.assertEntry("123")

    def test_backspace_removes_one_character_and_esc_empties(self):
        self.calc.focus_entry()
        self.x.key("1", "comma", "2", "5", "BackSpace")
        self.assertEntry("1,2")
        # Ctrl+Backspace also types a Backspace: one character, not a word.
        self.x.key("ctrl+BackSpace")
        self.assertEntry("1,")

        self.x.key("Escape", "3")
        self.assertEntry("3")

    def test_enter_computes_and_a_preset_on_an_empty_entry_still_selects(self):
        self.x.set_clipboard("untouched")
        # An empty entry: the preset selects kPa -> bar and shows a prompt, no clipboard copy.
        self.x.key("F3")
        self.x.key("Return")
        self.assertEqual(self.x.wait_clipboard_change("untouched", timeout=1.0), "untouched")

        self.x.key("2", "5", "0", "Return")
        self.assertClipboardBecomes("2,5")
        # The entry emptied with the result, so the next digits start a new number.
        self.x.key("5", "KP_Enter")
        self.assertClipboardBecomes("0,05")

    def test_every_preset_gives_its_value(self):
        # F1 to F10 in turn (F7 switches to flow), then F1 again from flow.
        for key, entry, value in PRESETS + PRESETS[:1]:
            with self.subTest(key=key):
                self.x.key(*entry, key)
                self.assertClipboardBecomes(value)

    def test_mode_keys_refill_the_lists_only_on_a_change(self):
        self.calc.focus_list("source")
        self.x.key("F12", "Down")  # flow, then the list's first row by its own arrow key
        self.assertEqual(self.calc.field_text(), "l/s [l/s]")

        self.x.key("F12")  # flow already: the chosen row stays
        self.assertEqual(self.calc.field_text(), "l/s [l/s]")

        self.x.key("F11")
        self.assertEqual(self.calc.field_text(), "przelicz z")
        self.x.key("Down")
        self.assertEqual(self.calc.field_text(), "atm [atm]")

        # Digits typed in a list go to the entry; a preset of the other mode refills and selects.
        self.x.key("x", "y", "7", "F9")
        self.assertClipboardBecomes("0,42")
        self.calc.focus_list("source")
        self.assertEqual(self.calc.field_text(), "l/min [l/min]")

    def test_typed_letters_and_alt_keys_change_nothing(self):
        self.calc.focus_entry()
        self.x.key("1", "2")
        self.x.type_text_as_keys("abc xyz;/-+=")
        self.x.key("alt+5", "alt+BackSpace", "alt+F1", "alt+Return", "alt+comma")
        self.assertEntry("12")
        self.x.key("F1")
        self.assertClipboardBecomes("12,159")

    def test_keyboard_paste_reaches_the_entry_unfiltered(self):
        # The program reads the keys at once, and a second late (as on a busy machine).
        for stall in (0, 1.0):
            with self.subTest(stall=stall):
                self.calc.focus_entry()
                self.x.set_clipboard("4")
                if stall:
                    self.calc.stall(stall)
                self.x.key("ctrl+v")
                # The program fetches the pasted text from the clipboard's owner when it reads
                # the key: the clipboard changes only once the entry holds the first paste.
                self.assertEntry("4")
                self.x.key("End")  # the entry was read by select-all: leave the selection
                self.x.set_clipboard(",5")
                self.x.key("shift+Insert", "F1")
                self.assertClipboardBecomes("4,559625")

    def test_pasted_text_that_is_no_number_shows_the_error_box_and_the_program_goes_on(self):
        # The program acts on the click and the keys at once, and a second late, as on a busy
        # machine: meanwhile the test goes on, and what it waits for comes late.
        for stall in (0, 1.0):
            with self.subTest(stall=stall):
                self.x.set_clipboard("12abc")
                self.calc.focus_entry()
                x, y = harness.ENTRY_FIELD
                before = self.x.popups()
                if stall:
                    self.calc.stall(stall)
                self.x.click(self.calc.window, x, y, button=3)  # the field's own context menu
                menu = self.x.wait_popup(before, "the entry's context menu")
                self.x.key("w")  # "&Wklej": Paste in Qt's Polish menu
                # The open menu holds the keyboard: a key that arrives before the program has
                # closed it goes to the menu and is lost. The program closes it, then pastes,
                # fetching the text from the clipboard's owner: nothing here touches the
                # clipboard until the error box shows that F1, read after the paste, found the
                # text in the entry.
                self.x.wait_popup_gone(menu, "the context menu to close")
                self.x.key("F1")

                # The box's message is the window tests' matter: X11 offers no way to read it.
                box = self.x.wait_window(f"^{harness.ERROR_CAPTION}$")
                self.x.activate(box)
                self.x.key("Return")  # OK
                self.x.wait_no_window(f"^{harness.ERROR_CAPTION}$")

                self.assertTrue(self.calc.running())
                self.assertEntry("12abc")  # the failed compute kept the entry
                self.x.key("Escape", "2", "F2")
                self.assertClipboardBecomes("1,97384653343203")


class FullStopLocaleKeysTest(harness.CalculatorTestCase):
    """Under a locale whose separator is '.', every decimal key keys a full stop, and values
    are written with it; a pasted comma is still no number there."""

    locale = "C.UTF-8"

    def test_every_decimal_key_keys_the_full_stop_once(self):
        self.x.key("2", "F1")
        self.assertClipboardBecomes("2.0265")

        self.x.key("1", "comma", "5", "F1")
        self.assertClipboardBecomes("1.519875")

        self.calc.focus_entry()
        self.x.set_numlock(True)
        self.x.key("1", "period", "2", "comma", "5")
        self.x.press_pad("KP_Decimal")
        self.assertEntry("1.25")
        self.x.key("F1")
        self.assertClipboardBecomes("1.2665625")

        self.x.press_pad("KP_Decimal")
        self.x.key("5", "F2")
        self.assertClipboardBecomes("0.493461633358007")

    def test_a_pasted_comma_is_reported_and_the_entry_kept(self):
        self.calc.focus_entry()
        self.x.set_clipboard("12,5")
        self.x.key("ctrl+v", "F1")
        box = self.x.wait_window(f"^{harness.ERROR_CAPTION}$")
        self.x.activate(box)
        self.x.key("Return")
        self.x.wait_no_window(f"^{harness.ERROR_CAPTION}$")
        self.assertEntry("12,5")


if __name__ == "__main__":
    harness.main(also_missing=[] if shutil.which("setxkbmap") else ["the program setxkbmap"])
