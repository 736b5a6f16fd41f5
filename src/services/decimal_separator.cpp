/*
 * Passes the decimal separator from a replaceable source to the number engine, then signals
 * listeners; a locale change repeats the load.
 */
#include "services/decimal_separator.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

#include "dralvo/number_text.h"
#include "services/error_boundary.h"
#include "services/replaceable.h"

namespace dralvo::services {
namespace {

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
  // Emitted after the store, so a directly connected slot that formats numbers already gets the
  // new separator.
  emit SeparatorNotice().loaded();
}

DecimalSeparatorSource SetDecimalSeparatorSource(DecimalSeparatorSource source) {
  return Source().Replace(std::move(source));
}

bool LocaleChangeWatcher::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application sees other objects' events too; comparing the target keeps their
  // LocaleChange events from causing extra reloads.
  if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
    Guarded(LoadDecimalSeparator);
  }
  return false;
}

}  // namespace dralvo::services
