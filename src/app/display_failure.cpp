#include "app/display_failure.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dralvo::app {

namespace {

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
    const QByteArray line = NoDisplayLine();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // nothing is built yet that would need an orderly end
  }
  const QMutexLocker lock(&heldMutex);
  held.push_back({type, context.category, context.file, context.function, context.line, text});
}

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

DisplayFailureGuard::DisplayFailureGuard() {
  previousHandler = qInstallMessageHandler(HoldOrEnd);
  installed_ = true;
}

DisplayFailureGuard::~DisplayFailureGuard() {
  Release();
}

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
