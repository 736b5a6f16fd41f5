/*
 * Passes each link to one shared, replaceable opener, so a replacement takes effect from the next
 * OpenLink call.
 */
#include "ui/help/link_opener.h"

#include <QDesktopServices>
#include <utility>

#include "services/replaceable.h"

namespace dralvo::ui {

namespace {

void OpenWithDesktop(const QUrl& target) {
  QDesktopServices::openUrl(target);
}

services::Replaceable<void(const QUrl&)>& Opener() {
  // Built on first use, so static initialisation order does not matter.
  static services::Replaceable<void(const QUrl&)> opener(OpenWithDesktop);
  return opener;
}

}  // namespace

void OpenLink(const QUrl& target) {
  Opener().current()(target);
}

LinkOpener SetLinkOpener(LinkOpener opener) {
  return Opener().Replace(std::move(opener));
}

}  // namespace dralvo::ui
