#pragma once
// The result display: one line of rich text, centred, white on dark blue, never wrapped. It
// shows a conversion outcome's line and raises the power digits the outcome names.

#include <QStringView>
#include <QTextEdit>

#include "dralvo/convert_entry.h"

namespace dralvo::ui {

class ResultDisplay : public QTextEdit {
  Q_OBJECT
 public:
  // The display as it starts: empty, read-only, one centred line that never wraps.
  explicit ResultDisplay(QWidget* parent = nullptr);

  // Writes outcome.line over the whole display in the plain format (no raised digit of an
  // earlier line carries over), then raises the character at outcome.inputEmphasis and then
  // the one at outcome.outputEmphasis, each only when it is above 0. The positions count
  // characters of the line (code points), as the engine does.
  void Show(const dralvo::ConversionOutcome& outcome);

  // Raises the selected character (one character) and collapses the selection at the start of
  // the raised character, scrolled into view. The focus is the window's matter (the
  // calculator's reaction says where it goes).
  void EmphasizeSelection();

 private:
  void WriteLine(const QString& line);
  void RaiseCharacter(const QString& line, int codePoint);
};

// The UTF-16 index in text of the character at code-point position codePoint, or -1 when
// text has no such character. A character outside the Basic Multilingual Plane takes two units.
//   Utf16Index(u"1 [m3/h]", 4) -> 4    Utf16Index(u"😀1 [m3", 5) -> 6    Utf16Index(u"ab", 2) -> -1
qsizetype Utf16Index(QStringView text, int codePoint);

}  // namespace dralvo::ui
