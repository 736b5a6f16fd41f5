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

// What the box shows for a box text. The box fits any screen whatever the text: line breaks
// are shown as "↵" on one line, long parts are cut short ("…") and long runs without a blank
// get break opportunities. A quoted text ('…', from the first to the last apostrophe) that
// could change the direction of the sentence, a right-to-left override say, is isolated
// (FSI … PDI), so the program's own words keep their order. The details hold the whole box
// text, its quote isolated, wherever the box cut it short or marked its line breaks; else
// they are empty. The box text itself, as the report is given it, stays exact.
//   "'1\n2' is not…" -> text "'1↵2' is not…", details "'1\n2' is not…"
//   "'\u202e1' is not…" -> text "'\u2068\u202e1\u2069' is not…", no details
struct ErrorBoxTexts {
  QString text;
  QString details;
};
ErrorBoxTexts ErrorBoxTextsFor(const QString& boxText);

// Prepares the box for a box text: caption "Dralvo Calc", stop icon, one OK button,
// application-modal, with the texts of ErrorBoxTextsFor.
void ConfigureErrorBox(QMessageBox& box, const QString& boxText);

// Shows the box for boxText and returns when the user has closed it.
void ShowErrorBox(const QString& boxText);

}  // namespace dralvo::services
