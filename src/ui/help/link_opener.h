#pragma once
// The one way the program hands a link target to the desktop. Tests replace it with a recorder.

#include <QUrl>
#include <functional>

namespace dralvo::ui {

using LinkOpener = std::function<void(const QUrl&)>;

// Hands the target to the current opener; by default the desktop's handler for its scheme
// (QDesktopServices::openUrl). Whether the desktop could open it is not examined.
void OpenLink(const QUrl& target);

// Installs an opener and returns the one it replaces; an empty opener restores the default.
LinkOpener SetLinkOpener(LinkOpener opener);

}  // namespace dralvo::ui
