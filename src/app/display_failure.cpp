/*
 * Takes over Qt's message handler between a guard's construction and its release. Messages of that
 * time are queued in memory; a fatal one is turned, together with the queued ones, into one line
 * on stderr and ends the process. Release puts the earlier handler back and replays the queue
 * through it. The queue and the earlier handler are shared by the whole unit, so only one guard
 * may be active at a time.
 */
#include "app/display_failure.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dralvo::app {

namespace {

// Owns copies of the context strings, because the pointers in QMessageLogContext need not outlive
// the handler call.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QByteArray file;
  QByteArray function;
  int line;
  QString text;
};

QMutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Only the window system can fail fatally while the application object is made.
    QStringList before;
    {
      // The lock ends with this block: a message logged while the line is built would re-enter
      // this handler, and QMutex is not recursive.
      const QMutexLocker lock(&heldMutex);
      for (const HeldMessage& message : held) before << message.text;
    }
    const QByteArray line = StartFailureLine(before, text);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // nothing is built yet that would need an orderly end
  }
  const QMutexLocker lock(&heldMutex);
  held.push_back({type, context.category, context.file, context.function, context.line, text});
}

// Logs through whichever handler is installed now, so it must run after the earlier one is
// restored. Empty context strings become null again, and "%s" keeps percent signs in the text from
// being read as formats.
void PassOn(const HeldMessage& message) {
  const QMessageLogger logger(message.file.isEmpty() ? nullptr : message.file.constData(),
                              message.line,
                              message.function.isEmpty() ? nullptr : message.function.constData(),
                              message.category.isEmpty() ? nullptr : message.category.constData());
  const QByteArray text = message.text.toUtf8();
  switch (message.type) {
    case QtDebugMsg:
      logger.debug("%s", text.constData());
      break;
    case QtInfoMsg:
      logger.info("%s", text.constData());
      break;
    case QtCriticalMsg:
      logger.critical("%s", text.constData());
      break;
    // Warnings land here; a fatal message is never queued, as HoldOrEnd exits on it.
    default:
      logger.warning("%s", text.constData());
      break;
  }
}

}  // namespace

QByteArray NoDisplayLine() {
  return QStringLiteral(
             "dralvo-calc: nie można otworzyć ekranu graficznego; uruchom program w sesji "
             "graficznej albo przez „xvfb-run dralvo-calc”\n")
      .toUtf8();
}

QByteArray StartFailureLine(const QStringList& before, const QString& fatal) {
  // Qt tells each plugin of its list that it tried: missing, or found and failed.
  static const QRegularExpression missing(
      QLatin1String(R"re(^Could not find the Qt platform plugin "([^"]*)")re"));
  static const QRegularExpression failed(QLatin1String(
      R"re(^Could not load the Qt platform plugin "[^"]*" .*even though it was found)re"));
  // The lazy capture leaves out the closing full stop: "Available platform plugins are: xcb,
  // wayland." gives "xcb, wayland".
  static const QRegularExpression available(
      QLatin1String(R"re(Available platform plugins are: ([^\n]*?)\.?\s*$)re"));
  QStringList names;
  for (const QString& text : before) {
    // One plugin that was found but failed decides the cause, even if others were missing before
    // it.
    if (failed.match(text).hasMatch()) return NoDisplayLine();
    if (const QRegularExpressionMatch m = missing.match(text); m.hasMatch()) {
      const QString name = QStringLiteral("„") + m.captured(1) + QStringLiteral("”");
      // A plugin reported missing twice is named once.
      if (!names.contains(name)) names << name;
    }
  }
  if (names.isEmpty()) return NoDisplayLine();
  QString line = QStringLiteral(
                     "dralvo-calc: nie znaleziono wtyczki Qt %1 do obsługi ekranu "
                     "(QT_QPA_PLATFORM)")
                     .arg(names.join(QStringLiteral(", ")));
  if (const QRegularExpressionMatch m = available.match(fatal); m.hasMatch())
    line += QStringLiteral("; dostępne wtyczki: ") + m.captured(1);
  return (line + u'\n').toUtf8();
}

DisplayFailureGuard::DisplayFailureGuard() {
  previousHandler = qInstallMessageHandler(HoldOrEnd);
  installed_ = true;
}

DisplayFailureGuard::~DisplayFailureGuard() {
  Release();
}

// A second call does nothing, so the destructor is harmless after an explicit release. The handler
// is restored first, or the replayed messages would be queued again; the swap lets them be passed
// on in order without holding the lock.
void DisplayFailureGuard::Release() {
  if (!installed_) return;
  installed_ = false;
  qInstallMessageHandler(previousHandler);
  std::vector<HeldMessage> messages;
  {
    const QMutexLocker lock(&heldMutex);
    messages.swap(held);
  }
  for (const HeldMessage& message : messages) PassOn(message);
}

}  // namespace dralvo::app
