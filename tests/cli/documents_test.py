#!/usr/bin/env python3
"""The documents around dralvo-convert as built: the help, both manual pages and the bash, zsh
and fish completions name the options of the option table and no other, and the completions
complete: options, their values, units by their tags and other names, a file after two units.

    documents_test.py --program P --generator G --man-en M --man-pl M --bash B --zsh Z --fish F
                      --shellcheck S --zsh-shell Z --fish-shell F
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

ARGS = None
# A long option anywhere in a text: "--column", not "--" alone nor a word's inner hyphen.
LONG = re.compile(r"(?<![\w-])--[a-z][a-z-]*")


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, check=True, timeout=60, **kwargs)


def environment():
    # The completions ask the program for its units by its name, as an installed one is found.
    env = dict(os.environ, PATH=os.path.dirname(os.path.abspath(ARGS.program)) + os.pathsep +
               os.environ.get("PATH", ""), LC_ALL="C.UTF-8")
    env.pop("LANG", None)
    return env


def table():
    return set(run([ARGS.generator, "names"]).stdout.split())


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def man_entries(page):
    """The option names of the OPTIONS section's .TP entries, "--" left out."""
    text = page.replace("\\-", "-")
    names = set()
    for head in re.findall(r"^\.TP\n(.*)$", text, re.M):
        names |= set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", re.sub(r"\\f[BIRP]", " ", head)))
    return names


def bash_complete(words):
    """What the generated bash function offers for the words, the last being completed."""
    script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _dralvo_convert; '
              'printf "%s\\n" "${COMPREPLY[@]}"')
    out = run(["bash", "-c", script, "_", ARGS.bash, "dralvo-convert", *words], env=environment())
    return set(filter(None, out.stdout.split("\n")))


def fish_complete(line):
    out = run([ARGS.fish_shell, "--no-config", "-c", 'source $argv[1]; complete -C $argv[2]',
               ARGS.fish, line], env=environment())
    return {candidate.split("\t")[0] for candidate in out.stdout.split("\n") if candidate}


class SameOptions(unittest.TestCase):
    def test_every_document_names_the_tables_options(self):
        names = table()
        self.assertIn("--column", names)
        self.assertIn("-h", names)
        longs = {name for name in names if name.startswith("--")}
        help_text = run([ARGS.program, "--help"]).stdout
        listed = set()
        for line in help_text.split("\n"):
            match = re.match(r"^  (--[a-z-]+)(?:, (-[a-z]))?", line)
            if match:
                listed |= {n for n in match.groups() if n}
        zsh = read(ARGS.zsh)
        zsh_names = set(re.findall(r"^  (--[a-z-]+)'", zsh, re.M))
        for pair in re.findall(r"^  '\([^)]*\)'\{([^}]*)\}", zsh, re.M):
            zsh_names |= set(pair.split(","))
        fish = fish_complete("dralvo-convert -") | fish_complete("dralvo-convert --")
        bash = bash_complete(["-"])
        documents = {
            "--help": listed,
            "the English manual page": man_entries(read(ARGS.man_en)),
            "the Polish manual page": man_entries(read(ARGS.man_pl)),
            "the bash completion": bash,
            "the zsh completion": zsh_names,
            "the fish completion": fish,
        }
        for document, found in documents.items():
            with self.subTest(document):
                self.assertEqual(found, names)
        # Nowhere is an option named that the table does not hold (a page's prose included).
        texts = {
            "--help": help_text,
            "the English manual page": read(ARGS.man_en).replace("\\-", "-"),
            "the Polish manual page": read(ARGS.man_pl).replace("\\-", "-"),
        }
        for document, text in texts.items():
            with self.subTest(document, mentioned=True):
                self.assertLessEqual(set(LONG.findall(text)), longs)


class Syntax(unittest.TestCase):
    def test_each_shell_reads_its_completion(self):
        for command in ([ARGS.shellcheck, ARGS.bash], [ARGS.zsh_shell, "-n", ARGS.zsh],
                        [ARGS.fish_shell, "--no-execute", ARGS.fish]):
            with self.subTest(command[0]):
                result = subprocess.run(command, capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


class Completes(unittest.TestCase):
    # The words typed, the last being completed, and what must be offered: options, their
    # values, units by tag and by other names without regard to case, none after a value-less
    # --column, a unit after --header (its count follows '=' only), nothing but files after two
    # units.
    BASH = [
        (["--col"], {"--column"}),
        (["--he"], {"--header", "--help"}),
        (["bar", "p"], {"Pa", "Pag", "Paa", "psi", "psig", "psia"}),
        (["7,5", "bar", "P"], {"Pa", "Pag", "Paa", "psi", "psig", "psia"}),
        (["Nm3"], {"Nm3/h", "Nm3/min"}),
        (["--separator", ""], {",", "."}),
        (["--separator", "=", ""], {",", "."}),
        (["--delimiter", ""], {"tab", "\\;", ","}),
        (["--delimiter", "t"], {"tab"}),
        (["--column", ""], set()),
        (["--column", "2", "bar", "ps"], {"psi", "psig", "psia"}),
        (["--header", "ba"], {"bar", "barg", "bara"}),
        (["bar", "psi", ""], set()),
        (["--column", "2", "BAR", "psi", "da"], set()),
    ]

    def test_bash(self):
        for words, offered in self.BASH:
            with self.subTest(words=words):
                self.assertEqual(bash_complete(words), offered)

    def test_bash_falls_back_to_file_names(self):
        out = run(["bash", "-c", 'source "$1"; complete -p dralvo-convert', "_", ARGS.bash])
        self.assertIn("-o default", out.stdout)

    def test_fish(self):
        with tempfile.TemporaryDirectory() as folder:
            open(os.path.join(folder, "odczyty.csv"), "w").close()
            cases = [
                ("dralvo-convert --col", {"--column"}),
                ("dralvo-convert bar p", {"Pa", "Pag", "Paa", "psi", "psig", "psia"}),
                ("dralvo-convert Nm3", {"Nm3/h", "Nm3/min"}),
                ("dralvo-convert --delimiter ", {"tab", ";", ","}),
                ("dralvo-convert --column ", set()),
                (f"dralvo-convert bar psi {folder}/", {f"{folder}/odczyty.csv"}),
            ]
            for line, offered in cases:
                with self.subTest(line=line):
                    self.assertEqual(fish_complete(line), offered)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("program", "generator", "man-en", "man-pl", "bash", "zsh", "fish", "shellcheck",
                 "zsh-shell", "fish-shell"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
