"""The decimal separator of the Windows program under Wine comes from the Windows user's
regional settings, and a change of that setting while the program runs counts from the next
compute on: a tool of the test's own changes the setting and broadcasts WM_SETTINGCHANGE, as
the Control Panel does."""

import os

import wine

SET_SEPARATOR = os.environ.get("DRALVO_SET_SEPARATOR")


class SettingsTest(wine.WineTestCase):
    def set_separator(self, text):
        code, out = wine.run_windows_program(self.x, [SET_SEPARATOR, text])
        self.assertEqual((code, out), (0, text))

    def test_separator_follows_the_users_settings_while_running(self):
        self.addCleanup(self.set_separator, ",")
        self.calc.focus_entry()
        self.x.key("1", "comma", "5", "F1")  # 1,5 atm -> bar under the Polish settings
        self.assertClipboardBecomes("1,519875")

        self.set_separator(".")
        self.x.key("1", "comma", "5", "F1")  # the comma key now gives the new separator
        self.assertClipboardBecomes("1.519875")

        self.set_separator(",")
        self.x.key("2", "comma", "5", "F1")
        self.assertClipboardBecomes("2,533125")


if __name__ == "__main__":
    wine.main()
