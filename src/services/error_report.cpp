#include "services/error_report.h"

#include <QMessageBox>
#include <QTextEdit>
#include <algorithm>
#include <utility>

#include "services/replaceable.h"

namespace dralvo::services {
namespace {

// Beyond this many characters a part of the box text is cut short; the details hold it whole.
constexpr qsizetype kShownLength = 400;
// A run without a break opportunity longer than this gets one, so the label can wrap it.
constexpr qsizetype kLongestRun = 60;

constexpr char16_t kLineBreakMark = u'\u21b5';  // ↵ stands for a line break in the box
constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

Replaceable<void(const QString&)>& Report() {
  static Replaceable<void(const QString&)> report(ShowErrorBox);
  return report;
}

// Every character that ends a line or paragraph in a label.
bool IsLineBreak(QChar c) {
  switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
      return true;
    default:
      return false;
  }
}

// The text on one line: each line break shown as a mark, so that a text of many lines gives
// a box of a few.
QString WithLineBreaksMarked(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out) {
    if (IsLineBreak(c)) c = QChar(kLineBreakMark);
  }
  return out;
}

// At most kShownLength characters, then "…"; a character of two UTF-16 units stays whole.
QString Shortened(QStringView text) {
  if (text.size() <= kShownLength) return text.toString();
  qsizetype cut = kShownLength;
  if (text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut).toString() + QChar(0x2026);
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

// The box text in three parts: up to and with the first apostrophe, the text quoted between
// it and the last apostrophe, and the rest from that apostrophe on. Without two apostrophes
// the whole text is the head. "'1,5' is not…" -> "'", "1,5", "' is not…"
struct QuotedParts {
  QStringView head;
  QStringView quoted;
  QStringView tail;
};

QuotedParts SplitAtQuote(QStringView text) {
  const qsizetype open = text.indexOf(u'\'');
  const qsizetype close = text.lastIndexOf(u'\'');
  if (open < 0 || close <= open) return {text, {}, {}};
  return {text.left(open + 1), text.sliced(open + 1, close - open - 1), text.sliced(close)};
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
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
  const QuotedParts parts = SplitAtQuote(boxText);
  const QString shown = Shortened(WithLineBreaksMarked(parts.head)) +
                        Isolated(Shortened(WithLineBreaksMarked(parts.quoted))) +
                        Shortened(WithLineBreaksMarked(parts.tail));
  ErrorBoxTexts texts;
  texts.text = WithBreakOpportunities(shown);
  // The details are needed where the box does not show the text as it is: cut short, or
  // with its line breaks marked.
  const bool altered =
      boxText.size() > kShownLength || std::any_of(boxText.cbegin(), boxText.cend(), IsLineBreak);
  if (altered) {
    texts.details = parts.head.toString() + Isolated(parts.quoted) + parts.tail.toString();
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
