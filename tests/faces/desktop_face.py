"""The desktop's face for faces_alike.py: the built dralvo-calc on a private Xvfb with openbox,
driven by xdotool and xclip (tests/e2e/harness.py) and read over AT-SPI on an accessibility
bus of its own, as a screen reader reads it. The program starts once; reset() brings it to the
state every sequence starts from, and restart() starts it afresh when that fails."""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import harness  # noqa: E402
import wm  # noqa: E402
import actions as acts  # noqa: E402
from accessibility_test import AccessibilityBus, missing_requirements as atspi_missing  # noqa: E402

SENTINEL = "\u2400"  # what the clipboard holds when a sequence starts
MAIN_NAME = "Dralvo Calc"
HELP_CAPTION = "^Pomoc$"
HELP_NAME = "Pomoc"
HELP_FREE_AREA = (150, 28)  # in the help window's client area, beside its title text

# Where the controls sit in the main window's client area (centres), from its fixed layout.
KEYPAD = {str(d): (142 + 48 * ((d - 1) % 3) + 20, 112 + 40 * ((d - 1) // 3) + 16)
          for d in range(1, 10)}
KEYPAD.update({",": (162, 248), "LICZ": (210, 248), "0": (258, 248)})
CLICKS = dict(KEYPAD, **{
    "Ciśnienie": (40, 15), "Wydajność": (136, 15),
    "legend": (40, 133),  # the legend's first line, "F1 - [atm] -> [bar]"
    "entry": harness.ENTRY_FIELD, "result": (139, 94),
})
LIST_TEXT = {"from": harness.SOURCE_LIST, "to": harness.TARGET_LIST}
LIST_ARROW = {"from": (127, 44), "to": (270, 44)}
LIST_NAME = {"from": "Jednostka początkowa", "to": "Jednostka końcowa"}


def missing_requirements():
    return harness.missing_requirements() + atspi_missing()


class DesktopFace:
    def __init__(self, artifacts):
        self.artifacts = artifacts
        self.x = None
        self.bus = None
        self.calc = None
        self.pyatspi = None
        self._controls = {}

    # -- life cycle ---------------------------------------------------------------------------

    def start(self):
        self.x = harness.XServer(self.artifacts).start()
        self.bus = AccessibilityBus(self.x)
        env = self.bus.start()
        self.x.env.update(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # libatspi connects to the bus named here at its first use.
        os.environ["AT_SPI_BUS_ADDRESS"] = self.bus.address
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus.session
        os.environ["DISPLAY"] = self.x.display
        import pyatspi
        self.pyatspi = pyatspi
        self.x.set_numlock(True)  # the pad's keys give digits
        self._start_program()
        return self

    def _start_program(self):
        self.calc = harness.Calculator(self.x).start()
        app = harness.wait_until(self._application, 15, "the program on the AT-SPI bus")
        window = harness.wait_until(lambda: self._find(app, "frame", MAIN_NAME), 10,
                                    "the main window's frame")
        wanted = {("text", "Wartość"): "entry", ("text", "Wynik"): "line",
                  ("radio button", "Ciśnienie"): "mode0",
                  ("radio button", "Wydajność"): "mode1",
                  ("combo box", LIST_NAME["from"]): "from",
                  ("combo box", LIST_NAME["to"]): "to"}
        self._controls = {"app": app}
        for node in self._walk(window):
            key = wanted.get((node.getRoleName(), node.name))
            if key:
                self._controls[key] = node
        missing = set(wanted.values()) - set(self._controls)
        if missing:
            raise RuntimeError(f"not found over AT-SPI: {sorted(missing)}")

    def restart(self):
        self._close_error_windows()
        self.calc.stop()
        self.x.drop_clipboard_owners()
        self._start_program()
        return self.reset()

    def stop(self):
        try:
            if self.calc:
                self.calc.stop()
        finally:
            try:
                if self.bus:
                    self.bus.stop()
            finally:
                if self.x:
                    self.x.stop()

    # -- the tree -------------------------------------------------------------------------------

    def _application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == MAIN_NAME:
                return app
        return None

    def _walk(self, node):
        yield node
        for child in node:
            if child is not None:
                yield from self._walk(child)

    def _find(self, root, role, name):
        for node in self._walk(root):
            if node.getRoleName() == role and node.name == name:
                return node
        return None

    @staticmethod
    def _text(node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def _list_state(self, which):
        combo = self._controls[which]
        view = edit = None
        for child in combo:
            if child is None:
                continue
            if child.getRoleName() == "text":
                edit = child
            else:
                view = child
        rows = [row.name for row in view] if view is not None else []
        shown = self._text(edit)
        # Qt tells no selected row over AT-SPI while the drop-down is closed; the program keeps
        # the selected row the one whose label is shown (none for any other text), so the row
        # is found by the shown text.
        selected = rows.index(shown) if shown in rows else -1
        states = view.getState() if view is not None else None
        open_ = bool(states and states.contains(self.pyatspi.STATE_SHOWING)
                     and states.contains(self.pyatspi.STATE_VISIBLE))
        return {"row": selected, "shown": shown, "rows": rows, "open": open_}

    def _error_box(self):
        """The error box's text, or None while none is open."""
        if not self.x.find_windows(f"^{harness.ERROR_CAPTION}$"):
            return None
        app = self._controls["app"]
        for top in app:
            # The help window is a dialog too, and stays in the tree once shown.
            if (top is None or top.getRoleName() not in ("alert", "dialog")
                    or top.name == HELP_NAME):
                continue
            labels = [n.name for n in self._walk(top)
                      if n.getRoleName() == "label" and n.name]
            return "\n".join(labels)
        return ""

    def _help_window(self):
        found = self.x.find_windows(HELP_CAPTION)
        return found[0] if found else None

    def _focus(self):
        for key in ("entry", "mode0", "mode1", "from", "to"):
            node = self._controls[key]
            if node.getState().contains(self.pyatspi.STATE_FOCUSED):
                return node.name
        return ""

    def read_state(self):
        c = self._controls
        checked = [c[f"mode{i}"].getState().contains(self.pyatspi.STATE_CHECKED)
                   for i in (0, 1)]
        clipboard = self.x.clipboard()
        return {
            "entry": self._text(c["entry"]),
            "line": self._text(c["line"]),
            "clipboard": clipboard,
            "error": self._error_box(),
            "mode": checked.index(True) if True in checked else -1,
            "from": self._list_state("from"),
            "to": self._list_state("to"),
            "help": self._help_window() is not None,
            "enabled": c["entry"].getState().contains(self.pyatspi.STATE_ENABLED),
            "focus": self._focus(),
        }

    def settled(self, pause=0.08, tries=25):
        """The state once two reads in a row agree."""
        time.sleep(pause)
        before = self.read_state()
        for _ in range(tries):
            time.sleep(pause)
            now = self.read_state()
            if now == before:
                return now
            before = now
        return before

    # -- actions --------------------------------------------------------------------------------

    def _click(self, x, y):
        # While the error box is open the main window takes no click; the box may cover the
        # point, and a click on its frame would close it where the page's box, elsewhere,
        # stays. So a click meant for the main window is not made then.
        if self.x.find_windows(f"^{harness.ERROR_CAPTION}$"):
            return False
        self.x.click(self.calc.window, x, y)
        return True

    def _press(self, name):
        if name.startswith("KP"):
            self.x.press_pad("KP_Decimal" if name == "KPdecimal" else f"KP_{name[2]}")
        else:
            self.x.key(name)  # the names are xdotool's

    def _choose_by_mouse(self, which, row):
        if not self._click(*LIST_ARROW[which]):
            return
        combo = self._controls[which]

        def shown_view():
            return next((c for c in combo if c is not None and c.getRoleName() != "text"
                         and c.getState().contains(self.pyatspi.STATE_SHOWING)), None)

        try:
            view = harness.wait_until(shown_view, 3, f"the {which} list's drop-down")
        except harness.Timeout:
            return  # the click opened nothing (an error box is open): nothing to choose
        target = view.getChildAtIndex(row % view.childCount)
        box = view.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        for _ in range(8):  # rows below the drop-down's twelve come into view by the wheel
            extents = target.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
            middle = extents.y + extents.height // 2
            if box.y <= middle < box.y + box.height and extents.height > 0:
                break
            button = "5" if middle >= box.y + box.height else "4"
            self.x.xdotool("mousemove", str(box.x + box.width // 2),
                           str(box.y + box.height // 2), "click", button)
            time.sleep(0.1)
        self.x.xdotool("mousemove", str(extents.x + extents.width // 2), str(middle),
                       "click", "1")

    def _open_help(self):
        if not self._click(*wm.tool_centre(wm.HELP)):
            return
        self.x.xdotool("mousemove", "0", "0")  # no tooltip over the windows
        try:
            window = harness.wait_until(self._help_window, 3, "the help window")
            # Keys that follow go to the help window once it has the focus.
            harness.wait_until(lambda: self.x.active_window() == window, 3,
                               "the help window's focus")
        except harness.Timeout:
            pass  # the state read next shows what happened

    def act(self, action, text=None):
        kind = action[0]
        help_window = self._help_window()
        if help_window is not None and kind in acts.CLICKS_MAIN:
            return self.settled()  # see actions.py: no click on the main window now
        if kind == "help":
            self._open_help()
        elif kind == "helpclick":
            if help_window is not None:
                self.x.click(help_window, *HELP_FREE_AREA)
        elif kind == "key":
            self._press(action[1])
        elif kind == "click":
            self._click(*CLICKS[action[1]])
        elif kind == "focus":
            self._click(*LIST_TEXT[action[1]])
        elif kind == "row":
            _, which, row, how = action
            if how == "mouse":
                self._choose_by_mouse(which, row)
            else:
                self._click(*LIST_TEXT[which])
                self.x.key(*(["Down"] * (row + 1)))
        elif kind == "paste":
            self.x.drop_clipboard_owners()
            self.x.set_clipboard(text)
            self._click(*CLICKS["entry"])
            self.x.key("End", "ctrl+v")
        elif kind == "type":
            self.x.type_text_as_keys(action[1])
        else:
            raise ValueError(f"unknown action {action}")
        return self.settled()

    def _close_error_windows(self):
        for _ in range(3):
            boxes = self.x.find_windows(f"^{harness.ERROR_CAPTION}$")
            if not boxes:
                return
            self.x.activate(boxes[0])
            self.x.key("Escape")
            time.sleep(0.2)

    def reset(self):
        """Pressure with both lists refilled, an empty entry, the prompt for a value in the
        display, the focus on the pressure item, the sentinel on the clipboard."""
        self._close_error_windows()
        help_window = self._help_window()
        if help_window is not None:
            self.x.activate(help_window)
            self.x.key("Escape")
            self.x.wait_no_window(HELP_CAPTION)
        for which in ("from", "to"):
            if self._list_state(which)["open"]:
                self.x.key("Escape")
        self.x.activate(self.calc.window)
        self._click(*CLICKS["Ciśnienie"])
        self.x.key("Escape", "F12", "F11", "Return")
        self.x.drop_clipboard_owners()
        self.x.set_clipboard(SENTINEL)
        return self.settled()
