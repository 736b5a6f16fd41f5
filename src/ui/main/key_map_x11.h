#pragma once
// The key map under X11: keys looked up by their keysyms in the layout the X server holds.
// Built on Linux, where the key events of an X11 session come from the X server.

#include <cstdint>

class QKeyEvent;

namespace dralvo::keys {

// From X11 keysyms: `produced` is the keysym the key gave with the current modifiers and
// NumLock, `base` and `shifted` the keysyms of the same physical key at shift levels 0 and 1
// of the active group. Main-block keys go by their base (so Shift+8 is 56; a layout with the
// digits on the shift level still gives digits); pad keys by what they produced, which depends
// on NumLock.  (asterisk, 8, asterisk) -> 56   (KP_1, KP_End, KP_1) -> 97
//   (KP_End, KP_End, KP_1) -> 0
int VirtualKeyFromX11Keysyms(std::uint32_t produced, std::uint32_t base, std::uint32_t shifted);

// X11: the comma and full-stop keys (and any key the scan-code table misses) by the keysyms
// of the event's key in the keyboard layout the X server holds at the moment of the key (not
// a copy made at start-up, so a layout change takes effect at the next key). -1 when the event
// is no X11 event (Wayland).
int VirtualKeyFromX11Event(const QKeyEvent& event);

}  // namespace dralvo::keys
