#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <utility>

#include "services/error_boundary.h"

namespace dralvo::app {

QStringList QtCatalogueFolders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

std::unique_ptr<QTranslator> InstallQtPolish(const QStringList& folders) {
  // Exactly this name: with its default delimiters QTranslator would also try shorter names
  // such as qtbase.qm, a catalogue of no particular language.
  const QString name = QStringLiteral("qtbase_pl");
  const QString noShorterNames = QStringLiteral("");
  auto translator = std::make_unique<QTranslator>();
  for (const QString& folder : folders) {
    // A missing, unreadable or damaged file fails to load: the next folder is tried.
    if (!folder.isEmpty() && translator->load(name, folder, noShorterNames)) {
      QCoreApplication::installTranslator(translator.get());
      return translator;
    }
  }
  return nullptr;
}

QtPolishOnDemand::QtPolishOnDemand(QStringList folders) : folders_(std::move(folders)) {
  QCoreApplication::instance()->installEventFilter(this);
  QAccessible::installActivationObserver(this);
  if (QAccessible::isActive()) Install();
}

QtPolishOnDemand::~QtPolishOnDemand() {
  QAccessible::removeActivationObserver(this);
}

void QtPolishOnDemand::Install() {
  if (tried_) return;
  tried_ = true;
  QCoreApplication::instance()->removeEventFilter(this);
  services::Guarded([&] { translator_ = InstallQtPolish(folders_); });
}

bool QtPolishOnDemand::eventFilter(QObject* watched, QEvent* event) {
  // Before the receiver builds its menu, or before a dialog's first paint: a menu takes its
  // texts when it is built, a dialog's buttons follow the language change before they are
  // drawn.
  const QEvent::Type type = event->type();
  if (type == QEvent::ContextMenu ||
      (type == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr)) {
    Install();
  }
  return false;
}

void QtPolishOnDemand::accessibilityActiveChanged(bool active) {
  if (active) Install();
}

}  // namespace dralvo::app
