#include "services/images.h"

#include <QFile>
#include <QString>

namespace dralvo {

// Each size the build made (resources/CMakeLists.txt); QIcon reads a file only when a size
// near it is first drawn, and picks the rendition for the screen's pixel ratio.
QIcon ImageIcon(QStringView name) {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    const QString path = QStringLiteral(":/images/%1-%2.png").arg(name).arg(size);
    if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
  }
  return icon;
}

}  // namespace dralvo
