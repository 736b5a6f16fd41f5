#pragma once
// The program's application object.

#include <QApplication>

namespace dralvo::app {

// The event delivery itself runs through the error boundary, so an exception from Qt's own
// code or from a handler without a boundary of its own is reported, not fatal.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace dralvo::app
