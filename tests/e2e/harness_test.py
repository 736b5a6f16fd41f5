"""The harness itself: the program comes up on its own display, the clipboard and NumLock
can be set and read, and stopping leaves no process behind."""

import os

import harness


class HarnessTest(harness.CalculatorTestCase):
    def test_program_window_clipboard_and_numlock(self):
        self.assertTrue(self.calc.running())
        self.assertEqual(self.x.find_windows(f"^{harness.MAIN_CAPTION}$"), [self.calc.window])
        self.assertEqual(self.x.find_windows(f"^{harness.ERROR_CAPTION}$"), [])

        self.x.set_clipboard("zażółć 1,5")
        self.assertEqual(self.x.clipboard(), "zażółć 1,5")

        for on in (True, False, True):
            self.x.set_numlock(on)
            self.assertEqual(self.x.numlock(), on)

    def test_stop_ends_every_process_it_started(self):
        x = harness.XServer(self.artifacts, window_manager=True).start()
        calc = harness.Calculator(x).start()
        x.set_clipboard("1")
        started = list(harness._started)
        calc.stop()
        x.stop()
        for proc in started:
            if proc in (self.calc.proc, self.x._xvfb, self.x._wm):
                continue
            self.assertIsNotNone(proc.poll(), proc.args)
            with self.assertRaises(ProcessLookupError):
                os.killpg(proc.pid, 0)


if __name__ == "__main__":
    harness.main()
