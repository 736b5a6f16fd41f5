#pragma once
// The program's images, compiled in as Qt resources.

#include <QIcon>
#include <QStringView>

namespace dralvo {

// The image `name` ("ontop", "folder-closed", "help", "folder-open", "dralvo-calc") as an
// icon: PNG renditions of 16 to 64 pixels (the application icon up to 128) drawn from the
// image's SVG when the program was built, so that it is sharp at the usual pixel ratios and
// nothing needs Qt's SVG support at run time.
QIcon ImageIcon(QStringView name);

// The same for a window's icon, which the window system copies: renditions are read each time
// they are asked for and not kept in memory.
QIcon WindowIcon(QStringView name);

}  // namespace dralvo
