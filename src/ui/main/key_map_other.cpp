// Platforms without a key translation of their own: the plain Qt key.

#include <QKeyEvent>

#include "ui/main/key_map.h"

namespace dralvo::keys {

int VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyFromQt(event.key(), event.modifiers());
}

}  // namespace dralvo::keys
