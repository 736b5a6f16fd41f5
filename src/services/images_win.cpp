#include <QString>

#include "services/images.h"

namespace dralvo {

// The Windows build ships no Qt SVG: the PNG renditions of 16, 32 and 48 pixels drawn from the
// same SVG at build time.
QIcon ImageIcon(QStringView name) {
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    icon.addFile(QStringLiteral(":/images/%1-%2.png").arg(name).arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace dralvo
