"""dralvo-convert on files as spreadsheets and data loggers write them, read back by an
independent RFC 4180 reader (Python's csv module): the output has the input's records and fields,
each converted field holds ConvertEntry's digits, and every other byte is the input's.

    spreadsheet_test.py --driver <command...> --program <command...>

Each file is built from records of raw fields (their bytes as the file holds them), so the
expected output is the input with only the converted fields' bytes replaced.
"""

import csv
import io
import random
import subprocess
import sys

BOM = "\ufeff"


def field_of(value, delimiter):
    """A converted value as a field: bare, or quoted when it holds the delimiter or a quote."""
    if delimiter in value or '"' in value:
        return '"' + value.replace('"', '""') + '"'
    return value


def quoted(text):
    return '"' + text.replace('"', '""') + '"'


def polish(value):
    return value.replace(".", ",")


def excel_file(rng):
    """Excel's "CSV UTF-8" under a Polish locale: a byte-order mark, ';', CR LF, a header, text
    fields quoted where they hold the delimiter, a quote or a line break."""
    records = [["czas", "ciśnienie [bar]", "uwagi", quoted("temp; °C")]]
    for n in range(300):
        value = polish(f"{rng.uniform(-2, 16):.{rng.randint(0, 6)}f}")
        note = rng.choice(["", "ok", quoted("zawór; otwarty"), quoted('tzw. "suchy"'), quoted("dwa\r\nwiersze")])
        records.append([f"{n // 60:02}:{n % 60:02}", value, note, polish(f"{rng.uniform(5, 30):.1f}")])
    return dict(name="excel", bom=True, delimiter=";", ending="\r\n", header=1, column=2, records=records,
                quote_values=False)


def libreoffice_file(rng):
    """LibreOffice's comma CSV with Polish decimals: every field that holds the delimiter in
    quotes, so the values come as "7,5"; LF line ends; a header of two lines."""
    records = [["Sprężarka 3", "", ""], ["godzina", quoted("p (bar)"), "uwagi"]]
    for n in range(300):
        value = polish(f"{rng.uniform(0, 12):.{rng.randint(1, 5)}f}")
        note = rng.choice(["", "start", quoted("a, b"), quoted('"x"'), quoted("linia\ndruga")])
        records.append([f"08:{n % 60:02}", quoted(value) if "," in value else value, note])
    return dict(name="libreoffice", bom=False, delimiter=",", ending="\n", header=2, column=2, records=records,
                quote_values=True)


def logger_file(rng):
    """A data logger's tab-separated export: no quotes, CR LF, two pressure columns."""
    records = [["t", "p1 [bar]", "p2 [bar]", "stan"]]
    for n in range(300):
        records.append([str(n), polish(f"{rng.uniform(0, 10):.3f}"), polish(f"{rng.uniform(0, 10):.2f}"),
                        rng.choice(["OK", "ALARM", ""])])
    return dict(name="logger", bom=False, delimiter="\t", ending="\r\n", header=1, column="2-3", records=records,
                quote_values=False)


def columns(sample, count):
    if isinstance(sample, int):
        return {sample}
    first, last = sample.split("-")
    return set(range(int(first), int(last or count) + 1))


def unquoted(field):
    return field[1:-1].replace('""', '"') if field.startswith('"') else field


def main():
    args = sys.argv[1:]
    split = args.index("--program")
    driver, program = args[1:split], args[split + 1:]
    rng = random.Random(20261218)
    faults = []
    for sample in (excel_file(rng), libreoffice_file(rng), logger_file(rng)):
        d, header, records = sample["delimiter"], sample["header"], sample["records"]
        wanted = columns(sample["column"], len(records[-1]))
        values = [unquoted(r[i - 1]) for r in records[header:] for i in sorted(wanted)]
        digits = subprocess.run(driver + [",", "0", "1", "11"], input="\n".join(values) + "\n", capture_output=True,
                                text=True, check=True).stdout.splitlines()
        expected_records, at = [], 0
        for r in records[:header]:
            expected_records.append([f.replace("[bar]", "[psi]").replace("(bar)", "(psi)") if i + 1 in wanted else f
                                     for i, f in enumerate(r)])
        for r in records[header:]:
            out = list(r)
            for i in sorted(wanted):
                out[i - 1] = field_of(digits[at], d)
                at += 1
            expected_records.append(out)
        text = (BOM if sample["bom"] else "") + "".join(d.join(r) + sample["ending"] for r in records)
        expected = (BOM if sample["bom"] else "") + "".join(d.join(r) + sample["ending"] for r in expected_records)
        delimiter = "tab" if d == "\t" else d
        done = subprocess.run(program + ["--separator", ",", "--header=%d" % header, "--column", str(sample["column"]),
                                         "--delimiter", delimiter, "bar", "psi"],
                              input=text.encode(), capture_output=True, timeout=60)
        name = sample["name"]
        if done.returncode != 0 or done.stderr:
            faults.append(f"{name}: status {done.returncode}, {done.stderr[:300]!r}")
        if done.stdout != expected.encode():
            got = done.stdout.decode(errors="replace")
            first = next((i for i in range(min(len(got), len(expected))) if got[i] != expected[i]), None)
            faults.append(f"{name}: output differs at character {first}: {got[first:first + 60]!r} != "
                          f"{expected[first:first + 60]!r}")
        # The independent reader: the same records and fields, the converted ones ConvertEntry's.
        read_in = list(csv.reader(io.StringIO(text.removeprefix(BOM), newline=""), delimiter=d))
        read_out = list(csv.reader(io.StringIO(done.stdout.decode("utf-8-sig"), newline=""), delimiter=d))
        if len(read_in) != len(records) or len(read_out) != len(read_in):
            faults.append(f"{name}: {len(read_out)} records read back from {len(read_in)} ({len(records)} written)")
            continue
        at = 0
        for number, (a, b) in enumerate(zip(read_in, read_out), start=1):
            if len(a) != len(b):
                faults.append(f"{name}: record {number} has {len(b)} fields, its input {len(a)}")
                continue
            for i, (x, y) in enumerate(zip(a, b), start=1):
                if number > header and i in wanted:
                    if y != digits[at]:
                        faults.append(f"{name}: record {number} field {i}: {y!r} != ConvertEntry's {digits[at]!r}")
                    at += 1
                elif number > header or i not in wanted:
                    if x != y:
                        faults.append(f"{name}: record {number} field {i}: {y!r} != input's {x!r}")
    for fault in faults[:20]:
        print(fault)
    print(f"{len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
