"""The built dralvo-convert as a user's script meets it: for each case its standard output
(bytes), standard error and exit status, with bad input of every kind.

    program_test.py [--windows] <command...>

The command may begin with the emulator that runs the target's programs (qemu, wine). With
--windows the cases that need a POSIX system (locales, /dev/full, closed descriptors, a
terminal) are left out and the Windows program's own (the user's regional settings) run.
"""

import os
import pty
import select
import subprocess
import sys
import tempfile
import time

NAME = b"dralvo-convert: "
USAGE_HINT = b"Opis u\xc5\xbcycia: dralvo-convert --help\n"
LIST_HINT = "Listę jednostek wypisuje: dralvo-convert --list\n".encode()
NOT_A_NUMBER = b"' is not a valid floating point value.\n"
TOO_LONG = "wartość ma ponad 10\u00a0000 znaków: tyle najwyżej mieści pole kalkulatora\n".encode()


def line_error(number, text):
    return NAME + b"wiersz %d: " % number + text


def not_a_number(number, value):
    return line_error(number, b"'" + value + NOT_A_NUMBER)


# name, arguments, standard input, expected output, expected error, status[, posix only].
# A standard input of None leaves it closed.
def cases(scratch):
    missing = os.path.join(scratch, "brak.txt")
    big = b"1\n" + b"5" * (10 * 1024 * 1024) + b"\n2\n"
    pl = {"LC_ALL": "pl_PL.UTF-8"}
    return [
        # One value.
        ("one value", ["7,5", "bar", "psi"], b"", b"108,778312361214\n", b"", 0),
        ("whole line", ["--line", "7", "kg/cm^2", "KG/M2"], b"",
         "7 [kg/cm²] = 70000,0000000003 [kg/m²]\n".encode(), b"", 0),
        ("negative value", ["-5", "bar", "kPa"], b"", b"-500\n", b"", 0),
        ("after --", ["--separator", ".", "--", "-.5", "m3/godz", "l/min"], b"", b"-8.33333333333333\n",
         b"", 0),
        ("letters", ["7a", "bar", "psi"], b"", b"", NAME + b"'7a" + NOT_A_NUMBER, 1),
        ("empty value", ["", "bar", "psi"], b"", b"", NAME + "Wprowadź wartość.\n".encode(), 1),
        ("overflow", ["1E308", "bar", "Pa"], b"", b"", NAME + b"Floating point overflow.\n", 1),
        # Usage.
        ("unknown unit", ["1", "bra", "psi"], b"", b"",
         NAME + "nieznana jednostka „bra”; najbliższe: bar\n".encode() + LIST_HINT, 2),
        ("pressure with flow", ["1", "bar", "l/s"], b"", b"",
         NAME + "nie można przeliczyć ciśnienia („bar”) na wydajność („l/s”)\n".encode() + LIST_HINT, 2),
        ("unknown option", ["--fast", "bar", "psi"], b"", b"", NAME + b"nieznana opcja --fast\n" + USAGE_HINT, 2),
        ("one argument", ["bar"], b"", b"", NAME + "za mało argumentów\n".encode() + USAGE_HINT, 2),
        ("value and one unit", ["7,5", "bar"], b"", b"",
         NAME + "za mało argumentów: po wartości podaje się dwie jednostki (WARTOŚĆ Z NA)\n".encode() + USAGE_HINT,
         2),
        ("four arguments", ["1", "bar", "psi", "x"], b"", b"", NAME + "za dużo argumentów\n".encode() + USAGE_HINT,
         2),
        ("bad separator", ["--separator", ";", "1", "bar", "psi"], b"", b"",
         NAME + "--separator przyjmuje „,” albo „.”\n".encode() + USAGE_HINT, 2),
        ("column zero", ["--column", "0", "bar", "psi"], b"", b"",
         NAME + "--column przyjmuje numer pola: 1, 2, 3…\n".encode() + USAGE_HINT, 2),
        # Many values: every line gets its line, in order.
        ("many values", ["bar", "kPa"], b"1\n2,5\n-,5\n", b"100\n250\n-50\n", b"", 0),
        ("from a file", ["bar", "kPa", "values.txt"], b"", b"100\n250\n", b"", 0),
        ("standard input named", ["bar", "kPa", "-"], b"3\n", b"300\n", b"", 0),
        ("no last line end", ["bar", "kPa"], b"1\n2", b"100\n200\n", b"", 0),
        ("letters in a line", ["bar", "psi"], b"1\nabc\n0\n", b"14,5037749814952\n\n0\n",
         not_a_number(2, b"abc"), 1),
        ("two separators", ["bar", "psi"], b"1,2,3\n", b"\n", not_a_number(1, b"1,2,3"), 1),
        ("empty lines stay empty", ["bar", "bar"], b"1\n\n\n2\n", b"1\n\n\n2\n", b"", 0),
        ("spaces only", ["bar", "bar"], b"   \n1\n", b"\n1\n", b"", 0),
        ("invalid UTF-8", ["bar", "bar"], b"7\xff\n", b"\n",
         line_error(1, "'7\ufffd".encode() + NOT_A_NUMBER), 1),
        ("NUL bytes", ["bar", "bar"], b"1\x002\n\x00\n", b"\n\n",
         line_error(1, "'1␀2".encode() + NOT_A_NUMBER) + line_error(2, "'␀".encode() + NOT_A_NUMBER), 1),
        ("CR LF", ["bar", "bar"], b"1,5\r\n2\r\n\r\n", b"1,5\n2\n\n", b"", 0),
        ("a CR inside", ["bar", "bar"], b"1\r2\n", b"\n", line_error(1, "'1↵2".encode() + NOT_A_NUMBER), 1),
        ("10 MB line", ["bar", "bar"], big, b"1\n\n2\n", line_error(2, TOO_LONG), 1),
        ("the longest value", ["bar", "bar"], b"0" * 10000 + b"\n" + b"0" * 10001 + b"\n", b"0\n\n",
         line_error(2, TOO_LONG), 1),
        ("whole lines", ["--line", "l/min", "m3/h"], b"12,5\n\nx\n", "12,5 [l/min] = 0,75 [m³/h]\n\n\n".encode(),
         not_a_number(3, b"x"), 1),
        # Columns.
        ("column", ["--column", "2", "psi", "bar"], b"a;14,5037749814952;c\r\nb;;d\n;\n",
         b"a;1;c\nb;;d\n;\n", b"", 0),
        ("column by tab", ["--column", "1", "--delimiter", "tab", "bar", "kPa"], b"1\tx\n2\n", b"100\tx\n200\n",
         b"", 0),
        ("column missing", ["--column", "3", "bar", "kPa"], b"1;2\n1;2;3\n", b"1;2\n1;2;300\n",
         line_error(1, "brak pola 3 (wiersz przepisany bez zmian)\n".encode()), 1),
        ("column fails", ["--column", "2", "bar", "kPa"], b"a;x;b\n", b"a;;b\n", not_a_number(1, b"x"), 1),
        # Files.
        ("missing file", ["bar", "psi", missing], b"", b"",
         NAME + f"nie można czytać: „{missing}”: nie ma takiego pliku\n".encode() + USAGE_HINT, 2),
        ("a directory", ["bar", "psi", scratch], b"", b"",
         NAME + f"nie można czytać: „{scratch}”: to katalog, nie plik\n".encode() + USAGE_HINT, 2),
        ("standard input closed", ["bar", "psi"], None, b"",
         NAME + "nie można czytać: standardowe wejście: strumień jest zamknięty\n".encode() + USAGE_HINT, 2,
         "posix"),
        # The separator from the locale, as the window takes it.
        ("Polish locale", ["7,5", "bar", "psi"], b"", b"108,778312361214\n", b"", 0, "posix", pl),
        ("C locale", ["7.5", "bar", "psi"], b"", b"108.778312361214\n", b"", 0, "posix", {"LC_ALL": "C"}),
        ("LC_NUMERIC before LANG", ["7.5", "bar", "psi"], b"", b"108.778312361214\n", b"", 0, "posix",
         {"LC_ALL": "", "LC_NUMERIC": "C", "LANG": "pl_PL.UTF-8"}),
        ("option over locale", ["--separator", ".", "7.5", "bar", "psi"], b"", b"108.778312361214\n", b"", 0,
         "posix", pl),
        # On Windows the user's regional settings, which Wine takes from the locale it starts in.
        ("Polish settings", ["7,5", "bar", "psi"], b"", b"108,778312361214\n", b"", 0, "windows", pl),
        ("English settings", ["7.5", "bar", "psi"], b"", b"108.778312361214\n", b"", 0, "windows",
         {"LC_ALL": "C"}),
        ("locale not installed", ["7.5", "bar", "psi"], b"", b"108.778312361214\n",
         NAME + "ustawień regionalnych „xx_YY.UTF-8” nie ma w systemie; separator dziesiętny to „.” "
                "(zmienia go --separator)\n".encode(), 0, "posix", {"LC_ALL": "xx_YY.UTF-8"}),
    ]


def run_case(command, scratch, case, windows):
    name, arguments, stdin, out, err, status = case[:6]
    only = case[6] if len(case) > 6 else None
    env = dict(os.environ, LC_ALL="C", LANG="C")
    env.pop("LC_NUMERIC", None)
    env.update(case[7] if len(case) > 7 else {})
    if (only == "posix" and windows) or (only == "windows" and not windows):
        return None
    if not any(a in ("--separator",) for a in arguments) and only is None:
        arguments = ["--separator", ","] + arguments
    kwargs = {"stdin": subprocess.DEVNULL}
    if stdin is None:
        kwargs = {"preexec_fn": lambda: os.close(0)}
    elif stdin:
        kwargs = {"input": stdin}
    done = subprocess.run(command + arguments, cwd=scratch, env=env, capture_output=True, timeout=120,
                          **kwargs)
    problems = []
    if done.stdout != out:
        problems.append(f"output {done.stdout[:200]!r} != {out[:200]!r}")
    if done.stderr != err:
        problems.append(f"error {done.stderr[:300]!r} != {err[:300]!r}")
    if done.returncode != status:
        problems.append(f"status {done.returncode} != {status}")
    return problems


def output_faults(command, scratch):
    """Standard output closed, full, or a pipe whose reader goes away."""
    faults = []
    base = command + ["--separator", ",", "bar", "kPa"]
    closed = subprocess.run(base, input=b"1\n", capture_output=False, stdout=None, stderr=subprocess.PIPE,
                            preexec_fn=lambda: os.close(1), timeout=60)
    want = NAME + "nie można zapisać wyniku: strumień jest zamknięty\n".encode()
    if closed.returncode != 3 or closed.stderr != want:
        faults.append(f"stdout closed: status {closed.returncode}, {closed.stderr!r}")
    with open("/dev/full", "wb") as full:
        done = subprocess.run(base, input=b"1\n" * 100000, stdout=full, stderr=subprocess.PIPE, timeout=60)
    want = NAME + "nie można zapisać wyniku: brak miejsca na urządzeniu\n".encode()
    if done.returncode != 3 or done.stderr != want:
        faults.append(f"stdout full: status {done.returncode}, {done.stderr!r}")
    # The reader takes one line and goes: a quiet end, status 141, whatever is still unread.
    with open(os.path.join(scratch, "many.txt"), "wb") as f:
        f.write(b"1\n" * 2000000)
    reader = subprocess.Popen(["head", "-n", "1"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    with open(os.path.join(scratch, "many.txt"), "rb") as stdin:
        program = subprocess.Popen(base, stdin=stdin, stdout=reader.stdin, stderr=subprocess.PIPE)
    reader.stdin.close()
    first = reader.stdout.read()
    reader.wait()
    err = program.stderr.read()
    program.wait(timeout=60)
    if first != b"100\n" or err != b"" or program.returncode != 141:
        faults.append(f"reader gone: {first!r}, status {program.returncode}, {err!r}")
    return faults


def terminal_faults(command):
    """On a terminal every line goes out as soon as it is converted, before the input ends."""
    main, secondary = pty.openpty()
    program = subprocess.Popen(command + ["--separator", ",", "bar", "kPa"], stdin=subprocess.PIPE,
                               stdout=secondary, stderr=secondary)
    os.close(secondary)
    program.stdin.write(b"1,5\n")
    program.stdin.flush()
    seen = b""
    deadline = time.monotonic() + 20
    while b"\n" not in seen and time.monotonic() < deadline:
        if select.select([main], [], [], 0.5)[0]:
            seen += os.read(main, 1024)
    program.stdin.close()
    program.wait(timeout=20)
    os.close(main)
    return [] if seen.startswith(b"150\r\n") else [f"terminal: {seen!r} before the input ended"]


def main():
    args = sys.argv[1:]
    windows = args[0] == "--windows"
    command = args[1:] if windows else args
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "values.txt"), "wb") as f:
            f.write(b"1\r\n2,5\n")
        for case in cases(scratch):
            problems = run_case(command, scratch, case, windows)
            if problems:
                faults.append(f"{case[0]}: " + "; ".join(problems))
        if not windows:
            faults += output_faults(command, scratch)
            faults += terminal_faults(command)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
