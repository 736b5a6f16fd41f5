"""The Windows packages as a user meets them, under Wine: the installer installs silently with a
Start-menu shortcut and its version in Add/Remove Programs, the installed program starts and
converts, the uninstaller removes it; the portable ZIP's program runs from a fresh folder; the
command line, in a folder of its own with no DLL, converts, into a pipe as UTF-8 with the user's
separator; the installer puts that folder, and only that, on the user's PATH, so that a new
console runs dralvo-convert by name, and the uninstaller gives PATH back as it was; the program
file carries its icon and Polish version information. The packages are made afresh by cpack
into a scratch folder."""

import glob
import os
import re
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
INSTALL_DIR = r"C:\Program Files\Dralvo Calc"
CLI_DIR = INSTALL_DIR + r"\cli"  # the command line's own folder, in the installer and the ZIP
ENVIRONMENT_KEY = r"HKCU\Environment"
# A value as `reg query` prints it: four spaces before the name, its type and the data.
REG_LINE = re.compile(r"^    (\S+)    (REG_\w+)    ?(.*)$")


def path_of_length(drive, length):
    """A Path of length characters: folders on drive, one after another."""
    text = ";".join(rf"{drive}:\Narzedzia\{n:04}" for n in range(length // 10))
    return text[:length - 1] + "p"


def nsis_max_strlen():
    """The longest string, terminator included, that the makensis making the installer holds."""
    done = subprocess.run(["makensis", "-HDRINFO"], capture_output=True, text=True, timeout=60)
    return int(re.search(r"NSIS_MAX_STRLEN=(\d+)", done.stdout).group(1))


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

    def user_path(self):
        """HKCU\\Environment PATH as (type, data), unexpanded, or None when there is none."""
        done = self.wine("reg", "query", ENVIRONMENT_KEY, "/v", "PATH")
        # reg writes in the console's OEM code page: 852 under the Polish settings.
        for line in done.stdout.decode("cp852").splitlines():
            match = REG_LINE.match(line)
            if match and match.group(1).upper() == "PATH":
                return match.group(2), match.group(3)
        return None

    def set_user_path(self, value):
        if value is None:
            self.wine("reg", "delete", ENVIRONMENT_KEY, "/v", "PATH", "/f")
        else:
            done = self.wine("reg", "add", ENVIRONMENT_KEY, "/v", "PATH", "/t", value[0],
                             "/d", value[1], "/f")
            self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.user_path(), value)

    def install(self):
        """Installs silently; gives the installed folder (the Unix path)."""
        done = self.wine(self.installer, "/S", timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        folder = self.unix_path(INSTALL_DIR)
        harness.wait_until(lambda: os.path.exists(os.path.join(folder, "dralvo-calc.exe")), 60,
                           "the installed program")
        return folder

    def uninstall(self, folder):
        # The uninstaller copies itself away and returns at once: wait for its work, whose
        # last step is the Add/Remove Programs entry.
        self.wine(os.path.join(folder, "Uninstall.exe"), "/S", timeout=300)
        harness.wait_until(lambda: not os.path.exists(os.path.join(folder, "dralvo-calc.exe")),
                           120, "the program to be removed")
        harness.wait_until(lambda: self.registry_value(UNINSTALL_KEY, "DisplayVersion") is None,
                           60, "the Add/Remove Programs entry to go")

    def start_wineserver(self):
        """Starts a Wine server that stays up, and its services, with nothing from WINEPATH.
        A Wine program whose output is captured returns only once every process holding that
        output has ended: without this, the server and the services the program started, 3 s
        after it."""
        env = wine.wine_env(dict(self.x.env, LC_ALL="pl_PL.UTF-8", LANG="pl_PL.UTF-8"))
        env.pop("WINEPATH", None)
        quiet = dict(env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        subprocess.run([wine.WINESERVER, "-p"], timeout=30, **quiet)
        subprocess.run([*wine.WINE, "cmd", "/c", "exit"], timeout=120, **quiet)
        return env

    def run_by_name_in_a_new_console(self, *args):
        """Runs cmd /c dralvo-convert ARGS in a new Wine server, so that the console's PATH is
        the one the registry holds now, from an empty folder."""
        wine.end_wineserver(self.x.env)
        env = self.start_wineserver()
        folder = tempfile.mkdtemp(prefix="dralvo-console-")
        self.addCleanup(shutil.rmtree, folder, True)
        return subprocess.run([*wine.WINE, "cmd", "/c", "dralvo-convert", *args], env=env,
                              cwd=folder, capture_output=True, timeout=120)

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
        folder = self.install()
        exe = os.path.join(folder, "dralvo-calc.exe")
        harness.wait_until(lambda: os.path.exists(exe), 60, "the installed program")
        for part in ("cli/dralvo-convert.exe", "Qt6Core.dll", "Qt6Widgets.dll", "platforms/qwindows.dll",
                     "styles/qwindowsvistastyle.dll", "libstdc++-6.dll", "libssp-0.dll",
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
        self.convert_on_command_line(os.path.join(folder, "cli"))

        self.uninstall(folder)
        self.assertFalse([p for p in shortcuts if os.path.exists(p)])

    def test_installer_puts_the_command_line_on_path_and_uninstaller_takes_it_off(self):
        # The longest Path the installer can still add the folder to, whole, and a part that
        # makes a Path too long for NSIS to read at all; both of many short entries.
        fits = path_of_length("C", nsis_max_strlen() - 1 - len(";" + CLI_DIR))
        unreadable = ";" + path_of_length("D", 1100)
        mine = r"C:\Narzędzia;%USERPROFILE%\bin"
        added = ("REG_EXPAND_SZ", mine + ";" + CLI_DIR)
        # (what, Path before, installs, what the user appends to Path while installed, Path
        # after the install(s), Path after the uninstall). "before" stands for the Path before.
        cases = [
            ("no Path yet", None, 1, None, ("REG_EXPAND_SZ", CLI_DIR), "before"),
            ("the user's entries, kept unexpanded", ("REG_EXPAND_SZ", mine), 1, None, added,
             "before"),
            ("installed twice", ("REG_EXPAND_SZ", mine), 2, None, added, "before"),
            ("a plain string ending in a separator", ("REG_SZ", "C:\\Narzedzia;"), 1, None,
             ("REG_SZ", "C:\\Narzedzia;" + CLI_DIR + ";"), "before"),
            ("the folder there already, the user's own",
             ("REG_EXPAND_SZ", CLI_DIR.lower() + r";C:\Narzedzia"), 1, None, "before", "before"),
            ("an entry the user adds later stays", ("REG_EXPAND_SZ", mine), 1, r";D:\Inne", added,
             ("REG_EXPAND_SZ", mine + r";D:\Inne")),
            ("the longest Path that takes the folder", ("REG_EXPAND_SZ", fits), 1, None,
             ("REG_EXPAND_SZ", fits + ";" + CLI_DIR), "before"),
            ("a character longer: left as it is", ("REG_SZ", fits + "p"), 1, None, "before",
             "before"),
            ("longer than the installer can read: left as it is",
             ("REG_EXPAND_SZ", fits + unreadable), 1, None, "before", "before"),
            ("grown too long for the uninstaller: left as it is", ("REG_EXPAND_SZ", mine), 1,
             unreadable, added, ("REG_EXPAND_SZ", added[1] + unreadable)),
        ]
        wine.end_wineserver(self.x.env)
        self.start_wineserver()
        for what, before, installs, later, after_install, after_uninstall in cases:
            with self.subTest(what):
                after_install = before if after_install == "before" else after_install
                after_uninstall = before if after_uninstall == "before" else after_uninstall
                if self.registry_value(UNINSTALL_KEY, "DisplayVersion"):  # left by a failure
                    self.uninstall(self.unix_path(INSTALL_DIR))
                self.set_user_path(before)
                for _ in range(installs):
                    folder = self.install()
                self.assertEqual(self.user_path(), after_install)
                entries = (after_install or ("", ""))[1].split(";")
                new = [e for e in entries if e not in (before or ("", ""))[1].split(";")]
                if new:
                    # Only the command line's folder, and no DLL in it (least of all Qt's).
                    self.assertEqual(new, [CLI_DIR])
                    cli = self.unix_path(CLI_DIR)
                    self.assertEqual([f for f in os.listdir(cli) if f.lower().endswith(".dll")],
                                     [], cli)
                # Wine 8's cmd finds no program by name once the whole PATH, the system's and
                # the user's, is about 1,100 characters long (Windows' cmd takes 8,191).
                if new and len(after_install[1]) < 900:
                    done = self.run_by_name_in_a_new_console("7,5", "bar", "psi")
                    self.assertEqual((done.returncode, done.stdout.strip()),
                                     (0, b"108,778312361214"), done.stderr)
                if later:
                    self.set_user_path((after_install[0], after_install[1] + later))
                self.uninstall(folder)
                self.assertEqual(self.user_path(), after_uninstall)

    def test_zip_runs_from_a_fresh_folder(self):
        folder = tempfile.mkdtemp(prefix="dralvo-zip-")
        self.addCleanup(shutil.rmtree, folder, True)
        with zipfile.ZipFile(self.zip) as archive:
            archive.extractall(folder)
        exes = glob.glob(os.path.join(folder, "*", "dralvo-calc.exe"))
        self.assertEqual(len(exes), 1, os.listdir(folder))
        os.chmod(exes[0], 0o755)
        self.convert_with(exes[0])
        # The command line in the same folder of its own as installed, one a user can put on
        # PATH: nothing but the program in it.
        cli = os.path.join(os.path.dirname(exes[0]), "cli")
        self.assertEqual(os.listdir(cli), ["dralvo-convert.exe"])
        self.convert_on_command_line(cli)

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
