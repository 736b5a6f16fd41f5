"""dralvo-convert against the desktop program: for a seeded sample of computes made in the
window as a user makes them (the presets F1 to F10 after a keyed value, rows chosen in both
lists and a keyed value, pasted values that fail), the command line given the same value and
units prints the window's result line with --line (its raised digits as ² and ³) and, without,
the value the window put on the clipboard; a value the window refuses makes it print the error
box's text on standard error and exit with status 1.

The window runs on a private Xvfb and is read over AT-SPI (tests/faces/desktop_face.py), the
result line with its raised characters, the error box's text and the clipboard; both run under
pl_PL.UTF-8. The units go to the command line by the tag in the list's brackets or in the
result line, one or the other as the seed draws.
"""

import os
import random
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "faces"))

import harness  # noqa: E402
import process  # noqa: E402
from desktop_face import LIST_TEXT, DesktopFace  # noqa: E402
from desktop_face import missing_requirements as desktop_missing  # noqa: E402

CONVERT = os.environ.get("DRALVO_CONVERT", "")
LOCALE = "pl_PL.UTF-8"
SEED = "cli-alike/1"
SENTINEL = "\u2400cli-alike"
SUPERSCRIPT = {"2": "\u00b2", "3": "\u00b3"}

# (mode, row) of the units whose tag raises a digit: kg/cm2, m3/min, m3/h.
RAISED = [(0, 9), (1, 3), (1, 4)]
ROWS = {0: 14, 1: 6}
PAIRS_A_MODE = 4
# Pasted values the window refuses: a letter (the reader's message, which quotes the text) and
# a number beyond the double range.
FAILING = ["12,5x", "9" * 400]


def keyed_value(rng):
    """A value as a user keys it: no leading zero, a comma and decimals half of the time."""
    value = str(rng.randint(1, 9999))
    if rng.random() < 0.5:
        value += "," + "".join(str(rng.randint(0, 9)) for _ in range(rng.randint(1, 3)))
    return value


def computes(rng):
    """The sample: ("preset", key, value) for F1 … F10, then ("rows", mode, from, to, value) for
    a few pairs of each mode with every unit that raises a digit among them."""
    cases = [("preset", f"F{n}", keyed_value(rng)) for n in range(1, 11)]
    pairs = [(1, 3, 4)]  # raised digits on both sides
    for mode, row in RAISED:
        other = rng.randrange(ROWS[mode])
        pair = (mode, row, other) if rng.random() < 0.5 else (mode, other, row)
        if pair not in pairs:
            pairs.append(pair)
    for mode in (0, 1):
        while sum(pair[0] == mode for pair in pairs) < PAIRS_A_MODE:
            pair = (mode, rng.randrange(ROWS[mode]), rng.randrange(ROWS[mode]))
            if pair not in pairs:
                pairs.append(pair)
    pairs.sort(key=lambda pair: pair[0])  # fewer mode changes
    return cases + [("rows", mode, source, target, keyed_value(rng))
                    for mode, source, target in pairs]


def list_tag(label):
    """The tag in a list row's brackets: "kg na cm^2 [kg/cm^2]" -> "kg/cm^2",
    "hektopaskal (hPa)" -> "hPa"."""
    return re.search(r"[\[(]([^\])]*)[\])]$", label).group(1)


def line_tags(line):
    """The two tags of a result line: "1 [atm] = 1,01325 [bar]" -> ("atm", "bar")."""
    return tuple(re.findall(r"\[([^]]*)\]", line))


def convert(*args):
    return subprocess.run([CONVERT, *args], capture_output=True, text=True, timeout=10,
                          env=dict(os.environ, LC_ALL=LOCALE, LANG=LOCALE))


class CommandLineAlikeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        artifacts = os.environ.get("DRALVO_E2E_ARTIFACTS", "/tmp/dralvo-e2e")
        os.makedirs(artifacts, exist_ok=True)
        cls.face = DesktopFace(artifacts)
        try:
            cls.face.start()
            cls.face.reset()
        except BaseException:
            cls.face.stop()
            raise
        cls.x = cls.face.x

    @classmethod
    def tearDownClass(cls):
        cls.face.stop()

    # -- the window, as a user drives it ------------------------------------------------------

    def shown_line(self):
        """The result line as the window shows it: a character drawn raised becomes its
        superscript."""
        text = self.face._controls["line"].queryText()
        shown, at = [], 0
        while at < text.characterCount:
            attributes, start, end = text.getAttributeRun(at, False)
            run = text.getText(start, end)
            if "vertical-align:super" in attributes:
                run = "".join(SUPERSCRIPT.get(c, c) for c in run)
            shown.append(run)
            at = max(end, at + 1)
        return "".join(shown)

    def compute_in_window(self, value, press):
        """Keys the value into the entry and computes by the key `press`; gives the window's
        state once the value is on the clipboard (the line is written before it is copied)."""
        self.face.calc.focus_entry()
        self.x.key(*["comma" if c == "," else c for c in value])
        self.x.drop_clipboard_owners()
        self.x.set_clipboard(SENTINEL)
        self.x.key(press)
        self.x.wait_clipboard_change(SENTINEL, timeout=harness.PATIENCE)
        return self.face.read_state()

    def choose_row(self, which, row):
        """Focuses a list and moves its row with the arrow keys, as a user does."""
        now = self.face._list_state(which)["row"]
        self.x.click(self.face.calc.window, *LIST_TEXT[which])
        if row != now:
            self.x.key(*(["Down"] * (row - now) if row > now else ["Up"] * (now - row)))
        harness.wait_until(lambda: self.face._list_state(which)["row"] == row, harness.PATIENCE,
                           f"row {row} in the {which} list")

    def window_result(self, case):
        if case[0] == "preset":
            _, key, value = case
            return value, self.compute_in_window(value, key)
        _, mode, source, target, value = case
        self.x.key("F11" if mode == 0 else "F12")
        self.choose_row("from", source)
        self.choose_row("to", target)
        return value, self.compute_in_window(value, "Return")

    # -- the checks ---------------------------------------------------------------------------

    def test_a_compute_prints_the_window_line_and_its_clipboard_value(self):
        rng = random.Random(SEED)
        for case in computes(rng):
            value, state = self.window_result(case)
            line = self.shown_line()
            with self.subTest(case=case, line=line):
                self.assertIsNone(state["error"])
                if case[0] == "rows":
                    self.assertEqual((state["from"]["row"], state["to"]["row"]), case[2:4])
                self.assertEqual(line.replace("\u00b2", "2").replace("\u00b3", "3"),
                                 state["line"])
                # Each unit by the list's tag or the line's, as the seed draws.
                tags = [rng.choice((list_tag(state[which]["shown"]), tag))
                        for which, tag in zip(("from", "to"), line_tags(state["line"]))]
                shown = convert("--line", value, *tags)
                self.assertEqual((shown.returncode, shown.stdout, shown.stderr),
                                 (0, line + "\n", ""))
                plain = convert(value, *tags)
                self.assertEqual((plain.returncode, plain.stdout, plain.stderr),
                                 (0, state["clipboard"] + "\n", ""))

    def test_a_value_the_window_refuses_prints_its_box_text_and_fails(self):
        self.x.key("F1")  # atm -> bar, with an empty entry: a prompt, no box
        for value in FAILING:
            self.face.act(["paste", "value"], value)
            self.x.key("Return")
            box = harness.wait_until(self.face._error_box, harness.PATIENCE, "the error box")
            self.face._close_error_windows()
            self.face.calc.focus_entry()
            self.x.key("Escape")
            with self.subTest(value=value[:20], box=box[:80]):
                failed = convert(value, "atm", "bar")
                self.assertEqual((failed.returncode, failed.stdout), (1, ""))
                self.assertIn(box.replace("\u200b", ""), failed.stderr)


def missing_requirements():
    missing = desktop_missing()
    if not CONVERT or not os.access(CONVERT, os.X_OK):
        missing.append("DRALVO_CONVERT (the path of the built dralvo-convert)")
    return missing


if __name__ == "__main__":
    process.run_suite(missing_requirements(), 300)
