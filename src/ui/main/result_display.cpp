// The result display: writing the line, raising the power digits, the clipboard copy.

#include <QLineEdit>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "services/clipboard.h"
#include "services/error_boundary.h"
#include "ui/main/main_window.h"
#include "ui/main/text_positions.h"

using dralvo::services::Guarded;

void TForm1::ShowOutcome(const dralvo::ConversionOutcome& outcome) {
  const QString line = QString::fromStdString(outcome.line);
  if (outcome.kind == dralvo::ConversionOutcome::Kind::Prompt) {
    WriteResultLine(line);
    return;
  }
  // In this order: a failing clipboard leaves the emptied entry and the new line in place.
  data->setText(QString());
  WriteResultLine(line);
  if (outcome.inputEmphasis > 0) RaiseCharacter(line, outcome.inputEmphasis);
  if (outcome.outputEmphasis > 0) RaiseCharacter(line, outcome.outputEmphasis);
  dralvo::services::SetClipboardText(QString::fromStdString(outcome.valueText));
}

void TForm1::WriteResultLine(const QString& line) {
  // The whole document is replaced and the new text takes the plain format, so no raised
  // digit of an earlier line carries over.
  QTextCursor cursor(info->document());
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.setBlockFormat(centred);
  cursor.setBlockCharFormat(QTextCharFormat());
  cursor.insertText(line, QTextCharFormat());
  cursor.setPosition(0);
  info->setTextCursor(cursor);
}

void TForm1::RaiseCharacter(const QString& line, int codePoint) {
  const qsizetype start = Utf16Index(line, codePoint);
  if (start < 0) return;
  const qsizetype length = line.at(start).isHighSurrogate() ? 2 : 1;
  QTextCursor cursor = info->textCursor();
  cursor.setPosition(static_cast<int>(start));
  cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
  info->setTextCursor(cursor);
  info->ensureCursorVisible();
  EmphasizeSelection();
}

void TForm1::EmphasizeSelection() {
  Guarded([&] {
    QTextCursor cursor = info->textCursor();
    // Raised and smaller, yet legible; every other attribute stays as it was.
    QTextCharFormat raised;
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.mergeCharFormat(raised);
    info->setFocus(Qt::OtherFocusReason);  // infoEnter passes it on to data
    cursor.setPosition(cursor.selectionStart());
    info->setTextCursor(cursor);
    info->ensureCursorVisible();
  });
}

void TForm1::infoEnter() {
  Guarded([&] { data->setFocus(Qt::OtherFocusReason); });
}
