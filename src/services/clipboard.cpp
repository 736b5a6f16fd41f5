#include "services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <utility>

#include "dralvo/errors.h"
#include "services/replaceable.h"

namespace dralvo::services {
namespace {

// Qt's clipboard reports no failure itself (on Windows a clipboard held open by another
// program makes setText a no-op with a warning), so the text is read back: while the program
// owns the clipboard that read is local and cheap.
void WriteSystemClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) throw dralvo::Exception("Cannot open clipboard");
  clipboard->setText(text, QClipboard::Clipboard);
  if (clipboard->text(QClipboard::Clipboard) != text) {
    throw dralvo::Exception("Cannot open clipboard");
  }
}

Replaceable<void(const QString&)>& Writer() {
  static Replaceable<void(const QString&)> writer(WriteSystemClipboard);
  return writer;
}

}  // namespace

void SetClipboardText(const QString& text) {
  Writer().current()(text);
}

ClipboardWriter SetClipboardWriter(ClipboardWriter writer) {
  return Writer().Replace(std::move(writer));
}

}  // namespace dralvo::services
