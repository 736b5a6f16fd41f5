"""The real program as a screen reader meets it over AT-SPI, on a private accessibility bus:
the names and roles of its controls, and what it announces after a compute, on the control
that holds the focus (the result display never does), once per compute.

The set-up is a desktop's in miniature: a session bus of its own (dbus-daemon), the AT-SPI
bus launcher on it, the registry on the accessibility bus, then the program with Qt's
accessibility bridge on. This process reads the tree and listens to the events through
pyatspi, as Orca does. Every process started here ends with the test class.
"""

import os
import shutil
import subprocess
import time

import harness
import wm

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MAIN_NAME = "Dralvo Calc"  # the main window's accessible name
HELP_CAPTION = "^Pomoc$"

# The events a screen reader speaks from, as pyatspi names them.
FOCUSED = "object:state-changed:focused"
DESCRIPTION = "object:property-change:accessible-description"
LISTENED = (FOCUSED, DESCRIPTION)

# How long the bus gets to deliver what a key caused, and then to show nothing comes after.
DELIVERY = 10.0
QUIET = 1.0


def missing_requirements():
    """What this machine lacks for the accessibility bus, as texts."""
    missing = [f"the program {tool}" for tool in ("dbus-daemon",) if shutil.which(tool) is None]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append(f"{BUS_LAUNCHER} (at-spi2-core)")
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
        import pyatspi  # noqa: F401
    except (ImportError, ValueError):
        missing.append("pyatspi (python3-pyatspi)")
    return missing


class AccessibilityBus:
    """A session bus of its own with the AT-SPI bus launcher and registry on it."""

    def __init__(self, xserver):
        self.x = xserver
        self.session = None  # the session bus's address
        self.address = None  # the accessibility bus's address
        self._daemon = None
        self._launcher = None
        self._log = None

    def start(self):
        """Starts the buses and the registry; gives the environment of a program on them."""
        from gi.repository import Gio, GLib
        self._log = open(os.path.join(self.x.artifacts, "at-spi.log"), "a")
        read_end, write_end = os.pipe()
        try:
            self._daemon = harness.spawn(
                ["dbus-daemon", "--session", "--nofork", "--nosyslog",
                 f"--print-address={write_end}"],
                env=self.x.env, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                stderr=self._log)
            os.close(write_end)
            write_end = None
            self.session = harness.read_line(read_end, 15, "session bus address")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        env = dict(self.x.env, DBUS_SESSION_BUS_ADDRESS=self.session)
        self._launcher = harness.spawn([BUS_LAUNCHER, "--launch-immediately", "--a11y=1"],
                                       env=env, stdout=subprocess.DEVNULL, stderr=self._log)
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        session = Gio.DBusConnection.new_for_address_sync(self.session, flags, None, None)

        def bus_address():
            try:
                reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                          "GetAddress", None, None, 0, 1000, None)
            except Exception:  # not on the bus yet
                return None
            return reply.unpack()[0]

        self.address = harness.wait_until(bus_address, 15, "the AT-SPI bus launcher")
        session.close_sync(None)
        # The registry runs before the program starts, as on a desktop.
        bus = Gio.DBusConnection.new_for_address_sync(self.address, flags, None, None)
        bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "StartServiceByName", GLib.Variant("(su)", ("org.a11y.atspi.Registry", 0)),
                      None, 0, 15000, None)
        bus.close_sync(None)
        return env


    def stop(self):
        """Ends the launcher with the accessibility bus and the registry it started, then the
        session bus; returns when all of them are gone."""
        try:
            harness.terminate_each([p for p in (self._launcher, self._daemon) if p])
        finally:
            self._launcher = self._daemon = None
            if self._log:
                self._log.close()
                self._log = None


class Event:
    """One event as it arrived: its type, its source's role and name, detail1."""

    def __init__(self, raw):
        self.type = raw.type
        self.detail1 = raw.detail1
        try:
            self.role = raw.source.getRoleName()
            self.name = raw.source.name
        except Exception:  # the source went away meanwhile
            self.role = self.name = None

    @property
    def source(self):
        return (self.role, self.name)

    def __repr__(self):
        return f"{self.type}({self.role} {self.name!r}, {self.detail1})"


class AccessibilityTest(harness.CalculatorTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.bus = AccessibilityBus(cls.x)
        try:
            env = cls.bus.start()
        except Exception:
            cls.bus.stop()
            cls.x.stop()
            raise
        # The program finds the accessibility bus through the session bus, as on a desktop;
        # Qt's bridge is on whether or not a screen reader has asked for it.
        cls.x.env.update(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # This process's own client: libatspi connects once, at its first use, to this bus.
        os.environ["AT_SPI_BUS_ADDRESS"] = cls.bus.address
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = cls.bus.session
        os.environ["DISPLAY"] = cls.x.display
        import pyatspi
        from gi.repository import GLib
        cls.pyatspi = pyatspi
        cls.context = GLib.MainContext.default()
        cls.events = []
        cls.listener = lambda raw: cls.events.append(Event(raw))
        for kind in LISTENED:
            pyatspi.Registry.registerEventListener(cls.listener, kind)

    @classmethod
    def tearDownClass(cls):
        try:
            for kind in LISTENED:
                cls.pyatspi.Registry.deregisterEventListener(cls.listener, kind)
            cls.bus.stop()
        finally:
            super().tearDownClass()

    def setUp(self):
        super().setUp()
        self.app = harness.wait_until(self._application, 15, "the program on the AT-SPI bus")
        self.window = harness.wait_until(
            lambda: self.find(self.app, "frame", MAIN_NAME), 10, "the main window's frame")
        # Start-up leaves the focus on the pressure item.
        harness.wait_until(lambda: self.focused() == ("radio button", "Ciśnienie"), 10,
                           "the focus on the quantity selector")
        self.pump(QUIET)

    # -- the bus, the tree and the events ------------------------------------------------------

    def pump(self, seconds):
        """Delivers the events that arrive within seconds."""
        deadline = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def _application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == MAIN_NAME:
                return app
        return None

    def walk(self, node):
        yield node
        for child in node:
            if child is not None:
                yield from self.walk(child)

    def find(self, root, role, name):
        for node in self.walk(root):
            if node.getRoleName() == role and node.name == name:
                return node
        return None

    def focused_node(self):
        for node in self.walk(self.app):
            if node.getState().contains(self.pyatspi.STATE_FOCUSED):
                return node
        return None

    def focused(self):
        node = self.focused_node()
        return (node.getRoleName(), node.name) if node else None

    def display_line(self):
        display = self.find(self.window, "text", "Wynik")
        text = display.queryText()
        return text.getText(0, text.characterCount)

    def press(self, *keys):
        """Presses keys; gives the events they caused, once a line has been announced on the
        focused control and nothing more came for a while."""
        self.pump(0.2)
        self.events.clear()
        self.x.key(*keys)
        harness.wait_until(lambda: self.pump(0.05) or any(e.type == DESCRIPTION
                                                          for e in self.events),
                           DELIVERY, f"an announcement after {keys}")
        while True:
            seen = len(self.events)
            self.pump(QUIET)
            if len(self.events) == seen:
                return list(self.events)

    # -- checks ---------------------------------------------------------------------------------

    def assertSpokenOnce(self, events, control, line):
        """The compute left the focus on control (and told so last), and announced line on it
        once: one description change on it after its last focus event."""
        node = self.focused_node()
        self.assertIsNotNone(node, "nothing holds the focus")
        self.assertEqual((node.getRoleName(), node.name), control, events)
        gains = [e for e in events if e.type == FOCUSED and e.detail1 == 1]
        if gains:
            self.assertEqual(gains[-1].source, control,
                             f"the last focus event names another control: {events}")
        last_gain = max((i for i, e in enumerate(events)
                         if e.type == FOCUSED and e.detail1 == 1), default=-1)
        spoken = [e for e in events[last_gain + 1:] if e.type == DESCRIPTION
                  and e.source == control]
        self.assertEqual(len(spoken), 1, f"expected one announcement on {control}: {events}")
        self.assertEqual(node.description, line)
        self.assertEqual(self.display_line(), line)

    # -- tests ------------------------------------------------------------------------------------

    def test_controls_are_named_for_what_they_are(self):
        expected = [
            ("radio button", "Ciśnienie"), ("radio button", "Wydajność"),
            ("combo box", "Jednostka początkowa"), ("combo box", "Jednostka końcowa"),
            ("text", "Wartość"), ("text", "Wynik"),
            ("push button", "Jeden"), ("push button", "Zero"), ("push button", "Przecinek"),
            ("push button", "Licz"), ("label", "Skróty klawiszowe"),
            ("check box", "Zawsze na wierzchu"), ("push button", "Pomoc"),
        ]
        for role, name in expected:
            self.assertIsNotNone(self.find(self.window, role, name), (role, name))
        legend = self.find(self.window, "label", "Skróty klawiszowe")
        lines = legend.description.split("\n")
        self.assertEqual([line.split(" ")[0] for line in lines],
                         [f"F{n}" for n in range(1, 11)], legend.description)

        # The unit lists keep their names whatever they show; the shown text is their value.
        for keys, shown in ((("F1",), ("atm [atm]", "bar [bar]")),
                            (("F10",), ("m3/godz [m3/godz]", "l/min [l/min]"))):
            self.press(*keys)
            for name, text in zip(("Jednostka początkowa", "Jednostka końcowa"), shown):
                with self.subTest(keys=keys, list=name):
                    combo = self.find(self.window, "combo box", name)
                    self.assertIsNotNone(combo, [(n.getRoleName(), n.name)
                                                 for n in self.walk(self.window)][:12])
                    edit = [c for c in combo if c.getRoleName() == "text"][0].queryText()
                    self.assertEqual(edit.getText(0, edit.characterCount), text)

        # The help window is a dialog; the hover hint is no description of its texts.
        wm.click_tool(self.x, self.calc.window, wm.HELP)
        self.x.wait_window(HELP_CAPTION)
        dialog = harness.wait_until(lambda: self.find(self.app, "dialog", "Pomoc"), 10,
                                    "the help window as a dialog")
        texts = [node for node in self.walk(dialog) if node is not dialog]
        self.assertEqual(len(texts), 11)
        self.assertIn(("label", "ESC - skasowanie całej wartości"),
                      [(n.getRoleName(), n.name) for n in texts])
        self.assertEqual([n.description for n in texts if n.description], [])
        self.x.key("Escape")
        self.x.wait_no_window(HELP_CAPTION)

    def test_every_compute_is_spoken_once_on_the_focused_control(self):
        # F9 (l/min -> m3/h) computes at once with no value: the prompt, on the selector item
        # that has kept the focus.
        entry, unit_list = ("text", "Wartość"), ("combo box", "Jednostka końcowa")
        events = self.press("F9")
        self.assertSpokenOnce(events, ("radio button", "Ciśnienie"), "Wprowadź wartość")

        cases = [
            # A raised digit passes the focus through the display to the entry field, which
            # must be the control told last to have it, and the one that speaks the line.
            ("raised digit", ("1", "2", "5", "Return"), None, entry, "125 [l/min] = 7,5 [m3/h]"),
            ("the same line again", ("1", "2", "5", "Return"), None, entry,
             "125 [l/min] = 7,5 [m3/h]"),
            ("prompt", ("Return",), None, entry, "Wprowadź wartość"),
            # Without a raised digit the focus stays where it was: on a unit list here.
            ("no raised digit, focus on a list", ("7", "F8"), ("shift+Tab",), unit_list,
             "7 [l/min] = 0,116666666666667 [l/s]"),
            ("raised digit, focus leaves the list", ("2", "F9"), None, entry,
             "2 [l/min] = 0,12 [m3/h]"),
        ]
        for name, keys, before, control, line in cases:
            with self.subTest(name):
                if before:
                    self.x.key(*before)
                    harness.wait_until(lambda: self.pump(0.05) or self.focused() == unit_list,
                                       DELIVERY, "the focus on the target list")
                events = self.press(*keys)
                self.assertSpokenOnce(events, control, line)
                self.assertNotIn(("text", "Wynik"),
                                 [e.source for e in events if e.type == FOCUSED])
        # Only the focused control carries a line. (A flow list's own description is its
        # tooltip, the conditions of its unit, which is no line.)
        carriers = [(n.getRoleName(), n.name) for n in self.walk(self.window)
                    if n.description and not n.description.startswith("warunki ")
                    and n.getRoleName() in ("radio button", "combo box", "text")]
        self.assertEqual(carriers, [entry])

    def test_tab_enters_the_selector_on_its_selected_item(self):
        self.x.key("F12")  # flow
        self.calc.focus_entry()
        for keys, target in ((("Tab",), ("radio button", "Wydajność")),
                             (("Tab",), ("text", "Wartość")),
                             (("F11", "Tab"), ("radio button", "Ciśnienie"))):
            self.pump(0.2)
            self.events.clear()
            self.x.key(*keys)
            harness.wait_until(lambda: self.pump(0.05) or self.focused() == target, DELIVERY,
                               f"the focus on {target}")
            self.pump(QUIET)
            gains = [e.source for e in self.events if e.type == FOCUSED and e.detail1 == 1]
            self.assertEqual(gains[-1:], [target], self.events)


if __name__ == "__main__":
    harness.main(also_missing=missing_requirements())
