"""The Windows packages as a user meets them, under Wine: the installer installs silently with a
Start-menu shortcut and its version in Add/Remove Programs, the installed program starts and
converts, the uninstaller removes it; the portable ZIP's program runs from a fresh folder; the
command line installed beside it converts, into a pipe as UTF-8 with the user's separator; the
program file carries its icon and Polish version information. The packages are made afresh by
cpack into a scratch folder."""

import glob
import os
import shutil
import struct
import subprocess
import tempfile
import zipfile

import wine  # first: it puts the end-to-end harness on the path

import harness  # noqa: E402

BUILD = os.environ["DRALVO_BUILD_DIR"]
VERSION = os.environ["DRALVO_VERSION"]
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dralvo Calc"


def utf16(text):
    return text.encode("utf-16-le")


class PackageTest(wine.WineTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.scratch = tempfile.mkdtemp(prefix="dralvo-win-package-")
        done = subprocess.run(["cpack", "-G", "NSIS;ZIP", "-B", cls.scratch],
                              cwd=BUILD, capture_output=True, text=True, timeout=600)
        if done.returncode != 0:
            raise RuntimeError(f"cpack failed:\n{done.stdout}\n{done.stderr}")
        cls.installer = glob.glob(os.path.join(cls.scratch, "dralvo-calc-*-win64.exe"))[0]
        cls.zip = glob.glob(os.path.join(cls.scratch, "dralvo-calc-*-win64.zip"))[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)
        super().tearDownClass()

    def setUp(self):
        # Each test starts the program it means to test.
        self.calc = None
        self.addCleanup(self._finish)

    def _finish(self):
        if self._failed():
            print(f"\nscreenshot: {self.x.screenshot(self.id())}")
        if self.calc:
            self.calc.stop()
        self.x.drop_clipboard_owners()

    # -- helpers ---------------------------------------------------------------------------

    def wine(self, *args, timeout=120):
        env = wine.wine_env(dict(self.x.env, LC_ALL="pl_PL.UTF-8", LANG="pl_PL.UTF-8"))
        return subprocess.run([*wine.WINE, *args], env=env, capture_output=True, timeout=timeout)

    def unix_path(self, windows_path):
        env = wine.wine_env(dict(self.x.env))
        done = subprocess.run(["winepath", "-u", windows_path], env=env, capture_output=True,
                              text=True, timeout=60)
        return done.stdout.strip()

    def registry_value(self, key, name):
        done = self.wine("reg", "query", key, "/v", name)
        for line in done.stdout.decode("utf-8", "replace").splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0] == name:
                return parts[2].strip()
        return None

    def convert_with(self, exe):
        """Starts exe, keys 1 and F1 (atm -> bar), and checks the clipboard."""
        self.calc = wine.WineCalculator(self.x, binary=exe)
        self.calc.start()
        self.x.key("1", "F1")
        self.assertClipboardBecomes("1,01325")
        self.calc.stop()
        self.calc = None

    def convert_on_command_line(self, folder):
        """The installed dralvo-convert.exe converts, with the Polish settings' separator."""
        exe = os.path.join(folder, "dralvo-convert.exe")
        os.chmod(exe, 0o755)
        done = self.wine(exe, "--line", "7,5", "kg/cm2", "bar")
        self.assertEqual((done.returncode, done.stdout),
                         (0, "7,5 [kg/cm²] = 7,3549874985755 [bar]\n".encode()), done.stderr)
        done = self.wine(exe, "7,5", "bar", "l/s")
        self.assertEqual(done.returncode, 2)
        self.assertIn("nie można przeliczyć ciśnienia".encode(), done.stderr)

    # -- tests -----------------------------------------------------------------------------

    def test_installer_installs_silently_and_uninstalls(self):
        done = self.wine(self.installer, "/S", timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        folder = self.unix_path(r"C:\Program Files\Dralvo Calc")
        exe = os.path.join(folder, "dralvo-calc.exe")
        harness.wait_until(lambda: os.path.exists(exe), 60, "the installed program")
        for part in ("dralvo-convert.exe", "Qt6Core.dll", "Qt6Widgets.dll", "platforms/qwindows.dll",
                     "styles/qwindowsvistastyle.dll", "libstdc++-6.dll",
                     "translations/qtbase_pl.qm", "licenses/LGPL-3.0-only.txt"):
            self.assertTrue(os.path.exists(os.path.join(folder, part)), part)

        self.assertEqual(self.registry_value(UNINSTALL_KEY, "DisplayVersion"), VERSION)
        self.assertEqual(self.registry_value(UNINSTALL_KEY, "DisplayName"), "Dralvo Calc")
        shortcuts = [p for p in glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c",
                                                       "**", "Start Menu", "**", "*.lnk"),
                                          recursive=True)
                     if os.path.basename(os.path.dirname(p)) == "Dralvo Calc"]
        self.assertIn("Dralvo Calc.lnk", [os.path.basename(p) for p in shortcuts])

        self.convert_with(exe)
        self.convert_on_command_line(folder)

        # The uninstaller copies itself away and returns at once: wait for its work.
        self.wine(os.path.join(folder, "Uninstall.exe"), "/S", timeout=300)
        harness.wait_until(lambda: not os.path.exists(exe), 120, "the program to be removed")
        harness.wait_until(lambda: self.registry_value(UNINSTALL_KEY, "DisplayVersion") is None,
                           60, "the Add/Remove Programs entry to go")
        self.assertFalse([p for p in shortcuts if os.path.exists(p)])

    def test_zip_runs_from_a_fresh_folder(self):
        folder = tempfile.mkdtemp(prefix="dralvo-zip-")
        self.addCleanup(shutil.rmtree, folder, True)
        with zipfile.ZipFile(self.zip) as archive:
            archive.extractall(folder)
        exes = glob.glob(os.path.join(folder, "*", "dralvo-calc.exe"))
        self.assertEqual(len(exes), 1, os.listdir(folder))
        os.chmod(exes[0], 0o755)
        self.convert_with(exes[0])
        self.convert_on_command_line(os.path.dirname(exes[0]))

    def test_program_carries_icon_and_polish_version_information(self):
        with open(os.environ["DRALVO_CALC"], "rb") as f:
            data = f.read()
        # VS_FIXEDFILEINFO: the signature, the structure version, then the file and product
        # versions as pairs of 32-bit numbers (major << 16 | minor, build << 16 | revision).
        at = data.find(struct.pack("<I", 0xFEEF04BD))
        self.assertGreater(at, 0, "no version resource")
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, at + 8)
        major, minor, patch, tweak = (int(p) for p in VERSION.split("."))
        self.assertEqual((file_ms, file_ls), (major << 16 | minor, patch << 16 | tweak))
        for text in ("041504E2", "Kalkulator Do Przeliczania Jednostek", "Dralvo",
                     "FileVersion", VERSION, "ProductVersion", "1.0.0.0", "MAINICON"):
            self.assertIn(utf16(text), data, text)


if __name__ == "__main__":
    wine.main()
