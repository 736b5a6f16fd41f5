"""The user's actions that both faces replay, and the seeded sequences of them.

An action is a small list that reads the same to both faces and prints as JSON, so a failing
sequence can be pasted back on the command line:

    ["key", "F9"]            a key by its place: "0".."9", "KP0".."KP9", "comma", "period",
                             "KPdecimal", "BackSpace", "Escape", "Return", "F1".."F12", "Home",
                             "space", "Up", "Down", "Left", "Right", "Tab", "shift+Tab",
                             "ctrl+a", "ctrl+c"
    ["click", "5"]           a mouse click on a keypad key ("0".."9", ",", "LICZ"), a quantity
                             item ("Ciśnienie", "Wydajność"), the legend's first line
                             ("legend"), the entry field ("entry") or the result display
                             ("result")
    ["focus", "from"]        the keyboard focus into a unit list ("from", "to") without opening it
    ["row", "to", 3, "mouse"]  a row chosen in a unit list: "mouse" opens the list with a click
                             and clicks the row; "keys" focuses the list and presses Down
                             (row + 1) times
    ["paste", "1⏎2"]         a text (named in PASTES) put on the clipboard and pasted with Ctrl+V
                             at the end of the entry field (clicked, then End: where a click
                             puts the caret depends on each face's font)
    ["type", "ab"]           letters typed on the keyboard
    ["help"]                 a click on the help button (the desktop's tool bar, the page's
                             "Pomoc")
    ["helpclick"]            a click on the help window's free area (none while it is closed)

While the help window is open, the actions that click the main window (click, focus, row,
paste, help) are not made on either face: the desktop's main window is disabled and takes no
click, while a click beside the page's help dialog closes it, a difference on purpose. Keys
and typed letters go to the help window then; which of them close it is compared.
"""

import json
import random

KEYS = (
    [str(d) for d in range(10)] + [f"KP{d}" for d in range(10)]
    + ["comma", "period", "KPdecimal", "BackSpace", "Escape", "Return"]
    + [f"F{n}" for n in range(1, 13)]
    + ["Home", "space", "Up", "Down", "Left", "Right", "Tab", "shift+Tab"]
    + ["ctrl+a", "ctrl+c"]
)
KEYPAD = [str(d) for d in range(10)] + [",", "LICZ"]
CLICKS = KEYPAD + ["Ciśnienie", "Wydajność", "legend", "entry", "result"]
LISTS = ("from", "to")

# Pasted texts by name; the names keep a printed sequence short.
_LONG_BAD = ("12345678" * 25)[:199] + "x"
PASTES = {
    "12": "12",
    "3,25": "3,25",
    "1.5": "1.5",
    "1⏎2": "1\n2",
    "1␍⏎2": "1\r\n2",
    "⏎7": "\n7",
    " 4 ": " 4 ",
    "-3": "-3",
    "1e3": "1e3",
    "abc": "abc",
    "9×200": "9" * 200,
    "x@200": _LONG_BAD,  # 200 characters that are no number: a long error message
    "5×10001": "5" * 10001,
}
LETTERS = "abcxyzQ"

# How often each kind of action is drawn. The legend is a known difference between the faces
# (its lines are buttons on the page and a label on the desktop), so it comes seldom.
_WEIGHTS = [("key", 50), ("click", 22), ("focus", 6), ("row", 10), ("paste", 7),
            ("type", 4), ("help", 5), ("helpclick", 2)]
# The actions that click the main window: none is made while the help window is open.
CLICKS_MAIN = ("click", "focus", "row", "paste", "help")


def random_action(rng):
    kind = rng.choices([k for k, _ in _WEIGHTS], [w for _, w in _WEIGHTS])[0]
    if kind == "key":
        return ["key", rng.choice(KEYS)]
    if kind == "click":
        what = rng.choice(CLICKS)
        if what == "legend" and rng.random() < 0.7:
            what = rng.choice(KEYPAD)
        return ["click", what]
    if kind == "focus":
        return ["focus", rng.choice(LISTS)]
    if kind == "row":
        return ["row", rng.choice(LISTS), rng.randrange(14), rng.choice(("mouse", "keys"))]
    if kind == "paste":
        return ["paste", rng.choice(list(PASTES))]
    if kind in ("help", "helpclick"):
        return [kind]
    return ["type", "".join(rng.choice(LETTERS) for _ in range(rng.randint(1, 3)))]


def sequence(seed, length):
    """The actions of sequence `seed`: the same list on every machine and every run."""
    rng = random.Random(f"faces-alike/{seed}")
    return [random_action(rng) for _ in range(length)]


def validate(actions):
    """Raises ValueError unless actions is a list of well-formed actions (a replay's input)."""
    if not isinstance(actions, list):
        raise ValueError("a sequence is a JSON list of actions")
    for action in actions:
        ok = isinstance(action, list) and action and (
            (action[0] == "key" and len(action) == 2 and action[1] in KEYS)
            or (action[0] == "click" and len(action) == 2 and action[1] in CLICKS)
            or (action[0] == "focus" and len(action) == 2 and action[1] in LISTS)
            or (action[0] == "row" and len(action) == 4 and action[1] in LISTS
                and isinstance(action[2], int) and 0 <= action[2] < 14
                and action[3] in ("mouse", "keys"))
            or (action[0] == "paste" and len(action) == 2 and action[1] in PASTES)
            or (action[0] == "type" and len(action) == 2 and isinstance(action[1], str)
                and action[1].isascii() and action[1].isalpha())
            or (action[0] in ("help", "helpclick") and len(action) == 1))
        if not ok:
            raise ValueError(f"not an action: {json.dumps(action, ensure_ascii=False)}")
    return actions


def dumps(actions):
    return json.dumps(actions, ensure_ascii=False, separators=(",", ":"))
