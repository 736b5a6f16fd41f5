// Windows: the event already carries the virtual-key code of the physical key.

#include <QKeyEvent>

#include "ui/main/key_map.h"

namespace dralvo::keys {

int VirtualKeyOf(const QKeyEvent& event) {
  // Synthesized events carry no code; the plain Qt key names them instead.
  const quint32 code = event.nativeVirtualKey();
  return code == 0 ? VirtualKeyFromQt(event.key(), event.modifiers()) : static_cast<int>(code);
}

}  // namespace dralvo::keys
