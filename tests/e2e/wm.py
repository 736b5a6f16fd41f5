"""What the window manager sees of the program's windows, and the toolbar the options sit on.

    rect = outer_rect(x, window)          # the frame included, from _NET_FRAME_EXTENTS
    "_NET_WM_STATE_ABOVE" in wm_state(x, window)
    click_tool(x, window, STAY_ON_TOP)
"""

import collections
import re
import subprocess

import harness

# The toolbar's buttons: the toolbar sits at client (207, 5), its 23 x 22 buttons at
# x = 0, 23 and 46, y = 2 inside it. Clicks go to their centres.
STAY_ON_TOP, COLLAPSE, HELP = 0, 1, 2
_TOOLBAR = (207, 5)

# Client sizes the window takes: expanded it shows the whole client area; collapsed it keeps
# the result display (down to client row 107) and cuts off the keypad (from row 112).
EXPANDED_CLIENT_HEIGHT = 267
COLLAPSED_CLIENT_HEIGHTS = range(108, 112)
EXPANDED_OUTER_HEIGHT = 294
COLLAPSED_OUTER_HEIGHT = 135

Rect = collections.namedtuple("Rect", "x y width height")
Extents = collections.namedtuple("Extents", "left right top bottom")


def tool_centre(button):
    return _TOOLBAR[0] + 23 * button + 11, _TOOLBAR[1] + 2 + 11


def click_tool(x, window, button):
    """Clicks a toolbar button, then moves the pointer away so that no tooltip covers the
    window in a later screenshot or pixel comparison."""
    x.click(window, *tool_centre(button))
    x.xdotool("mousemove", "0", "0")


def client_rect(x, window):
    """The client area's place on the screen and its size."""
    out = x.xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return Rect(int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                int(values["HEIGHT"]))


def frame_extents(x, window):
    """The frame the window manager drew around the window (left, right, top, bottom)."""
    out = x.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], check=False)
    numbers = re.findall(r"\d+", out.split("=", 1)[-1]) if "=" in out else []
    if len(numbers) != 4:
        raise AssertionError(f"the window manager reports no frame for {window}: {out!r}")
    return Extents(*map(int, numbers))


def outer_rect(x, window):
    """The window as the user sees it, frame and title bar included."""
    client = client_rect(x, window)
    frame = frame_extents(x, window)
    return Rect(client.x - frame.left, client.y - frame.top,
                client.width + frame.left + frame.right,
                client.height + frame.top + frame.bottom)


def wm_state(x, window):
    """The _NET_WM_STATE atoms of the window, as a set of names."""
    out = x.run(["xprop", "-id", window, "_NET_WM_STATE"], check=False)
    return set(re.findall(r"_NET_WM_STATE_\w+", out))


def stacking(x):
    """The managed windows from bottom to top, as decimal ids (xdotool's way)."""
    out = x.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False)
    return [str(int(word.rstrip(","), 16)) for word in re.findall(r"0x[0-9a-f]+,?", out)]


def main_window(x):
    """The main window's id, looked up again by its caption: a platform may re-create the
    native window when its kind changes."""
    return x.wait_window(f"^{harness.MAIN_CAPTION}$")


def pixels(x, window, rect):
    """The raw RGB pixels of a client rectangle (x, y, width, height) of a window."""
    left, top, width, height = rect
    done = subprocess.run(
        ["import", "-window", window, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
         "-depth", "8", "rgb:-"], env=x.env, capture_output=True, timeout=20)
    if done.returncode != 0 or len(done.stdout) != width * height * 3:
        raise AssertionError(f"cannot read the pixels of {window}: {done.stderr!r}")
    return done.stdout
