#include "services/images.h"

#include <QString>

namespace dralvo {

QIcon ImageIcon(QStringView name) {
#ifdef DRALVO_IMAGES_AS_PNG
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    icon.addFile(QStringLiteral(":/images/%1-%2.png").arg(name).arg(size), QSize(size, size));
  }
  return icon;
#else
  return QIcon(QStringLiteral(":/images/%1.svg").arg(name));
#endif
}

}  // namespace dralvo
