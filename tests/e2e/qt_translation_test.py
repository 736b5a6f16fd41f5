"""Qt's own texts in Polish under a locale that is not Polish: the real program loads Qt's
Polish catalogue from Qt's translations folder, else from "translations" beside the
executable, and without either runs on with Qt's English texts. It loads it when Qt's texts
are first needed (here: the entry field's context menu), not at start. Which catalogue a
running program holds is read from its memory map (QTranslator maps the file it loaded)."""

import os
import shutil
import tempfile

import harness

CATALOGUE = "qtbase_pl.qm"


class QtCatalogueTest(harness.CalculatorTestCase):
    locale = "C.UTF-8"

    def setUp(self):
        # Each test starts its own program, from the build or from a copy.
        self.scratch = tempfile.mkdtemp(prefix="dralvo-e2e-qm-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.qt_catalogue = os.path.join(os.environ["DRALVO_QT_TRANSLATIONS"], CATALOGUE)
        self.assertTrue(os.path.isfile(self.qt_catalogue),
                        f"{self.qt_catalogue} is missing: install qt6-translations-l10n")

    def start(self, binary=None):
        self.calc = harness.Calculator(self.x, binary=binary, locale=self.locale)
        self.addCleanup(self._finish)
        self.calc.start()

    def open_context_menu(self):
        x, y = harness.ENTRY_FIELD
        self.x.click(self.calc.window, x, y, button=3)
        self.x.key("Escape")

    def catalogue_after_the_menu(self):
        self.assertEqual(self.mapped_catalogues(), [], "loaded before it was needed")
        self.open_context_menu()
        harness.wait_until(self.mapped_catalogues, harness.PATIENCE, "a catalogue mapped")
        return self.mapped_catalogues()

    def mapped_catalogues(self):
        with open(f"/proc/{self.calc.proc.pid}/maps") as maps:
            return sorted({line.split()[-1] for line in maps if line.rstrip().endswith(".qm")})

    def relocated(self, catalogue_beside):
        """A copy of the program in a folder of its own, whose qt.conf points Qt's
        translations folder at an empty one; with catalogue_beside, Qt's Polish catalogue
        lies in "translations" beside it, as a build that ships its own Qt has it."""
        folder = os.path.join(self.scratch, "bin")
        os.makedirs(os.path.join(self.scratch, "empty"))
        os.makedirs(os.path.join(folder, "translations"))
        binary = shutil.copy(os.environ["DRALVO_CALC"], folder)
        with open(os.path.join(folder, "qt.conf"), "w") as conf:
            conf.write("[Paths]\n"
                       f"Prefix={os.environ['DRALVO_QT_PREFIX']}\n"
                       f"Plugins={os.environ['DRALVO_QT_PLUGINS']}\n"
                       f"Translations={os.path.join(self.scratch, 'empty')}\n")
        if catalogue_beside:
            shutil.copy(self.qt_catalogue, os.path.join(folder, "translations"))
        return binary

    def test_catalogue_from_qt_translations_folder(self):
        self.start()
        self.assertEqual(self.catalogue_after_the_menu(), [self.qt_catalogue])

    def test_catalogue_beside_the_executable_when_qt_has_none(self):
        binary = self.relocated(catalogue_beside=True)
        self.start(binary)
        self.assertEqual(self.catalogue_after_the_menu(),
                         [os.path.join(os.path.dirname(binary), "translations", CATALOGUE)])

    def test_without_a_catalogue_the_program_runs_on(self):
        self.start(self.relocated(catalogue_beside=False))
        self.open_context_menu()
        self.assertEqual(self.mapped_catalogues(), [])
        self.x.key("1", "F1")
        self.assertClipboardBecomes("1.01325")


if __name__ == "__main__":
    harness.main()
