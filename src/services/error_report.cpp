#include "services/error_report.h"

#include <QMessageBox>
#include <utility>

namespace dralvo::services {
namespace {

// Beyond this many characters the box text is cut short; the full text goes to the details.
constexpr qsizetype kShownLength = 400;
// A run without a break opportunity longer than this gets one, so the label can wrap it.
constexpr qsizetype kLongestRun = 60;

ErrorReport& CurrentReport() {
  static ErrorReport report = ShowErrorBox;
  return report;
}

// Inserts a zero-width space into every run of more than kLongestRun characters without a
// blank, so that a pasted text of one long word still wraps inside the box.
QString WithBreakOpportunities(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / kLongestRun + 1);
  qsizetype run = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isSpace()) {
      run = 0;
    } else if (++run > kLongestRun && !c.isLowSurrogate()) {
      out += QChar(0x200B);
      run = 1;
    }
    out += c;
  }
  return out;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ReportError(const QString& message) noexcept {
  try {
    const ErrorReport report = CurrentReport();
    if (report) report(ErrorBoxText(message));
  } catch (...) {
    // The report is the last resort: a failure while reporting has nowhere left to go.
  }
}

ErrorReport SetErrorReport(ErrorReport report) {
  if (!report) report = ShowErrorBox;
  return std::exchange(CurrentReport(), std::move(report));
}

void ConfigureErrorBox(QMessageBox& box, const QString& boxText) {
  box.setWindowTitle(QStringLiteral("Dralvo Calc"));
  box.setIcon(QMessageBox::Critical);
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  if (boxText.size() <= kShownLength) {
    box.setText(WithBreakOpportunities(boxText));
    return;
  }
  qsizetype cut = kShownLength;
  if (boxText.at(cut - 1).isHighSurrogate()) --cut;
  box.setText(WithBreakOpportunities(boxText.left(cut)) + QChar(0x2026));
  box.setDetailedText(boxText);
}

void ShowErrorBox(const QString& boxText) {
  QMessageBox box;
  ConfigureErrorBox(box, boxText);
  box.exec();
}

}  // namespace dralvo::services
