#pragma once
// The error boundary: no exception crosses Qt's signal, slot or event code.

#include <QString>
#include <exception>

#include "dralvo/errors.h"
#include "services/error_report.h"

namespace dralvo::services {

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

}  // namespace dralvo::services
