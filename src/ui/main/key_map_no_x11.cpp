// A Linux build without Xlib: no X11 event is ever translated by its keysyms.

#include "ui/main/key_map.h"

namespace dralvo::keys {

int VirtualKeyFromX11Event(const QKeyEvent& /*event*/) {
  return -1;
}

}  // namespace dralvo::keys
