// Linux (X11 and Wayland): the physical key behind a key event, from its scan code; the comma
// and full-stop keys from the layout in force.

#include <QKeyEvent>

#include "ui/main/key_map.h"
#include "ui/main/key_map_x11.h"

namespace dralvo::keys {

int VirtualKeyOf(const QKeyEvent& event) {
  // Synthesized events (tests, accessibility tools) carry no scan code.
  const std::uint32_t scanCode = event.nativeScanCode();
  if (scanCode == 0) return VirtualKeyFromQt(event.key(), event.modifiers());
  if (const int code = VirtualKeyFromScanCode(scanCode, event.key()); code >= 0) return code;
  if (const int code = VirtualKeyFromX11Event(event); code >= 0) return code;
  // Wayland: the compositor's keymap is Qt's alone, and Qt has already read this key through
  // the layout in force (a layout change reaches Qt before the next key), so the text it
  // typed names the comma and full-stop keys.
  return VirtualKeyFromTypedText(event.text());
}

}  // namespace dralvo::keys
