#pragma once
// The one error report: every failure that escapes a handler or start-up ends here.

#include <QString>
#include <functional>

class QMessageBox;

namespace dralvo::services {

// The text the box shows for a message: the message with "." appended when it is not empty
// and its last character's code is above that of '.' (0x2E).
//   "Floating point overflow" -> "Floating point overflow."   "Done." -> "Done."   "" -> ""
QString ErrorBoxText(const QString& message);

// Reports one failure: hands ErrorBoxText(message) to the current report. Never throws.
void ReportError(const QString& message) noexcept;

// The report that ReportError calls, given the box text. The default is ShowErrorBox.
using ErrorReport = std::function<void(const QString& boxText)>;

// Replaces the report (tests record instead of blocking on a modal box); an empty function
// restores ShowErrorBox. Gives the report that was in force.
ErrorReport SetErrorReport(ErrorReport report);

// Prepares the box for a box text: caption "Dralvo Calc", stop icon, one OK button,
// application-modal. A text too long for the screen is shown cut short, with break
// opportunities in long unbroken runs, and in full in the box's details.
void ConfigureErrorBox(QMessageBox& box, const QString& boxText);

// Shows the box for boxText and returns when the user has closed it.
void ShowErrorBox(const QString& boxText);

}  // namespace dralvo::services
