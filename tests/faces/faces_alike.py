#!/usr/bin/python3
"""The two faces alike: seeded random sequences of a user's actions (keys, clicks on the keypad,
the selector and the legend, rows chosen by mouse and keyboard, pastes, typed letters, the help
window opened, keys typed into it and clicks on its free area) replayed on the desktop program
and on the page, compared after every action: the entry text, the result line, the clipboard,
the error box (open, its text), the quantity mode, both unit lists (their rows, the selected
row, the shown text, whether the drop-down is open), whether the help window is open and
whether the main window takes input.

    faces_alike.py [--sequences N] [--length L] [--first-seed S]   a run (exit 1 on a difference)
    faces_alike.py --seed S --length L                             one sequence
    faces_alike.py --replay '[["key","F9"],["click","5"]]'          one sequence as printed

The desktop program is DRALVO_CALC (default build/dralvo-calc), the site DRALVO_WEB_SITE
(default build-web/site). Both start once; every sequence starts from the same state
(pressure, both lists refilled, an empty entry, the prompt for a value, the focus on the
pressure item, a sentinel on the clipboard), reached by keys and clicks, or by a restart where
they fail. A sequence that differs is shrunk: actions are deleted while the same fields still
differ, and the shortest one is printed with its seed, ready to replay.

Missing tools, program or site skip the run (exit 77), or fail it under CI=true.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import actions as acts  # noqa: E402

os.environ.setdefault("DRALVO_CALC", os.path.join(ROOT, "build", "dralvo-calc"))
SITE = os.environ.get("DRALVO_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
CHROMIUM = os.environ.get("DRALVO_CHROMIUM", "/usr/bin/chromium")
SKIP = 77

# The fields compared after every action ("from.open": the source list's drop-down). The focus
# is shown with a difference but not compared: the faces may move it differently where the
# platforms do (the page's Tab order, its help button), and a focus that matters shows up in
# what the next key does.
LIST_FIELDS = ("rows", "row", "shown", "open")
FIELDS = (["entry", "line", "clipboard", "error", "mode"]
          + [f"{which}.{field}" for which in acts.LISTS for field in LIST_FIELDS]
          + ["help", "enabled"])

# Differences the faces keep on purpose. Each names the action that shows it; a sequence that
# first differs there is counted, printed once, and not a failure (what follows it is not
# compared: the faces no longer start alike).
KNOWN = {
    ("click", "legend"): "the page's legend lines are buttons that run their preset; the "
                         "desktop's legend is a label",
    ("paste", "1␍⏎2"): "a browser's text field holds no carriage return: a pasted CR LF is one "
                       "line break in the page's entry, both characters in the desktop's",
}

# Differences on purpose that show only in some states: (test of the action and the page's
# state before it, note).
KNOWN_WHEN = [
    (lambda action, page: action in (["key", "Return"], ["key", "space"])
     and page.get("onHelpLink"),
     "Enter or Space on a link of the page's help dialog (reached by Tab) activates the link, "
     "as on any link; the desktop's links take no focus, so the key closes its help window"),
]


def field(state, name):
    value = state
    for part in name.split("."):
        value = value[part]
    if name == "error" and value is not None:
        # Qt's message box puts zero-width spaces into a long word where it may wrap; the
        # user sees none of them.
        value = value.replace("\u200b", "")
    return value


def differences(desktop, page):
    return [name for name in FIELDS if field(desktop, name) != field(page, name)]


class Diverged:
    """Where a sequence first differs: the action's index, the fields, the two states, and the
    page's state before the action."""

    def __init__(self, index, fields, desktop, page, page_before):
        self.index, self.fields, self.desktop, self.page = index, fields, desktop, page
        self.page_before = page_before


class PageFace:
    """page_face.mjs under node: one request a line on its stdin, one answer a line back."""

    def __init__(self, artifacts):
        self._log = open(os.path.join(artifacts, "page_face.log"), "a")
        env = dict(os.environ, DRALVO_WEB_SITE=SITE)
        self.proc = subprocess.Popen(["node", os.path.join(HERE, "page_face.mjs")],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self._log, text=True, env=env,
                                     start_new_session=True)
        ready = self.proc.stdout.readline()
        if '"ready"' not in ready:
            raise RuntimeError(f"the page did not open (see {self._log.name}): {ready!r}")

    def send(self, op, **fields):
        self.proc.stdin.write(json.dumps(dict(op=op, **fields), ensure_ascii=False) + "\n")
        self.proc.stdin.flush()

    def receive(self):
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the page's driver ended (see {self._log.name})")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"the page's driver: {answer['error']}")
        return answer["state"]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        self._log.close()


class Faces:
    def __init__(self, artifacts):
        from desktop_face import DesktopFace
        self.desktop = DesktopFace(artifacts).start()
        try:
            self.page = PageFace(artifacts)
        except Exception:
            self.desktop.stop()
            raise
        self.runs = 0
        self.trace = False

    def stop(self):
        try:
            self.page.stop()
        finally:
            self.desktop.stop()

    def _both(self, op, desktop_call, **fields):
        # The page acts while the desktop does: each waits for its own face only.
        self.page.send(op, **fields)
        desktop = desktop_call()
        return desktop, self.page.receive()

    def reset(self):
        desktop, page = self._both("reset", self.desktop.reset)
        if differences(desktop, page) or desktop["entry"] or desktop["error"] is not None:
            desktop, page = self._both("reload", self.desktop.restart)
            diff = differences(desktop, page)
            if diff:
                raise RuntimeError(f"the faces differ at the start of a sequence: {diff}\n"
                                   f"  desktop: {desktop}\n  page:    {page}")
        return page

    def run(self, sequence):
        """Replays sequence on both faces from the common start; gives a Diverged or None."""
        self.runs += 1
        page_before = self.reset()
        for index, action in enumerate(sequence):
            text = acts.PASTES[action[1]] if action[0] == "paste" else None
            desktop, page = self._both("act", lambda: self.desktop.act(action, text),
                                       action=action, text=text)
            if self.trace:
                print(f"  {index + 1}. {acts.dumps(action)}\n     desktop {brief(desktop)}"
                      f"\n     page    {brief(page)}", flush=True)
            diff = differences(desktop, page)
            if diff:
                # A slow face (an error box still being mapped on a busy machine) gets a second
                # look before the difference counts.
                desktop, page = self._both("state", lambda: self.desktop.settled(pause=0.4))
                diff = differences(desktop, page)
            if diff:
                return Diverged(index, diff, desktop, page, page_before)
            page_before = page
        return None


def brief(state):
    """A state on one line, the lists' rows left out."""
    short = {k: v for k, v in state.items() if k not in acts.LISTS}
    for which in acts.LISTS:
        short[which] = {k: v for k, v in state[which].items() if k != "rows"}
    return show(short, limit=400)


def known(sequence, diverged):
    action = sequence[diverged.index]
    note = KNOWN.get(tuple(action))
    for test, when in KNOWN_WHEN:
        if note is None and test(action, diverged.page_before):
            note = when
    return note


def shrink(faces, sequence, diverged, deadline):
    """Deletes actions while the same fields still differ; gives the shortest sequence found
    and its divergence (the last action of it is where the faces part). Each pass tries every
    action from the last but one backwards; passes repeat until one deletes nothing."""
    best, where = sequence[:diverged.index + 1], diverged
    changed = True
    while changed:
        changed = False
        for j in reversed(range(len(best) - 1)):
            if time.monotonic() >= deadline:
                return best, where
            if j >= len(best) - 1:
                continue  # cut off by a difference that came earlier
            candidate = best[:j] + best[j + 1:]
            got = faces.run(candidate)
            if got and got.fields == where.fields and not known(candidate, got):
                # A difference that now comes earlier cuts the actions after it too.
                best, where = candidate[:got.index + 1], got
                changed = True
    return best, where


def show(value, limit=120):
    text = json.dumps(value, ensure_ascii=False)
    return text if len(text) <= limit else f"{text[:limit]}… ({len(text)} characters)"


def describe(sequence, where):
    lines = [f"  replay: {sys.argv[0]} --replay '{acts.dumps(sequence)}'",
             f"  parts at action {where.index + 1}: {acts.dumps(sequence[where.index])}"]
    for name in where.fields:
        desktop, page = field(where.desktop, name), field(where.page, name)
        at = ""
        if isinstance(desktop, str) and isinstance(page, str) and max(len(desktop),
                                                                      len(page)) > 100:
            # Long texts from a little before where they part.
            start = next((i for i, (a, b) in enumerate(zip(desktop, page)) if a != b),
                         min(len(desktop), len(page)))
            start = max(0, start - 20)
            at = f" from character {start}"
            desktop, page = desktop[start:], page[start:]
        lines.append(f"    {name}{at}: desktop {show(desktop)}")
        lines.append(f"    {' ' * len(name + at)}  page    {show(page)}")
    lines.append(f"    (focus: desktop {where.desktop['focus']!r}, page {where.page['focus']!r})")
    return "\n".join(lines)


def missing_requirements():
    from desktop_face import missing_requirements as desktop_missing
    missing = desktop_missing()
    if shutil.which("node") is None:
        missing.append("the program node")
    if not os.path.exists(CHROMIUM):
        missing.append(f"Chromium ({CHROMIUM})")
    if not os.path.exists(os.path.join(SITE, "index.html")):
        missing.append(f"the built site ({SITE}; scripts/web build)")
    if not os.path.isdir(os.path.join(ROOT, "tests", "web", "node_modules", "puppeteer-core")):
        missing.append("puppeteer-core (npm ci in tests/web)")
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sequences", type=int, default=30)
    parser.add_argument("--length", type=int, default=12)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--seed", type=int, help="run only this sequence")
    parser.add_argument("--replay", action="append",
                        help="run this sequence (JSON, as a failure prints it); repeatable")
    parser.add_argument("--trace", action="store_true",
                        help="print both states after every action")
    parser.add_argument("--shrink-seconds", type=float, default=600,
                        help="time for shrinking in all; later differences print unshrunk")
    options = parser.parse_args()

    missing = missing_requirements()
    if missing:
        text = "missing: " + "; ".join(missing)
        if os.environ.get("CI") == "true":
            print("failed, " + text)
            return 1
        print("skipped, " + text)
        return SKIP

    if options.replay:
        runs = [(f"replay {n}", acts.validate(json.loads(text)))
                for n, text in enumerate(options.replay, 1)]
    elif options.seed is not None:
        runs = [(options.seed, acts.sequence(options.seed, options.length))]
    else:
        runs = [(seed, acts.sequence(seed, options.length))
                for seed in range(options.first_seed, options.first_seed + options.sequences)]

    artifacts = os.environ.get("DRALVO_E2E_ARTIFACTS",
                               os.path.join(tempfile.gettempdir(), "dralvo-faces"))
    os.makedirs(artifacts, exist_ok=True)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, lambda signum, _: sys.exit(128 + signum))

    started = time.monotonic()
    faces = Faces(artifacts)
    faces.trace = options.trace
    shrink_deadline = time.monotonic() + options.shrink_seconds
    causes = {}  # (action, fields) of the shortest sequence -> [shortest, where, seeds]
    known_seen = {}
    failed = []
    try:
        for seed, sequence in runs:
            where = faces.run(sequence)
            if where is None:
                print(f"seed {seed}: alike ({len(sequence)} actions)", flush=True)
                continue
            note = known(sequence, where)
            if note:
                known_seen.setdefault(note, seed)
                print(f"seed {seed}: known difference at action {where.index + 1} "
                      f"({acts.dumps(sequence[where.index])}): {note}", flush=True)
                continue
            failed.append(seed)
            # A difference already shrunk with the same fields at the same action is counted
            # under that cause without shrinking again.
            first_key = (acts.dumps(sequence[where.index]), tuple(where.fields))
            if first_key in causes:
                causes[first_key][2].append(seed)
                print(f"seed {seed}: differs at action {where.index + 1} "
                      f"({first_key[0]}: {', '.join(where.fields)}), as before", flush=True)
                continue
            shortest, at = shrink(faces, sequence, where, shrink_deadline)
            key = (acts.dumps(shortest[at.index]), tuple(at.fields))
            entry = causes.setdefault(key, [shortest, at, []])
            if len(shortest) < len(entry[0]):
                entry[0], entry[1] = shortest, at
            entry[2].append(seed)
            causes.setdefault(first_key, entry)
            print(f"seed {seed}: differs at action {where.index + 1}; shortest "
                  f"({len(shortest)} of {len(sequence)} actions):\n{describe(shortest, at)}",
                  flush=True)
    finally:
        faces.stop()

    elapsed = time.monotonic() - started
    distinct = {id(entry): entry for entry in causes.values()}.values()
    print(f"\n{len(runs)} sequences in {elapsed:.0f} s ({faces.runs} replays): "
          f"{len(failed)} differ, {len(distinct)} distinct causes, "
          f"{len(known_seen)} known difference(s) seen")
    for shortest, at, seeds in sorted(distinct, key=lambda e: len(e[0])):
        print(f"\n{len(seeds)} sequence(s), seeds {seeds}:\n{describe(shortest, at)}")
    for note, seed in known_seen.items():
        print(f"\nknown (allowed), first seen in seed {seed}: {note}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
