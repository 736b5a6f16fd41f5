/*
 * Builds link targets from address text; a failed check gives an empty QUrl, which isValid()
 * reports as invalid.
 */
#include "ui/help/link_targets.h"

#include <QRegularExpression>

namespace dralvo::ui {

QUrl MailTarget(const QString& address) {
  static const QRegularExpression kHost(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@'))) return {};
  for (const QChar c : address) {
    if (c.isSpace() || c.category() == QChar::Other_Control) return {};
  }
  // The pattern's $ also matches before a final newline, which the loop above has already refused.
  if (!kHost.match(address.mid(at + 1)).hasMatch()) return {};
  // The decoded path mode encodes '%', '?', '#' and the like instead of reading them as URL syntax.
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address, QUrl::DecodedMode);
  return url.isValid() ? url : QUrl();
}

QUrl WebTarget(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
    return {};
  }
  return url;
}

QString WebCaption(const QString& address) {
  static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  QString caption = address;
  // Text without a scheme comes back unchanged.
  return caption.remove(kScheme);
}

}  // namespace dralvo::ui
