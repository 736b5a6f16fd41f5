"""The harness itself: the program comes up on its own display, the clipboard and NumLock
can be set and read, and stopping leaves no process behind."""

import os
import unittest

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
        outer = (self.calc.proc, self.x._xvfb, self.x._wm)
        started = [proc for proc in harness._started if proc not in outer]
        calc.stop()
        x.stop()
        for proc in started:
            self.assertIsNotNone(proc.poll(), proc.args)
            with self.assertRaises(ProcessLookupError):
                os.killpg(proc.pid, 0)
            # Nor anything it started, in its session or out of it.
            self.assertEqual(harness.family(proc), set(), proc.args)


class TerminateTest(unittest.TestCase):
    """terminate() without an X server: what a started process leaves behind."""

    def spawn(self, script):
        proc = harness.spawn(["sh", "-c", script], env=os.environ)
        self.addCleanup(harness.terminate, proc)
        return proc

    def test_ends_a_daemon_that_left_the_session(self):
        # The subshell starts a session of its own and ends: its sleep is adopted by this
        # process, out of the started group and session, found only by the inherited tag.
        proc = self.spawn("(setsid sleep 600 &); exec sleep 600")
        harness.wait_until(lambda: len(harness.family(proc)) == 2, 5, "the daemon to start")
        harness.terminate(proc)
        self.assertEqual(harness.family(proc), set())

    def test_waits_for_a_child_that_outlives_its_parent(self):
        # The child ignores SIGTERM and so outlives the parent, which ends at once: stop waits
        # for it and ends it with SIGKILL.
        proc = self.spawn("trap '' TERM; sleep 600 & trap - TERM; wait")
        harness.wait_until(lambda: len(harness.family(proc)) == 2, 5, "the child to start")
        harness.terminate(proc, grace=0.5, straggle=0.2)
        self.assertEqual(harness.family(proc), set())
        with self.assertRaises(ProcessLookupError):
            os.killpg(proc.pid, 0)


if __name__ == "__main__":
    harness.main()
