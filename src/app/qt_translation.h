#pragma once
// Qt's own texts in Polish: the entry field's context menu, the error box's details button,
// the standard buttons. The interface is Polish whatever the user's locale, so the Polish
// catalogue is loaded always. The program's own texts are not translated.

#include <QAccessible>
#include <QObject>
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
// Gives nullptr, and Qt's texts stay English, when none does. Widgets built before it follow
// the change (Qt sends them a language change).
std::unique_ptr<QTranslator> InstallQtPolish(const QStringList& folders = QtCatalogueFolders());

// Installs Qt's Polish catalogue when Qt's texts are first about to be seen, not before the
// first paint, which shows none of them: before a context menu is built (mouse, Menu key or
// Shift+F10), when Install() is called (the program does before it builds its error box), when
// any other dialog is shown (its texts then follow the language change before they are
// drawn), and as soon as a screen reader is using the program (it reads the names of Qt's
// actions). One attempt; while this lives the catalogue stays installed. Needs the application
// object.
class QtPolishOnDemand : public QObject, public QAccessible::ActivationObserver {
 public:
  explicit QtPolishOnDemand(QStringList folders = QtCatalogueFolders());
  ~QtPolishOnDemand() override;
  QtPolishOnDemand(const QtPolishOnDemand&) = delete;
  QtPolishOnDemand& operator=(const QtPolishOnDemand&) = delete;

  // Installs it now, if not tried yet.
  void Install();
  bool installed() const { return translator_ != nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void accessibilityActiveChanged(bool active) override;

 private:
  QStringList folders_;
  std::unique_ptr<QTranslator> translator_;
  bool tried_ = false;
};

}  // namespace dralvo::app
