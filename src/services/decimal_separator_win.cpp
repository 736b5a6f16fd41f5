#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QLocale>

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

QString SystemDecimalSeparator() {
  // Qt caches the system locale; the user's settings are asked directly so that a change
  // announced by WM_SETTINGCHANGE is seen at once. The regional settings keep the user's
  // separator in the registry, which is read afresh each time; GetLocaleInfoW may go on
  // giving what it answered first in this process (Wine's does), so it only stands in where
  // the registry holds no separator. A separator has at most three characters.
  wchar_t buffer[8] = {};
  DWORD size = sizeof(buffer);
  if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ,
                   nullptr, buffer, &size) == ERROR_SUCCESS &&
      buffer[0] != L'\0') {
    return QString::fromWCharArray(buffer);
  }
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
  if (length > 1) return QString::fromWCharArray(buffer, length - 1);
  return QLocale::system().decimalPoint();
}

void WatchNativeSettingsChange() {
  static SettingsChangeFilter filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}

}  // namespace dralvo::services
