"""What every test compositor (sway, GNOME's shell, KWin) offers on top of its own start(),
stop(), windows() and clipboard(): use as a context, a window by its title, waits for windows
and for the clipboard.

A compositor class lists its windows as dictionaries, bottom to top, each with its title under
TITLE, and reads the clipboard as text (None where there is none).
"""

import time

import process


class Compositor:
    TITLE = "title"

    def start(self):
        raise NotImplementedError

    def stop(self):
        raise NotImplementedError

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    def windows(self):
        raise NotImplementedError

    def clipboard(self):
        raise NotImplementedError

    def window(self, title):
        matches = [w for w in self.windows() if w.get(self.TITLE) == title]
        return matches[0] if matches else None

    def wait_window(self, title, timeout=process.PATIENCE):
        return process.wait_until(lambda: self.window(title), timeout, f"the window {title}")

    def wait_no_window(self, title, timeout=process.PATIENCE):
        process.wait_until(lambda: self.window(title) is None, timeout,
                           f"the window {title} to go")

    def wait_clipboard(self, expected, timeout=process.PATIENCE):
        """The clipboard's text once it is `expected`, or whatever it holds at the timeout."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.clipboard()
            if text == expected or time.monotonic() > deadline:
                return text
            time.sleep(0.05)
