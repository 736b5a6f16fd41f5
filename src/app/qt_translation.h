#pragma once
// Qt's own texts in Polish: the entry field's context menu, the error box's details button,
// the standard buttons. The interface is Polish whatever the user's locale, so the Polish
// catalogue is loaded always. The program's own texts are not translated.

#include <QStringList>
#include <QTranslator>
#include <memory>

namespace dralvo::app {

// The folders searched for Qt's catalogue, in order: Qt's own translations folder, then
// "translations" beside the executable (where a build that ships its own Qt puts it). Needs
// the application object.
QStringList QtCatalogueFolders();

// Loads Qt's Polish catalogue (qtbase_pl.qm) from the first of folders that holds a valid one
// and installs it on the application; it stays installed while the returned translator lives.
// Gives nullptr, and Qt's texts stay English, when none does. Call it before the windows are
// built.
std::unique_ptr<QTranslator> InstallQtPolish(const QStringList& folders = QtCatalogueFolders());

}  // namespace dralvo::app
