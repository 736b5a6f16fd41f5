#include <QLocale>

#include "services/decimal_separator.h"

namespace dralvo::services {

QString SystemDecimalSeparator() {
  return QLocale::system().decimalPoint();
}

// X11, Wayland and macOS send the program no settings-change notice of their own; Qt's
// QEvent::LocaleChange (LocaleChangeWatcher) is the only path there.
void WatchNativeSettingsChange() {}

}  // namespace dralvo::services
