#pragma once
// The program's images, compiled in as Qt resources.

#include <QIcon>
#include <QStringView>

namespace dralvo {

// The image `name` ("ontop", "folder-closed", "help", "folder-open", "dralvo-calc") as an
// icon: drawn from its SVG where Qt can draw SVG, else from PNG renditions of 16, 32 and 48
// pixels made from the same SVG when the program was built (the Windows build ships no SVG
// support of Qt's).
QIcon ImageIcon(QStringView name);

}  // namespace dralvo
