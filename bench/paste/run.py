#!/usr/bin/env python3
"""Huge pastes on the real program: the time to the error box and to its details, and the
memory and idle processor time afterwards, for one or more builds side by side.

    bench/paste/run.py [--runs N] [--idle S] [--patience S] [--cases a,b] BUILD_DIR...

Each run starts BUILD_DIR/dralvo-calc afresh under pl_PL.UTF-8 on a private Xvfb with openbox
(the end-to-end harness, tests/e2e/harness.py), computes once so that the program owns the
clipboard, puts the case's text on the primary selection and pastes it into the entry field
with a middle click. Whether the program is busy is asked through the clipboard it owns: a
request for it is answered only once the program's event loop runs again. Then:

  box      from the click until the error box is mapped. A refused paste brings the box by
           itself; otherwise Enter is pressed as soon as the program answers (it may answer
           while it still reads the selection: the Enter then waits its turn) and the box
           reports the entry as no number
  height   the box's height then, px (the screen is 768 high)
  rss/peak VmRSS and VmHWM then, MiB (the program starts at about 35)
  idle     once the box is closed: the processor time used over the next S seconds (default
           3) with whatever the paste left in the focused entry, ms
  details  Enter shows the box again; from "Show Details..." (Tab, then space) until the box
           has grown and the program answers two requests in a row, the second 0.1 s after
           the first (the details are laid out when they are first painted, which may begin
           just after the first answer); "-" where there is no box (a refused paste left the
           entry empty) or it has no details (the space pressed OK)

A step that takes longer than the patience (default 120 s) is shown as ">S" and ends the run.
Prints every run, then the medians of each case with one column per build.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
import harness  # noqa: E402

BREAKS = ["\n", "\r", "\u2028", "\u2029"]
CASES = {
    "lines": "1" + "".join(BREAKS[i % 4] + "1" for i in range(1, 5000)),  # 9,999 characters
    "100k": "9" * 100_000,
    "1M": "9" * (1 << 20),
    "10M": "9" * (10 << 20),
}
STEPS = ("box", "height", "rss", "peak", "idle", "details")


def short_version(build):
    """The short version a build's captions show (DRALVO_SHORT_VERSION of its generated
    dralvo/version.h), or "" when the build has none."""
    try:
        with open(os.path.join(build, "generated", "dralvo", "version.h")) as header:
            found = re.search(r'#define DRALVO_SHORT_VERSION "([^"]*)"', header.read())
    except OSError:
        return ""
    return found.group(1) if found else ""


class TooLong(Exception):
    pass


def answered(x, patience):
    """Waits until the program answers a request for the clipboard it owns; gives the seconds."""
    start = time.monotonic()
    try:
        subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=x.env,
                       capture_output=True, timeout=patience, check=True)
    except subprocess.TimeoutExpired:
        raise TooLong() from None
    return time.monotonic() - start


def set_primary(x, text):
    x.serve_selection(text, "primary")

    def served():
        done = subprocess.run(["xclip", "-o", "-selection", "primary"], env=x.env,
                              capture_output=True, timeout=60)
        return len(done.stdout) == len(text.encode("utf-8"))

    harness.wait_until(served, 60, "the primary selection")


def box_window(x, timeout):
    return harness.wait_until(
        lambda: (x.find_windows(f"^{harness.ERROR_CAPTION}$") or [None])[0], timeout,
        "the error box")


def measure(x, binary, text, idle, patience):
    got = {}
    with harness.Calculator(x, binary=binary) as calc:
        x.key("1", "F1")  # a result: the program now owns the clipboard
        if x.wait_clipboard("1,01325") != "1,01325":
            raise RuntimeError("the first compute gave no result")
        set_primary(x, text)
        try:
            start = time.monotonic()
            x.click(calc.window, *harness.ENTRY_FIELD, button=2)
            answered(x, patience)
            try:
                box = box_window(x, 0.5)
            except harness.Timeout:
                x.key("Return")
                box = box_window(x, patience)
            got["box"] = time.monotonic() - start
            got["height"] = x.window_geometry(box)[3]
            rss, peak = calc.memory_kib()
            got["rss"], got["peak"] = rss / 1024, peak / 1024

            # Back in the entry field, which holds what the paste left there.
            close_box(x, box, patience)
            answered(x, patience)
            before = calc.cpu_seconds()
            time.sleep(idle)
            got["idle"] = (calc.cpu_seconds() - before) * 1000

            # The same box once more, now for its details.
            x.key("Return")
            answered(x, patience)  # after the compute, with the box open or none at all
            try:
                box = box_window(x, 1)
            except harness.Timeout:
                got["details"] = None  # the entry is empty: a prompt, no box
                return got
            x.activate(box)
            height = x.window_geometry(box)[3]
            start = time.monotonic()
            x.key("Tab", "space")

            def details_or_end():
                if not x.find_windows(f"^{harness.ERROR_CAPTION}$"):
                    return "closed"
                try:
                    return "grown" if x.window_geometry(box)[3] > height else None
                except RuntimeError:  # closed in between
                    return None

            if harness.wait_until(details_or_end, patience, "the details") == "closed":
                got["details"] = None  # no details: the space pressed OK
            else:
                answered(x, patience)
                time.sleep(0.1)
                answered(x, patience)
                got["details"] = time.monotonic() - start
                close_box(x, box, patience)
        except (TooLong, harness.Timeout):
            pass
        finally:
            x.drop_clipboard_owners()
    return got


def close_box(x, box, patience):
    x.activate(box)
    x.key("Escape")
    x.wait_no_window(f"^{harness.ERROR_CAPTION}$", timeout=patience)


def shown(step, value):
    if value is None:
        return "-"
    if step in ("box", "details"):
        return f"{value:.3f} s"
    if step == "height":
        return f"{value:.0f} px"
    if step in ("rss", "peak"):
        return f"{value:.1f} MiB"
    return f"{value:.0f} ms"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=3.0)
    parser.add_argument("--patience", type=float, default=120.0)
    parser.add_argument("--cases", default=",".join(CASES))
    parser.add_argument("builds", nargs="+")
    args = parser.parse_args()
    cases = args.cases.split(",")
    binaries = [os.path.join(os.path.abspath(b), "dralvo-calc") for b in args.builds]
    # The caption the harness waits for carries the short version, which a test's registration
    # passes; here the first build's generated version header gives it.
    os.environ.setdefault("DRALVO_SHORT_VERSION", short_version(args.builds[0]))
    missing = harness.missing_requirements()
    missing = [m for m in missing if not m.startswith("DRALVO_CALC")]
    missing += [b for b in binaries if not os.access(b, os.X_OK)]
    if missing:
        sys.exit("missing: " + "; ".join(missing))

    results = {(case, b): [] for case in cases for b in binaries}
    too_long = f">{args.patience:.0f} s"
    artifacts = os.path.join("/tmp", f"dralvo-paste-bench-{os.getpid()}")
    with harness.XServer(artifacts) as x:
        for run in range(args.runs):
            for case in cases:
                for binary in binaries:  # alternately, so that load drift hits all alike
                    got = measure(x, binary, CASES[case], args.idle, args.patience)
                    results[(case, binary)].append(got)
                    cells = [f"{s} {shown(s, got[s]) if s in got else too_long}"
                             for s in STEPS]
                    print(f"run {run + 1} {case:6} {binary}: " + ", ".join(cells), flush=True)

    print("\nmedians (" + " | ".join(args.builds) + ")")
    for case in cases:
        for step in STEPS:
            cells = []
            for binary in binaries:
                runs = results[(case, binary)]
                values = [r.get(step, float("inf")) for r in runs]
                numbers = [v for v in values if v is not None]
                if not numbers:
                    cells.append("-")
                elif any(v == float("inf") for v in numbers):
                    cells.append(too_long)
                else:
                    cells.append(shown(step, statistics.median(numbers)))
            print(f"  {case:6} {step:8} " + " | ".join(f"{c:>12}" for c in cells))


if __name__ == "__main__":
    main()
