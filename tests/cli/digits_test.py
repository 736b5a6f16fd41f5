"""dralvo-convert prints the window's digits: for every unit pair and the engine's hard inputs,
its standard output equals, byte for byte, what ConvertEntry gives (written by digits_driver),
and its exit status says whether a value failed.

    digits_test.py [--sample] --driver <command...> --program <command...>

Each command may begin with the emulator that runs the target's programs (qemu, wine). Where
starting a program is slow (Wine), --sample keeps the pairs that have the base unit (bar, l/s)
on one side, which still meets every unit in both directions and every raised digit.
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile


def split_commands(argv):
    driver = argv[argv.index("--driver") + 1 : argv.index("--program")]
    program = argv[argv.index("--program") + 1 :]
    return driver, program


BASES = ("bar", "l/s")
RAISED = ("g/cm2", "kg/m2", "kg/cm2", "m3/min", "m3/h")


def sampled(run):
    separator, form, source, target = run[:4]
    if separator == ".":
        return form == "value" and source == "bar" and target in ("bar", "psi", "Pa")
    through_base = source in BASES or target in BASES
    return through_base and (form == "value" or source in RAISED or target in RAISED)


@contextlib.contextmanager
def one_wine_server(program):
    """Where the program runs under Wine: Wine's server and its system processes (services,
    the desktop process) started once before the runs, with none of the test's streams, and
    ended after them. Otherwise every run brings the whole of Wine up and down again around
    one program, and hands those processes its standard output and error, which they keep
    open until they have shut down, seconds after the program has ended."""
    if not any(os.path.basename(word).startswith("wine") for word in program[:-1]):
        yield
        return
    server = shutil.which("wineserver") or "wineserver"
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL)
    subprocess.run([server, "-w"], **quiet)  # a server left by an earlier test ends first
    subprocess.run([server, "-p"], check=True, **quiet)  # stays when its last program ends
    try:
        subprocess.run(program + ["--list"], check=True, **quiet)
        yield
    finally:
        subprocess.run([server, "-k"], **quiet)
        subprocess.run([server, "-w"], **quiet)


def main():
    sample = "--sample" in sys.argv
    driver, program = split_commands(sys.argv[1:])
    with tempfile.TemporaryDirectory() as folder, one_wine_server(program):
        subprocess.run(driver + ["."], cwd=folder, check=True)
        with open(os.path.join(folder, "cases.txt"), encoding="utf-8") as cases:
            runs = [line.split() for line in cases]
        if sample:
            runs = [run for run in runs if sampled(run)]
        faults = 0
        for separator, form, source, target, values, expected_file, status in runs:
            options = ["--separator", separator] + (["--line"] if form == "line" else [])
            with open(os.path.join(folder, values), "rb") as stdin:
                done = subprocess.run(program + options + [source, target], cwd=folder,
                                      stdin=stdin, capture_output=True)
            with open(os.path.join(folder, expected_file), "rb") as f:
                expected = f.read()
            if done.stdout != expected or done.returncode != int(status):
                faults += 1
                got, want = done.stdout.split(b"\n"), expected.split(b"\n")
                first = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b),
                             min(len(got), len(want)))
                print(f"{separator} {form} {source} -> {target}: status {done.returncode} "
                      f"(want {status}), line {first + 1}: "
                      f"{got[first] if first < len(got) else None!r} "
                      f"!= {want[first] if first < len(want) else None!r}; "
                      f"{len(done.stdout)} bytes out, standard error {done.stderr[:300]!r}")
        print(f"{len(runs)} runs, {faults} differ")
        sys.exit(1 if faults or not runs else 0)


if __name__ == "__main__":
    main()
