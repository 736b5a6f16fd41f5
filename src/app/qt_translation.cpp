#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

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

}  // namespace dralvo::app
