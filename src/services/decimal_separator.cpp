#include "services/decimal_separator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <utility>

#include "dralvo/number_text.h"
#include "services/error_boundary.h"
#include "services/replaceable.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace dralvo::services {
namespace {

QString SystemDecimalSeparator() {
#ifdef Q_OS_WIN
  // Qt caches the system locale; the user's settings are asked directly so that a change
  // announced by WM_SETTINGCHANGE is seen at once. The regional settings keep the user's
  // separator in the registry, which is read afresh each time; GetLocaleInfoW may go on
  // giving what it answered first in this process (Wine's does), so it only stands in where
  // the registry holds no separator. A separator has at most three characters.
  wchar_t buffer[8] = {};
  DWORD size = sizeof(buffer);
  if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal",
                   RRF_RT_REG_SZ, nullptr, buffer, &size) == ERROR_SUCCESS &&
      buffer[0] != L'\0') {
    return QString::fromWCharArray(buffer);
  }
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
  if (length > 1) return QString::fromWCharArray(buffer, length - 1);
#endif
  return QLocale::system().decimalPoint();
}

Replaceable<QString()>& Source() {
  static Replaceable<QString()> source(SystemDecimalSeparator);
  return source;
}

}  // namespace

DecimalSeparatorNotice& SeparatorNotice() {
  // Never destroyed: it may outlive the application object, and a QObject is not destroyed
  // safely after it.
  static auto* notice = new DecimalSeparatorNotice;
  return *notice;
}

void LoadDecimalSeparator() {
  dralvo::SetDecimalSeparator(Source().current()().toStdString());
  emit SeparatorNotice().loaded();
}

DecimalSeparatorSource SetDecimalSeparatorSource(DecimalSeparatorSource source) {
  return Source().Replace(std::move(source));
}

bool LocaleChangeWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
    Guarded(LoadDecimalSeparator);
  }
  return false;
}

}  // namespace dralvo::services
