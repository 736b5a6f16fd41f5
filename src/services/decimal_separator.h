#pragma once
// The locale's decimal separator for the engine, loaded at start and on a settings change.

#include <QObject>
#include <QString>
#include <functional>

namespace dralvo::services {

// Reads the user's decimal separator from the current source, hands it to the engine
// (dralvo::SetDecimalSeparator) and then announces it through SeparatorNotice(). Under a Polish
// locale the engine then reads and writes ','.
void LoadDecimalSeparator();

// Announces every load of the separator (at start and on each settings change), so that what
// shows it can follow. The windows connect to it; this layer knows nothing of them.
class DecimalSeparatorNotice : public QObject {
  Q_OBJECT
 signals:
  void loaded();
};

// The one notice, made on first use and kept until the program ends.
DecimalSeparatorNotice& SeparatorNotice();

// Where LoadDecimalSeparator reads the separator. The default asks the system every time:
// on Windows the user's locale settings, elsewhere QLocale::system().
using DecimalSeparatorSource = std::function<QString()>;

// Replaces the source (tests stand in for the user's settings); an empty function restores
// the default. Gives the source that was in force.
DecimalSeparatorSource SetDecimalSeparatorSource(DecimalSeparatorSource source);

// Watches the application object for QEvent::LocaleChange and reloads the separator then.
// Lets every event go on. Install with qApp->installEventFilter.
class LocaleChangeWatcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The user's decimal separator as the system gives it now, asked afresh on every call: on
// Windows the user's regional settings, elsewhere QLocale::system(). The default source.
QString SystemDecimalSeparator();

// Windows only: reloads the separator on the WM_SETTINGCHANGE broadcast. Does nothing
// elsewhere (the platforms there send no such notice).
void WatchNativeSettingsChange();

}  // namespace dralvo::services
