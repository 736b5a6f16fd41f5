#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "services/decimal_separator.h"
#include "services/error_boundary.h"

namespace dralvo::services {
namespace {

// Reloads the decimal separator when Windows broadcasts a change of the user's settings.
class SettingsChangeFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType == "windows_generic_MSG" &&
        static_cast<const MSG*>(message)->message == WM_SETTINGCHANGE) {
      Guarded(LoadDecimalSeparator);
    }
    return false;  // the message goes on to Qt as usual
  }
};

}  // namespace

void WatchNativeSettingsChange() {
  static SettingsChangeFilter filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}

}  // namespace dralvo::services
