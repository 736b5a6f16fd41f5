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


HEADER_HINT = " Jeśli to nagłówek, przepisze go bez zmian opcja --header.\n".encode()


def first_line_not_a_number(value):
    """Line 1's failure, which suggests --header."""
    return not_a_number(1, value)[:-1] + HEADER_HINT


def usage(text):
    return NAME + text.encode() + b"\n" + USAGE_HINT


def unit_problem(text):
    return NAME + text.encode() + b"\n" + LIST_HINT


ALL_BAR = "\n".join(["atm\t7,4019245003701", "bar\t7,5", "mbar\t7500", "Pa\t750000", "hPa\t7500",
                     "kPa\t750", "MPa\t0,75", "g/cm2\t7650", "kg/m2\t76478,7159881572",
                     "kg/cm2\t7,64787159881573", "mmHg\t5625", "psi\t108,778312361214",
                     "mmH2O\t76478,715975", "cmH2O\t7650"]).encode() + b"\n"
BAR_PSI = b"108,778312361214"


# name, arguments, standard input, expected output, expected error, status[, posix only].
# A standard input of None leaves it closed.
def cases(scratch):
    missing = os.path.join(scratch, "brak.txt")
    big = b"1\n" + b"5" * (10 * 1024 * 1024) + b"\n2\n"
    big_quoted = b'1;2\n"' + b"x;\n" * (3 * 1024 * 1024) + b'";1\n'
    COLUMN_USAGE = "--column przyjmuje numery pól od 1, jak cut: 2, 2,4, 2-4 albo 3- (każde pole raz, zakres rosnący)"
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
        # A value and one unit: the value in every unit of its quantity, in the lists' order.
        ("every unit", ["7,5", "bar"], b"", ALL_BAR, b"", 0),
        ("every unit, gauge", ["7,5", "barg"], b"", ALL_BAR.replace(b"\t", b"g\t"), b"", 0),
        ("every unit, lines", ["--line", "3", "m3/h"], b"",
         "3 [m³/h] = 0,833333333333333 [l/s]\n3 [m³/h] = 50 [l/min]\n3 [m³/h] = 3000 [l/h]\n"
         "3 [m³/h] = 0,05 [m³/min]\n3 [m³/h] = 3 [m³/h]\n3 [m³/h] = 1,866 [SCFM]\n".encode(), b"", 0),
        ("every unit, not a number", ["7a", "bar"], b"", b"", NAME + b"'7a" + NOT_A_NUMBER, 1),
        ("every unit, overflow in one", ["1E304", "bar"], b"",
         b"atm\t9,86923266716013E303\nbar\t1E304\nmbar\t1E307\nPa\t\nhPa\t1E307\nkPa\t1E306\nMPa\t1E303\n"
         b"g/cm2\t1,02E307\nkg/m2\t1,01971621317543E308\nkg/cm2\t1,01971621317543E304\nmmHg\t7,5E306\n"
         b"psi\t1,45037749814952E305\nmmH2O\t1,019716213E308\ncmH2O\t1,02E307\n",
         NAME + b"Pa: Floating point overflow.\n", 1),
        ("every unit, unknown unit", ["7,5", "bra"], b"", b"",
         unit_problem("nieznana jednostka „bra”; najbliższe: bar"), 2),
        # The names of the trade.
        ("normal cubic metres", ["1", "Nm3/h", "SCFM"], b"", b"0,622\n", b"", 0),
        ("normal litres", ["10", "Nl/min", "m3/h"], b"", b"0,6\n", b"", 0),
        # Posix only: Wine, started in the C locale, hands a UTF-8 argument over as other characters.
        ("raised power digit", ["--separator", ",", "1", "Nm³/h", "m^3/min"], b"", b"0,0166666666666667\n", b"", 0,
         "posix"),
        ("two gauge units", ["100", "psig", "barg"], b"", b"6,8947567186878\n", b"", 0),
        ("gauge with plain", ["1", "kPag", "Pa"], b"", b"1000\n", b"", 0),
        ("gauge with absolute", ["1", "barg", "psia"], b"", b"",
         unit_problem("nie można przeliczyć ciśnienia względnego („barg”) na bezwzględne („psia”): różnią się "
                      "o ciśnienie atmosferyczne, którego kalkulator nie zakłada"), 2),
        ("actual flow", ["1", "ACFM", "SCFM"], b"", b"",
         unit_problem("„ACFM” to wydajność rzeczywista, w warunkach wlotu: do przeliczenia potrzeba jej "
                      "ciśnienia i temperatury, a kalkulator liczy litry i metry sześcienne w warunkach "
                      "normalnych (0 °C, 1 atm) i SCFM w standardowych"), 2),
        ("a typo in the file form", ["bra", "psi", "dane.txt"], b"", b"",
         unit_problem("nieznana jednostka „bra”; najbliższe: bar"), 2),
        ("a typo in the value form", ["7,5", "bar", "psj"], b"", b"",
         unit_problem("nieznana jednostka „psj”; najbliższe: psi"), 2),
        ("four arguments", ["1", "bar", "psi", "x"], b"", b"", NAME + "za dużo argumentów\n".encode() + USAGE_HINT,
         2),
        ("bad separator", ["--separator", ";", "1", "bar", "psi"], b"", b"",
         NAME + "--separator przyjmuje „,” albo „.”\n".encode() + USAGE_HINT, 2),
        ("column zero", ["--column", "0", "bar", "psi"], b"", b"", usage(COLUMN_USAGE), 2),
        ("column range down", ["--column", "3-2", "bar", "psi"], b"", b"", usage(COLUMN_USAGE), 2),
        ("column twice", ["--column", "2,2", "bar", "psi"], b"", b"", usage(COLUMN_USAGE), 2),
        ("column overlapping", ["--column", "2-4,3", "bar", "psi"], b"", b"", usage(COLUMN_USAGE), 2),
        ("header zero", ["--header=0", "bar", "psi"], b"", b"",
         usage("--header przyjmuje liczbę wierszy nagłówka: 1, 2, 3…"), 2),
        ("a value for --line", ["--line=x", "1", "bar", "psi"], b"", b"", usage("opcja --line nie przyjmuje wartości"),
         2),
        ("a value for --help", ["--help=1"], b"", b"", usage("opcja --help nie przyjmuje wartości"), 2),
        ("no value for --column", ["bar", "psi", "--column"], b"", b"", usage("opcja --column wymaga wartości"), 2),
        ("quote as delimiter", ["--delimiter", '"', "bar", "psi"], b"", b"",
         usage("--delimiter przyjmuje jeden znak (np. „;”, „,”; nie cudzysłów) albo „tab”"), 2),
        ("column with one value", ["--column", "2", "1", "bar", "psi"], b"", b"",
         usage("--column, --delimiter i --header dotyczą wielu wartości (Z NA [PLIK])"), 2),
        # Many values: every line gets its line, in order.
        ("many values", ["bar", "kPa"], b"1\n2,5\n-,5\n", b"100\n250\n-50\n", b"", 0),
        ("from a file", ["bar", "kPa", "values.txt"], b"", b"100\r\n250\n", b"", 0),
        ("standard input named", ["bar", "kPa", "-"], b"3\n", b"300\n", b"", 0),
        ("no last line end", ["bar", "kPa"], b"1\n2", b"100\n200\n", b"", 0),
        ("letters in a line", ["bar", "psi"], b"1\nabc\n0\n", b"14,5037749814952\n\n0\n",
         not_a_number(2, b"abc"), 1),
        ("two separators", ["bar", "psi"], b"1,2,3\n", b"\n", first_line_not_a_number(b"1,2,3"), 1),
        ("empty lines stay empty", ["bar", "bar"], b"1\n\n\n2\n", b"1\n\n\n2\n", b"", 0),
        ("spaces only", ["bar", "bar"], b"   \n1\n", b"\n1\n", b"", 0),
        ("invalid UTF-8", ["bar", "bar"], b"7\xff\n", b"\n",
         first_line_not_a_number("7\ufffd".encode()), 1),
        ("NUL bytes", ["bar", "bar"], b"1\x002\n\x00\n", b"\n\n",
         first_line_not_a_number("1␀2".encode()) + line_error(2, "'␀".encode() + NOT_A_NUMBER), 1),
        # Records as files come: each line ends as it came, a byte-order mark goes back at the start.
        ("CR LF", ["bar", "bar"], b"1,5\r\n2\r\n\r\n", b"1,5\r\n2\r\n\r\n", b"", 0),
        ("mixed line ends", ["bar", "kPa"], b"1\n2\r\n3", b"100\n200\r\n300\r\n", b"", 0),
        ("a CR inside", ["bar", "bar"], b"1\r2\n", b"\n", first_line_not_a_number("1↵2".encode()), 1),
        ("byte-order mark", ["bar", "psi"], b"\xef\xbb\xbf7,5\r\n2,1\r\n",
         b"\xef\xbb\xbf" + BAR_PSI + b"\r\n30,4579274611399\r\n", b"", 0),
        ("byte-order mark alone", ["bar", "psi"], b"\xef\xbb\xbf", b"\xef\xbb\xbf", b"", 0),
        ("byte-order mark inside", ["bar", "psi"], b"1\n\xef\xbb\xbf2\n", b"14,5037749814952\n\n",
         not_a_number(2, "\ufeff2".encode()), 1),
        ("a header line", ["--header", "bar", "kPa"], b"ci\xc5\x9bnienie [bar]\n1\n", "ciśnienie [bar]\n100\n".encode(),
         b"", 0),
        ("a header of two", ["--header=2", "bar", "kPa"], b"a\nb\n1\n", b"a\nb\n100\n", b"", 0),
        ("header is all", ["--header", "bar", "kPa"], b"p [bar]\r\n", b"p [bar]\r\n", b"", 0),
        ("header longer than input", ["--header=3", "bar", "kPa"], b"a\n", b"a\n",
         NAME + "nagłówek ma 3 wiersz(e/y), a wejście 1: nic nie przeliczono\n".encode(), 0),
        ("10 MB line", ["bar", "bar"], big, b"1\n\n2\n", line_error(2, TOO_LONG), 1),
        ("10 MB quoted field", ["--column", "2", "bar", "kPa"], big_quoted, big_quoted.replace(b"1;2\n", b"1;200\n"),
         line_error(2, "rekord ma ponad 1\u00a0048\u00a0576 bajtów (przepisany bez zmian)\n".encode()), 1),
        ("the longest value", ["bar", "bar"], b"0" * 10000 + b"\n" + b"0" * 10001 + b"\n", b"0\n\n",
         line_error(2, TOO_LONG), 1),
        ("whole lines", ["--line", "l/min", "m3/h"], b"12,5\n\nx\n", "12,5 [l/min] = 0,75 [m³/h]\n\n\n".encode(),
         not_a_number(3, b"x"), 1),
        # Columns.
        ("column", ["--column", "2", "psi", "bar"], b"a;14,5037749814952;c\r\nb;;d\n;\n",
         b"a;1;c\r\nb;;d\n;\n", b"", 0),
        ("column by tab", ["--column", "1", "--delimiter", "tab", "bar", "kPa"], b"1\tx\n2\n", b"100\tx\n200\n",
         b"", 0),
        ("column missing", ["--column", "3", "bar", "kPa"], b"1;2\n1;2;3\n", b"1;2\n1;2;300\n",
         line_error(1, "brak pola 3 (wiersz przepisany bez zmian)\n".encode()), 1),
        ("column fails, its text kept", ["--column", "2", "bar", "kPa"], b"1;1\nx;n/a;y\n", b"1;100\nx;n/a;y\n",
         not_a_number(2, b"n/a"), 1),
        ("first line fails", ["--column", "2", "bar", "psi"], "czas;ciśnienie [bar]\n".encode(),
         "czas;ciśnienie [bar]\n".encode(), first_line_not_a_number("ciśnienie [bar]".encode()), 1),
        # Fields as RFC 4180 has them.
        ("comma CSV, Polish decimals", ["--column", "2", "--delimiter", ",", "bar", "psi"], b'08:00,"7,5",12\r\n',
         b'08:00,"' + BAR_PSI + b'",12\r\n', b"", 0),
        ("a quoted delimiter", ["--column", "3", "bar", "psi"], b'a;"x;y";7,5\n', b'a;"x;y";' + BAR_PSI + b"\n", b"", 0),
        ("a quoted value", ["--column", "2", "bar", "psi"], b'2026-12-01;"7,6";21\n', b"2026-12-01;110,228689859364;21\n",
         b"", 0),
        ("quotes and spaces kept", ["--column", "1", "bar", "kPa"], b'1; "a" ;"b""c";x"y\n', b'100; "a" ;"b""c";x"y\n',
         b"", 0),
        ("a quoted line break", ["--column", "2", "bar", "kPa"], b'"a\nb";1\r\n"c\rd";2\n',
         b'"a\nb";100\r\n"c\rd";200\n', b"", 0),
        ("a line break in the value", ["--column", "1", "bar", "kPa"], b'x\n"1\n2";y\nz\n', b'x\n"1\n2";y\nz\n',
         first_line_not_a_number(b"x") + not_a_number(2, "1↵2".encode()) + not_a_number(4, b"z"), 1),
        ("unclosed quote", ["--column", "2", "bar", "kPa"], b'1;2\n3;"4\n5', b'1;200\n3;"4\n5',
         line_error(2, "cudzysłów otwarty w polu nie zamyka się do końca wejścia (tekst przepisany bez zmian)\n".encode()),
         1),
        ("the delimiter is the separator", ["--column", "1", "--delimiter", ",", "bar", "psi"], b"7,x\n",
         b'"101,526424870466",x\n',
         NAME + "wiersz 1: znak między polami „,” jest też separatorem dziesiętnym, a pole 1 nie jest w cudzysłowie: "
                "wartość z tym znakiem byłaby dwoma polami; wyniki z nim są zapisywane w cudzysłowie\n".encode(), 0),
        ("a list of fields", ["--column", "2,4", "bar", "kPa"], b"1;2;3;4;5\n", b"1;200;3;400;5\n", b"", 0),
        ("a range of fields", ["--column", "2-3", "bar", "kPa"], b"1;2;3;4\n", b"1;200;300;4\n", b"", 0),
        ("an open range", ["--column", "3-", "bar", "kPa"], b"1;2;3;4;5\n1;2;3\n", b"1;2;300;400;500\n1;2;300\n",
         b"", 0),
        ("a field of many fails", ["--column", "1-2", "bar", "kPa"], b"1;2\n3;y\n", b"100;200\n300;y\n",
         NAME + b"wiersz 2, pole 2: 'y" + NOT_A_NUMBER, 1),
        # Headers: a converted column's unit tag becomes the target unit as given.
        ("header with unit tags", ["--header", "--column", "2,3", "bar", "PSI"],
         'czas;ciśnienie [bar];"p (Bar)";temp [bar]\n08:00;7,5;1;20\n'.encode(),
         'czas;ciśnienie [PSI];"p (PSI)";temp [bar]\n08:00;108,778312361214;14,5037749814952;20\n'.encode(), b"", 0),
        ("header naming another unit", ["--header", "--column", "2", "bar", "psi"], b"a;p [psi]\n1;1\n",
         b"a;p [psi]\n1;14,5037749814952\n",
         NAME + "wiersz 1: nagłówek pola 2 „p [psi]” podaje inną jednostkę niż przeliczana (zostaje bez zmian)\n".encode(),
         0),
        ("header with a BOM and CR LF", ["--header", "--column", "1", "m3/h", "l/min"],
         b"\xef\xbb\xbfQ [m3/h];x\r\n3;x\r\n", b"\xef\xbb\xbfQ [l/min];x\r\n50;x\r\n", b"", 0),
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
        # By the locale's name as Qt reads it, whether or not the system has the locale's files.
        ("locale not installed", ["7,5", "bar", "psi"], b"", BAR_PSI + b"\n", b"", 0, "posix",
         {"LC_ALL": "de_AT.UTF-8"}),
        ("Swiss German", ["7.5", "bar", "psi"], b"", b"108.778312361214\n", b"", 0, "posix", {"LC_ALL": "de_CH.UTF-8"}),
        ("unknown locale", ["7.5", "bar", "psi"], b"", b"108.778312361214\n", b"", 0, "posix",
         {"LC_ALL": "xx_YY.UTF-8"}),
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
