"""A Windows shortcut set to run minimized starts the program minimized (iconic, in the task
bar); one set to run normally shows the window. Wine's `start /min` passes the same request
(SW_SHOWMINNOACTIVE) that such a shortcut does."""

import os

import wine  # first: it puts the end-to-end harness on the path

import harness  # noqa: E402


class LaunchTest(wine.WineTestCase):
    def setUp(self):
        self.addCleanup(wine.end_wineserver, self.x.env)

    def start(self, *options):
        env = wine.wine_env(dict(self.x.env, LC_ALL="pl_PL.UTF-8", LANG="pl_PL.UTF-8"))
        exe = wine.windows_path(self.x, os.environ["DRALVO_CALC"])
        harness.spawn([*wine.WINE, "start", *options, exe], env=env)
        search = ["search", "--name", f"^{harness.MAIN_CAPTION}$"]
        return harness.wait_until(lambda: self.x.xdotool(*search, check=False).split(),
                                  wine.START_TIMEOUT, "the main window")[0]

    def wm_state(self, window):
        return self.x.run(["xprop", "-id", window, "WM_STATE"], check=False)

    def test_minimized_start_stays_in_the_task_bar(self):
        window = self.start("/min")
        harness.wait_until(lambda: "Iconic" in self.wm_state(window), 20,
                           "the window to be iconic")
        self.assertEqual(self.x.find_windows(f"^{harness.MAIN_CAPTION}$"), [])

    def test_normal_start_shows_the_window(self):
        window = self.start()
        harness.wait_until(lambda: "Normal" in self.wm_state(window), 20,
                           "the window to be shown")


if __name__ == "__main__":
    wine.main()
