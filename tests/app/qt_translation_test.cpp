// Qt's own texts in Polish: the catalogue found in Qt's folder or beside the executable, and
// a missing or damaged one leaving Qt's English texts. The ctest runs it under LC_ALL=C: the
// catalogue does not depend on the user's locale.

#include "app/qt_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "services/error_report.h"

namespace {

// The texts of the entry field's standard context menu, without the mnemonic marks.
QStringList ContextMenuTexts() {
  // Qt translates the menu's texts while it builds the menu, so a new field and menu on each call
  // show the translators installed at that moment.
  QLineEdit entry;
  entry.setText(QStringLiteral("12,5"));
  // The caller owns the menu. Declared after the field, it is destroyed first, before the field
  // that is its parent could delete it too.
  const std::unique_ptr<QMenu> menu(entry.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    // Qt may append the shortcut after a tab: "&Undo\tCtrl+Z" becomes "Undo".
    if (!action->isSeparator()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
  }
  return texts;
}

}  // namespace

// Translators belong to the whole application, so each test keeps its translation in a local
// owner. When that goes, the texts are English again, which later tests rely on.
class QtTranslationTest : public QObject {
  Q_OBJECT
 private slots:
  void qt_texts_are_polish_whatever_the_locale();
  void catalogue_waits_until_qt_texts_are_needed_data();
  void catalogue_waits_until_qt_texts_are_needed();
  void program_messages_stay_as_they_are();
  void folders_are_qt_then_beside_the_executable();
  void catalogue_beside_the_executable_is_found_when_qt_has_none();
  void missing_or_damaged_catalogue_leaves_english_data();
  void missing_or_damaged_catalogue_leaves_english();

 private:
  // Shared by the tests, which each work in subfolders of their own names; the directory is
  // deleted with the test object.
  QTemporaryDir scratch_;
};

void QtTranslationTest::qt_texts_are_polish_whatever_the_locale() {
  // On a Polish system the check could pass because of the locale, which would prove nothing about
  // the installation.
  QVERIFY2(QLocale::system().language() != QLocale::Polish, "run it under LC_ALL=C, as ctest does");
  const auto translator = dralvo::app::InstallQtPolish();
  QVERIFY2(translator, "qtbase_pl.qm not found: install qt6-translations-l10n");
  const QStringList texts = ContextMenuTexts();
  QVERIFY2(texts.contains(QStringLiteral("Cofnij")), qPrintable(texts.join(u'|')));
  QVERIFY2(texts.contains(QStringLiteral("Wklej")), qPrintable(texts.join(u'|')));
  QVERIFY2(!texts.contains(QStringLiteral("Undo")), qPrintable(texts.join(u'|')));
}

void QtTranslationTest::catalogue_waits_until_qt_texts_are_needed_data() {
  QTest::addColumn<QString>("trigger");
  QTest::newRow("a context menu asked for") << "menu";
  QTest::newRow("a dialog shown") << "dialog";
  QTest::newRow("asked before the error box") << "install";
}

void QtTranslationTest::catalogue_waits_until_qt_texts_are_needed() {
  // The inner block ends the life of polish before the last check, which expects English again.
  QFETCH(QString, trigger);
  {
    dralvo::app::QtPolishOnDemand polish;
    QWidget window;  // a window that is no dialog shows no Qt texts
    window.show();
    QVERIFY(!polish.installed());
    QVERIFY2(ContextMenuTexts().contains(QStringLiteral("Undo")), "English until needed");

    if (trigger == QLatin1String("menu")) {
      // sendEvent delivers the event before it returns, so installed() can be read straight
      // afterwards without running an event loop. The field need not be shown.
      QWidget field;
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
      QCoreApplication::sendEvent(&field, &event);
    } else if (trigger == QLatin1String("dialog")) {
      // The dialog is gone at the end of this branch, so the checks after it also show that the
      // translation outlasts the dialog that caused it.
      QDialog dialog;
      dialog.show();
    } else {
      polish.Install();
    }
    QVERIFY(polish.installed());
    const QStringList texts = ContextMenuTexts();
    QVERIFY2(texts.contains(QStringLiteral("Wklej")), qPrintable(texts.join(u'|')));
  }
  QVERIFY2(ContextMenuTexts().contains(QStringLiteral("Undo")), "removed with its owner");
}

// The error box of a long message: Qt's details button speaks Polish, the program's own
// message keeps its English words.
void QtTranslationTest::program_messages_stay_as_they_are() {
  const auto translator = dralvo::app::InstallQtPolish();
  QVERIFY(translator);
  // 500 digits make the message too long to be shown whole. That gives the box detailed text, and
  // QMessageBox adds its details button only when there is some.
  const QString message =
      QStringLiteral("'%1' is not a valid floating point value.").arg(QString(500, u'1'));
  // Created after the translator is installed, because the details button takes its caption when
  // it is made.
  QMessageBox box;
  dralvo::services::ConfigureErrorBox(box, message);
  QVERIFY(box.text().startsWith(QStringLiteral("'1111")));
  QCOMPARE(box.detailedText(), message);
  QStringList buttons;
  for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
    buttons << button->text();
  }
  QVERIFY2(buttons.contains(QStringLiteral("Pokaż szczegóły...")), qPrintable(buttons.join(u'|')));
}

void QtTranslationTest::folders_are_qt_then_beside_the_executable() {
  // Comparing whole lists checks the order as well: the first folder with a usable catalogue is to
  // win.
  QCOMPARE(dralvo::app::QtCatalogueFolders(),
           QStringList({QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                        QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}));
}

void QtTranslationTest::catalogue_beside_the_executable_is_found_when_qt_has_none() {
  // This folder is created but stays empty, so the search has to go on to the second one.
  const QString qtFolder = scratch_.filePath(QStringLiteral("qt"));
  const QString besideFolder = scratch_.filePath(QStringLiteral("beside"));
  QVERIFY(QDir().mkpath(qtFolder) && QDir().mkpath(besideFolder));
  const QString source =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pl.qm");
  // QFile::copy refuses to overwrite, so a leftover file would make the copy below fail.
  QFile::remove(besideFolder + QStringLiteral("/qtbase_pl.qm"));
  QVERIFY2(QFile::copy(source, besideFolder + QStringLiteral("/qtbase_pl.qm")), qPrintable(source));

  const auto translator = dralvo::app::InstallQtPolish({qtFolder, besideFolder});
  QVERIFY(translator);
  // A translator alone would not tell which folder it came from; its file path does.
  QCOMPARE(QFileInfo(translator->filePath()).absolutePath(), QDir(besideFolder).absolutePath());
  QVERIFY(ContextMenuTexts().contains(QStringLiteral("Cofnij")));
}

void QtTranslationTest::missing_or_damaged_catalogue_leaves_english_data() {
  QTest::addColumn<QString>("content");  // of qtbase_pl.qm; null: no file at all
  QTest::newRow("no file") << QString();
  QTest::newRow("empty file") << QStringLiteral("");
  QTest::newRow("not a catalogue") << QStringLiteral("<TS version=\"2.1\" language=\"pl\"/>");
}

// QTranslator::load shortens a name it cannot find, from qtbase_pl to qtbase, and could then
// report success with the wrong texts. The German catalogue, copied in under the short name, is
// the bait for that.
void QtTranslationTest::missing_or_damaged_catalogue_leaves_english() {
  QFETCH(QString, content);
  // Each row gets a folder named after itself, so no row finds the catalogue another one wrote,
  // and the copy below meets no existing file.
  const QString folder = scratch_.filePath(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(QDir().mkpath(folder));
  // A catalogue of no language beside it must not stand in for the Polish one.
  QVERIFY(QFile::copy(
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"),
      folder + QStringLiteral("/qtbase.qm")));
  // The test is for null, not for emptiness, so the empty-file row still creates its file.
  if (!content.isNull()) {
    // The file object ends with this block, which closes the file and writes it out before the
    // installation reads it.
    QFile file(folder + QStringLiteral("/qtbase_pl.qm"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
  }

  // The first folder is a null string, which the search has to get past. A null result means that
  // nothing was installed, and the menu below confirms it.
  QVERIFY(!dralvo::app::InstallQtPolish({QString(), folder}));
  const QStringList texts = ContextMenuTexts();
  QVERIFY2(texts.contains(QStringLiteral("Undo")), qPrintable(texts.join(u'|')));
}

// The tests create widgets, so they need a full QApplication.
QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
