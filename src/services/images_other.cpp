#include <QString>

#include "services/images.h"

namespace dralvo {

// Qt draws the SVG itself (Qt SVG's icon engine), sharp at every size.
QIcon ImageIcon(QStringView name) {
  return QIcon(QStringLiteral(":/images/%1.svg").arg(name));
}

}  // namespace dralvo
