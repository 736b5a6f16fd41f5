#include "services/error_report.h"

#include <QMessageBox>
#include <QTextEdit>
#include <string>
#include <utility>

#include "calculator/error_box.h"
#include "services/replaceable.h"

namespace dralvo::services {
namespace {

// A run without a break opportunity longer than this gets one, so the label can wrap it.
constexpr qsizetype kLongestRun = 60;

constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

Replaceable<void(const QString&)>& Report() {
  static Replaceable<void(const QString&)> report(ShowErrorBox);
  return report;
}

// Every character that ends a line or paragraph in a label.
bool IsLineBreak(QChar c) {
  return calculator::IsLineBreak(c.unicode());
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

bool HasLongRun(QStringView text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestRun) return true;
  }
  return false;
}

// Whether a text could change the direction of what surrounds it: right-to-left letters and
// numbers, or the explicit direction marks (embeddings, overrides, isolates).
bool AffectsDirection(QStringView text) {
  for (const QChar c : text) {
    switch (c.direction()) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirLRE:
      case QChar::DirRLE:
      case QChar::DirLRO:
      case QChar::DirRLO:
      case QChar::DirPDF:
      case QChar::DirLRI:
      case QChar::DirRLI:
      case QChar::DirFSI:
      case QChar::DirPDI:
        return true;
      default:
        break;
    }
  }
  return false;
}

// One line of quoted text as an isolate, so that nothing in it (a right-to-left override, say)
// turns the sentence around it: FSI, the line, PDI. A closing isolate mark of the line's own
// that closes nothing opened in the line is left out, as it would close this isolate early;
// isolates the line leaves open are closed before the last PDI, so that it closes this one.
QString IsolatedLine(QStringView line) {
  QString out(1, QChar(kFirstStrongIsolate));
  qsizetype open = 0;
  for (const QChar c : line) {
    const QChar::Direction direction = c.direction();
    if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI) {
      ++open;
    } else if (direction == QChar::DirPDI) {
      if (open == 0) continue;
      --open;
    }
    out += c;
  }
  out += QString(open + 1, QChar(kPopDirectionalIsolate));
  return out;
}

// The quoted text isolated line by line (an isolate ends with its paragraph), or unchanged
// when it cannot affect the direction of the sentence.
QString Isolated(QStringView quoted) {
  if (!AffectsDirection(quoted)) return quoted.toString();
  QString out;
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i <= quoted.size(); ++i) {
    if (i < quoted.size() && !IsLineBreak(quoted.at(i))) continue;
    out += IsolatedLine(quoted.sliced(lineStart, i - lineStart));
    if (i < quoted.size()) out += quoted.at(i);
    lineStart = i + 1;
  }
  return out;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  return FromUtf8(calculator::ErrorBoxText(message.toStdString()));
}

void ReportError(const QString& message) noexcept {
  try {
    // A copy: a report that replaces the report while it runs still runs to its end.
    const ErrorReport report = Report().current();
    report(ErrorBoxText(message));
  } catch (...) {
    // The report is the last resort: a failure while reporting has nowhere left to go.
  }
}

ErrorReport SetErrorReport(ErrorReport report) {
  return Report().Replace(std::move(report));
}

ErrorBoxTexts ErrorBoxTextsFor(const QString& boxText) {
  // The calculator marks the line breaks and cuts the parts; the box isolates the quoted text
  // and lets long runs wrap.
  const calculator::ErrorBox box = calculator::ErrorBoxFor(boxText.toStdString());
  ErrorBoxTexts texts;
  texts.text = WithBreakOpportunities(
      FromUtf8(box.shown.head) + Isolated(FromUtf8(box.shown.quoted)) + FromUtf8(box.shown.tail));
  if (box.cut) {
    texts.details =
        FromUtf8(box.whole.head) + Isolated(FromUtf8(box.whole.quoted)) + FromUtf8(box.whole.tail);
  }
  return texts;
}

void ConfigureErrorBox(QMessageBox& box, const QString& boxText) {
  box.setWindowTitle(QStringLiteral("Dralvo Calc"));
  box.setIcon(QMessageBox::Critical);
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  const ErrorBoxTexts texts = ErrorBoxTextsFor(boxText);
  box.setText(texts.text);
  if (texts.details.isEmpty()) return;
  box.setDetailedText(texts.details);
  // Wrapped at word boundaries, a long run without one is measured again for every line it
  // fills (a megabyte took a minute to show); wrapped anywhere, it is laid out once.
  if (HasLongRun(texts.details)) {
    for (QTextEdit* details : box.findChildren<QTextEdit*>()) {
      details->setWordWrapMode(QTextOption::WrapAnywhere);
    }
  }
}

void ShowErrorBox(const QString& boxText) {
  QMessageBox box;
  ConfigureErrorBox(box, boxText);
  box.exec();
}

}  // namespace dralvo::services
