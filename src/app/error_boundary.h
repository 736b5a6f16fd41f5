#pragma once
// The error boundary: no exception crosses Qt's signal, slot or event code.

#include <QApplication>
#include <QString>
#include <exception>

#include "dralvo/errors.h"
#include "error_report.h"

namespace dralvo::app {

// Runs body; an exception that escapes it is handed to the error report and goes no further.
// The body ends where it failed; what it changed before stays changed.
//   Guarded([&] { throw dralvo::EOverflow(); })  -> report "Floating point overflow."
template <class Body>
void Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (const dralvo::Exception& e) {
    ReportError(QString::fromStdString(e.message()));
  } catch (const std::exception& e) {
    ReportError(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown exception"));
  }
}

// The program's application object: the event delivery itself is guarded too, so an
// exception from Qt's own code or a handler without a boundary is reported, not fatal.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace dralvo::app
