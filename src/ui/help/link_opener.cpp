#include "ui/help/link_opener.h"

#include <QDesktopServices>
#include <utility>

namespace dralvo::ui {

namespace {

void OpenWithDesktop(const QUrl& target) {
  QDesktopServices::openUrl(target);
}

LinkOpener& CurrentOpener() {
  static LinkOpener opener = OpenWithDesktop;
  return opener;
}

}  // namespace

void OpenLink(const QUrl& target) {
  CurrentOpener()(target);
}

LinkOpener SetLinkOpener(LinkOpener opener) {
  if (!opener) opener = OpenWithDesktop;
  return std::exchange(CurrentOpener(), std::move(opener));
}

}  // namespace dralvo::ui
