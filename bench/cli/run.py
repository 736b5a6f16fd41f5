#!/usr/bin/python3
"""dralvo-convert on a million readings against its peers and a naive floor, side by side in
one run. Run by hand, never as a test (the numbers depend on the machine and its load):

    bench/cli/run.py [--rounds R] [--lines N] [--sample S] [--qalc-sample Q] [--starts K]
                     [--separator , | .] [--convert PROGRAM] [--variant NAME=PROGRAM]...
                     [--fifo] BUILD_DIR

What it measures, each in every round, the rounds interleaved so that drift in the machine's
load hits every program alike:
  - BUILD_DIR/dralvo-convert bar psi on N random readings (default 1,000,000) and on none (its
    start); the per-line cost is (time for N lines - time for none) / N;
  - the same readings as a spreadsheet's records, `08:00,"7,5",12` (the time, the reading quoted
    as a spreadsheet quotes a field that holds the delimiter, a temperature), converted with
    --column 2 --delimiter , (column mode), its cost per record against the cost per line of
    the one-value-a-line form;
  - the naive floor BUILD_DIR/bench/dralvo-cli-floor (read a line, strtod, one multiplication,
    printf "%.15g") the same way;
  - GNU units (`units -t`, a line with the value and its unit, then a line with the wanted unit)
    on the first S readings (default 10,000) and on none, and qalc (`qalc -t -f -`, "VALUE bar to
    psi" a line) on the first Q (default S) and on none;
  - the start of one conversion (`dralvo-convert 7,5 bar psi`) against /bin/true, K pairs a
    round (default 100), alternating;
  - dralvo-convert's peak resident memory on the first 1,000 readings and on all N, in both
    forms (and the floor's, for scale), by /usr/bin/time;
  - each --variant, a further build of dralvo-convert, like dralvo-convert itself on the N
    readings, on none and on one value (in the same start pairs), to show what one change costs
    or gains side by side with it.
Times are wall-clock from spawn to exit; the processor time (user and system) is shown beside
them, which a loaded machine disturbs less. --fifo runs the benchmark and every program it starts
under the real-time policy SCHED_FIFO (as root), so that other processes on a busy machine
wait instead of them: their wall-clock times are then their own. Output goes to /dev/null, input comes from a file. It prints the medians,
the ratios of the medians with the range of the ratios within each round, and the goals.

The readings are written as a data logger writes them (three decimals, 0 to 16 bar, a fixed
seed) with the run's decimal separator (--separator, default ','), and dralvo-convert and the
floor run under the matching locale (pl_PL.UTF-8 for ',', C.UTF-8 for '.'). units and qalc read
'.' only, so their sample is the same readings written with '.'. Missing peers are installed
through scripts/lib/common.sh (BENCH_PACKAGES).
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SEED = 25
START_VALUE = "7,5"


def readings(count, seed=SEED):
    """count readings in bar as a data logger writes them: three decimals, 0 to 16 bar."""
    rng = random.Random(seed)
    return [f"{rng.randrange(16000) / 1000:.3f}" for _ in range(count)]


def records(values, separator):
    """The readings as a spreadsheet saves a log with a comma between the fields: the time of
    day, the reading (quoted when it holds the comma), the temperature."""
    for i, value in enumerate(values):
        reading = value.replace(".", separator)
        if "," in reading:
            reading = f'"{reading}"'
        minutes = i % (24 * 60)
        yield f"{minutes // 60:02d}:{minutes % 60:02d},{reading},{12 + i % 7}"


def field_value(field):
    """A CSV field's value: without its quotes, doubled quotes as one."""
    if field.startswith('"') and field.endswith('"') and len(field) > 1:
        return field[1:-1].replace('""', '"')
    return field


def ensure_peers():
    if shutil.which("units") and shutil.which("qalc") and os.access("/usr/bin/time", os.X_OK):
        return
    common = os.path.join(ROOT, "scripts", "lib", "common.sh")
    subprocess.run(["bash", "-c", f'source "{common}" && ensure_packages "${{BENCH_PACKAGES[@]}}"'],
                   check=True)


def spawn_timed(argv, stdin_path, env):
    """Runs argv with stdin from stdin_path and stdout and stderr into /dev/null; gives (wall
    seconds, processor seconds, exit status)."""
    actions = [(os.POSIX_SPAWN_OPEN, 0, stdin_path, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    return wall, usage.ru_utime + usage.ru_stime, os.waitstatus_to_exitcode(status)


def peak_rss_kib(argv, stdin_path, env, report):
    """The peak resident memory of argv in KiB, by /usr/bin/time: a child spawned from this
    process would inherit its high-water mark (Linux keeps it across exec), time's is small."""
    with open(stdin_path, "rb") as given, open(os.devnull, "wb") as null:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + argv, stdin=given,
                       stdout=null, env=env, check=True)
    with open(report) as kib:
        return int(kib.read().split()[-1])


class Bench:
    def __init__(self, args):
        self.args = args
        build = os.path.abspath(args.build)
        self.convert = os.path.abspath(args.convert or os.path.join(build, "dralvo-convert"))
        self.floor = os.path.join(build, "bench", "dralvo-cli-floor")
        for program in (self.convert, self.floor):
            if not os.access(program, os.X_OK):
                sys.exit(f"missing {program}: build it (cmake --build {args.build} --target "
                         f"{os.path.basename(program)})")
        ensure_peers()
        self.units = shutil.which("units")
        self.qalc = shutil.which("qalc")
        self.true = shutil.which("true") if not os.access("/bin/true", os.X_OK) else "/bin/true"
        locale = "pl_PL.UTF-8" if args.separator == "," else "C.UTF-8"
        self.env = dict(os.environ, LC_ALL=locale, LANG=locale)
        self.peer_env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
        self.variants = []  # (name, program)
        for given in args.variant:
            name, _, program = given.partition("=")
            program = os.path.abspath(program)
            if (not name.isalnum() or name in ("convert", "floor", "units", "qalc")
                    or not os.access(program, os.X_OK)):
                sys.exit(f"bad --variant {given}: NAME=PROGRAM, NAME of letters or digits")
            self.variants.append((name, program))
        self.tmp = tempfile.mkdtemp(prefix="dralvo-clibench-")
        self.column = [self.convert, "--column", "2", "--delimiter", ",", "bar", "psi"]
        self.samples = {}  # name -> list of (wall, cpu), one a run
        self.memory = {}  # name -> list of peak RSS in KiB, one a round

    def write_inputs(self):
        values = readings(self.args.lines)
        sep = self.args.separator

        def write(name, lines):
            path = os.path.join(self.tmp, name)
            with open(path, "w", encoding="ascii") as out:
                out.write("".join(f"{line}\n" for line in lines))
            return path

        self.all = write("readings.txt", (v.replace(".", sep) for v in values))
        self.thousand = write("readings-1000.txt", (v.replace(".", sep) for v in values[:1000]))
        self.empty = write("empty.txt", [])
        self.columns_all = write("records.csv", records(values, sep))
        self.columns_thousand = write("records-1000.csv", records(values[:1000], sep))
        sample = values[:self.args.sample]
        self.units_in = write("units.txt", (f"{v} bar\npsi" for v in sample))
        self.qalc_in = write("qalc.txt", (f"{v} bar to psi" for v in values[:self.args.qalc_sample]))

    def check_outputs(self):
        """Once, untimed: every program converts every line (a broken build is no benchmark)."""
        few = min(10, self.args.qalc_sample)
        cases = [("dralvo-convert", [self.convert, "bar", "psi"], self.thousand, self.env, 1000),
                 ("floor", [self.floor], self.thousand, self.env, 1000),
                 ("units", [self.units, "-t"], self.units_in, self.peer_env, self.args.sample),
                 ("qalc", [self.qalc, "-t", "-f", "-"],
                  self._head(self.qalc_in, few), self.peer_env, few)]
        cases += [(name, [program, "bar", "psi"], self.thousand, self.env, 1000)
                  for name, program in self.variants]
        for name, argv, path, env, lines in cases:
            with open(path, "rb") as given:
                done = subprocess.run(argv, stdin=given, capture_output=True, env=env)
            out = done.stdout.decode("utf-8", "replace").splitlines()
            if done.returncode != 0 or len(out) != lines or not all(out):
                sys.exit(f"{name} did not convert every line (exit {done.returncode}, "
                         f"{len(out)} lines of {lines}): {done.stderr[:300]!r}")
        # Column mode: every record converted, to the digits of the one-value-a-line form, the
        # other fields as they were.
        runs = []
        for argv, path in (([self.convert, "bar", "psi"], self.thousand),
                           (self.column, self.columns_thousand)):
            with open(path, "rb") as given:
                runs.append(subprocess.run(argv, stdin=given, capture_output=True, env=self.env))
        plain, column = (r.stdout.decode("utf-8").splitlines() for r in runs)
        with open(self.columns_thousand, encoding="utf-8") as given:
            records_in = given.read().splitlines()
        for number, (value, line, record) in enumerate(zip(plain, column, records_in), 1):
            head, tail = record.split(",", 1)[0], record.rsplit(",", 1)[1]
            middle = line[len(head) + 1:len(line) - len(tail) - 1]
            if (not line.startswith(head + ",") or not line.endswith("," + tail)
                    or field_value(middle) != value):
                sys.exit(f"column mode, record {number}: {record!r} gave {line!r}, "
                         f"not the value {value!r}")
        if runs[1].returncode != 0 or len(column) != 1000:
            sys.exit(f"column mode did not convert every record (exit {runs[1].returncode}, "
                     f"{len(column)} records of 1000): {runs[1].stderr[:300]!r}")
        value = subprocess.run([self.convert, START_VALUE.replace(",", self.args.separator),
                                "bar", "psi"], capture_output=True, text=True, env=self.env)
        if value.returncode != 0 or not value.stdout.strip():
            sys.exit(f"dralvo-convert {value.args[1]} bar psi failed: {value.stderr}")
        print(f"dralvo-convert {value.args[1]} bar psi -> {value.stdout.strip()}")

    def _head(self, path, lines):
        short = path + f".{lines}"
        with open(path) as given, open(short, "w") as out:
            for _ in range(lines):
                out.write(given.readline())
        return short

    def measure(self, name, argv, stdin_path, env):
        wall, cpu, code = spawn_timed(argv, stdin_path, env)
        if code != 0:
            sys.exit(f"{name}: exit status {code}")
        self.samples.setdefault(name, []).append((wall, cpu))

    def round(self, number):
        sep = self.args.separator
        jobs = [
            ("convert N", [self.convert, "bar", "psi"], self.all, self.env),
            ("convert 0", [self.convert, "bar", "psi"], self.empty, self.env),
            ("convert 1000", [self.convert, "bar", "psi"], self.thousand, self.env),
            ("column N", self.column, self.columns_all, self.env),
            ("column 0", self.column, self.empty, self.env),
            ("floor N", [self.floor], self.all, self.env),
            ("floor 0", [self.floor], self.empty, self.env),
            ("units S", [self.units, "-t"], self.units_in, self.peer_env),
            ("units 0", [self.units, "-t"], self.empty, self.peer_env),
            ("qalc S", [self.qalc, "-t", "-f", "-"], self.qalc_in, self.peer_env),
            ("qalc 0", [self.qalc, "-t", "-f", "-"], self.empty, self.peer_env),
            ("starts", None, None, None),
            ("memory", None, None, None),
        ]
        for variant, program in self.variants:
            jobs += [(f"{variant} N", [program, "bar", "psi"], self.all, self.env),
                     (f"{variant} 0", [program, "bar", "psi"], self.empty, self.env)]
        shift = number % len(jobs)  # each round starts with another program
        for name, argv, path, env in jobs[shift:] + jobs[:shift]:
            if name == "starts":
                value = [START_VALUE.replace(",", sep), "bar", "psi"]
                for _ in range(self.args.starts):
                    self.measure("/bin/true", [self.true], self.empty, self.env)
                    self.measure("convert one value", [self.convert] + value, self.empty, self.env)
                    for variant, program in self.variants:
                        self.measure(f"{variant} one value", [program] + value, self.empty,
                                     self.env)
            elif name == "memory":
                report = os.path.join(self.tmp, "rss")
                for lines, path, csv in (("1000", self.thousand, self.columns_thousand),
                                         ("N", self.all, self.columns_all)):
                    for what, argv, given in (("convert", [self.convert, "bar", "psi"], path),
                                              ("floor", [self.floor], path),
                                              ("column", self.column, csv)):
                        self.memory.setdefault(f"{what} {lines}", []).append(
                            peak_rss_kib(argv, given, self.env, report))
            else:
                self.measure(name, argv, path, env)
        print(f"round {number + 1} of {self.args.rounds} done", file=sys.stderr)

    # -- the report ---------------------------------------------------------------------------

    def median(self, name, field=0):
        return statistics.median(s[field] for s in self.samples[name])

    def per_line(self, name, lines, round_index=None, field=0):
        """(time for the lines - time for none) / lines, of the medians or of one round."""
        start = f"{name.split()[0]} 0"
        if round_index is None:
            many, none = self.median(name, field), self.median(start, field)
        else:
            many = self.samples[name][round_index][field]
            none = self.samples[start][round_index][field]
        return (many - none) / lines

    def report(self):
        a = self.args
        rounds = range(a.rounds)
        print(f"\n{a.rounds} rounds; N = {a.lines:,} readings, units on {a.sample:,}, "
              f"qalc on {a.qalc_sample:,}; separator '{a.separator}'"
              f"{'; under SCHED_FIFO' if a.fifo else ''}")
        print(f"\n{'run':<20}{'wall median':>14}{'range':>26}{'cpu median':>14}")
        variant_runs = [f"{v} {what}" for v, _ in self.variants for what in ("N", "0", "one value")]
        for name in ["convert N", "convert 1000", "convert 0", "column N", "column 0",
                     "floor N", "floor 0", "units S",
                     "units 0", "qalc S", "qalc 0", "convert one value", "/bin/true"] + variant_runs:
            walls = [s[0] for s in self.samples[name]]
            print(f"{name:<20}{_ms(statistics.median(walls)):>14}"
                  f"{_ms(min(walls)) + ' - ' + _ms(max(walls)):>26}"
                  f"{_ms(self.median(name, 1)):>14}")

        lines = {"convert": a.lines, "column": a.lines, "floor": a.lines, "units": a.sample,
                 "qalc": a.qalc_sample}
        size = {"convert": "N", "column": "N", "floor": "N", "units": "S", "qalc": "S"}
        cost = {k: self.per_line(f"{k} {size[k]}", n) for k, n in lines.items()}
        cpu = {k: self.per_line(f"{k} {size[k]}", n, field=1) for k, n in lines.items()}
        print("\nper line (time for the lines - start) / lines, of the medians:")
        for k in lines:
            print(f"  {k:<10}{_us(cost[k]):>14} wall{_us(cpu[k]):>14} cpu")

        def per_round(k):
            return [self.per_line(f"{k} {size[k]}", lines[k], r) for r in rounds]

        peer = min(("units", "qalc"), key=lambda k: cost[k])
        faster = cost[peer] / cost["convert"]
        to_floor = cost["convert"] / cost["floor"]
        to_plain = cost["column"] / cost["convert"]
        plain_r = [c / p for c, p in zip(per_round("column"), per_round("convert"))]
        whole = self.median("column N") / self.median("convert N")
        faster_r = [p / c for p, c in zip(per_round(peer), per_round("convert"))]
        floor_r = [c / f for c, f in zip(per_round("convert"), per_round("floor"))]
        start = self.median("convert one value") - self.median("/bin/true")
        pairs = [c[0] - t[0] for c, t in zip(self.samples["convert one value"],
                                              self.samples["/bin/true"])]
        start_cpu = self.median("convert one value", 1) - self.median("/bin/true", 1)
        rss = {name: max(kib) for name, kib in self.memory.items()}
        rss_small, rss_big = rss["convert 1000"], rss["convert N"]

        print("\ngoals (ratios of the medians; in brackets the range over the rounds):")
        _goal(f"per line, {peer} (the faster peer) / dralvo-convert", faster,
              f"[{min(faster_r):.1f} - {max(faster_r):.1f}]", faster >= 10, ">= 10")
        _goal("per line, dralvo-convert / floor", to_floor,
              f"[{min(floor_r):.2f} - {max(floor_r):.2f}]", to_floor <= 1.5, "<= 1.5")
        _goal("per record, column mode (08:00,\"7,5\",12) / one value a line", to_plain,
              f"[{min(plain_r):.2f} - {max(plain_r):.2f}]; whole runs {whole:.2f}",
              to_plain <= 2, "<= 2")
        one = START_VALUE.replace(",", a.separator)
        print(f"  start, dralvo-convert {one} bar psi - /bin/true: {_ms(start)} "
              f"(median of the {len(pairs)} pairs' differences "
              f"{_ms(statistics.median(pairs))}; goal <= 2 ms) "
              f"{'met' if start <= 0.002 else 'MISSED'}; in processor time {_ms(start_cpu)}")
        print(f"  peak RSS, {a.lines:,} lines / 1,000 lines: {rss_big} / {rss_small} KiB = "
              f"{rss_big / rss_small:.3f} (goal: flat, <= 1.05) "
              f"{'met' if rss_big <= rss_small * 1.05 else 'MISSED'} (the floor: "
              f"{rss['floor N']} / {rss['floor 1000']} KiB; the highest of the rounds)")
        col_small, col_big = rss["column 1000"], rss["column N"]
        print(f"  peak RSS, column mode, {a.lines:,} records / 1,000 records: {col_big} / "
              f"{col_small} KiB = {col_big / col_small:.3f} (goal: flat, <= 1.05) "
              f"{'met' if col_big <= col_small * 1.05 else 'MISSED'} (medians of the rounds: "
              f"{statistics.median(self.memory['column N'])} / "
              f"{statistics.median(self.memory['column 1000'])} KiB)")
        self.report_variants()

    def report_variants(self):
        """Each variant against dralvo-convert: per line the ratio of the medians, and in brackets
        the range of the same ratio within each round; the start as the difference of the medians
        of the pairs' differences to /bin/true."""
        if not self.variants:
            return
        a = self.args
        mine = [self.per_line("convert N", a.lines, r) for r in range(a.rounds)]
        mine_cpu = [self.per_line("convert N", a.lines, r, field=1) for r in range(a.rounds)]
        true = self.samples["/bin/true"]
        start = [c[0] - t[0] for c, t in zip(self.samples["convert one value"], true)]
        print("\nvariants / dralvo-convert (ratios of the medians; in brackets over the rounds):")
        for variant, program in self.variants:
            theirs = [self.per_line(f"{variant} N", a.lines, r) for r in range(a.rounds)]
            theirs_cpu = [self.per_line(f"{variant} N", a.lines, r, field=1)
                          for r in range(a.rounds)]
            wall = self.per_line(f"{variant} N", a.lines) / self.per_line("convert N", a.lines)
            cpu = (self.per_line(f"{variant} N", a.lines, field=1)
                   / self.per_line("convert N", a.lines, field=1))
            ratios = [t / m for t, m in zip(theirs, mine)]
            ratios_cpu = [t / m for t, m in zip(theirs_cpu, mine_cpu)]
            their_start = [v[0] - t[0] for v, t in zip(self.samples[f"{variant} one value"], true)]
            print(f"  {variant} ({program}):")
            print(f"    per line {_us(self.per_line(f'{variant} N', a.lines))} against "
                  f"{_us(self.per_line('convert N', a.lines))}: {wall:.3f} "
                  f"[{min(ratios):.3f} - {max(ratios):.3f}]; in processor time {cpu:.3f} "
                  f"[{min(ratios_cpu):.3f} - {max(ratios_cpu):.3f}]")
            print(f"    start above /bin/true (median of the pairs' differences) "
                  f"{_ms(statistics.median(their_start))} against "
                  f"{_ms(statistics.median(start))}: "
                  f"{(statistics.median(their_start) - statistics.median(start)) * 1000:+.3f} ms")

    def run(self):
        try:
            self.write_inputs()
            self.check_outputs()
            for number in range(self.args.rounds):
                self.round(number)
            self.report()
        finally:
            shutil.rmtree(self.tmp)


def _ms(seconds):
    return f"{seconds * 1000:.3f} ms"


def _us(seconds):
    return f"{seconds * 1e6:.3f} µs"


def _goal(what, value, spread, met, goal):
    print(f"  {what}: {value:.2f} {spread} (goal {goal}) {'met' if met else 'MISSED'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--sample", type=int, default=10_000)
    parser.add_argument("--qalc-sample", type=int)
    parser.add_argument("--starts", type=int, default=100)
    parser.add_argument("--separator", choices=(",", "."), default=",")
    parser.add_argument("--convert", help="the program to measure (default BUILD_DIR/dralvo-convert)")
    parser.add_argument("--variant", action="append", default=[], metavar="NAME=PROGRAM",
                        help="a further build of dralvo-convert, measured side by side with it")
    parser.add_argument("--fifo", action="store_true",
                        help="run under SCHED_FIFO, ahead of the machine's other load (root)")
    parser.add_argument("build", metavar="BUILD_DIR")
    args = parser.parse_args()
    if args.fifo:
        # The programs started inherit the policy.
        os.sched_setscheduler(0, os.SCHED_FIFO, os.sched_param(10))
    if args.qalc_sample is None:
        args.qalc_sample = args.sample
    Bench(args).run()


if __name__ == "__main__":
    main()
