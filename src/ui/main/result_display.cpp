// The result display: its look, writing the line and raising the power digits.

#include "ui/main/result_display.h"

#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "ui/pixel_font.h"

namespace dralvo::ui {

ResultDisplay::ResultDisplay(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::StrongFocus);
  setUndoRedoEnabled(false);
  setAcceptRichText(false);
  setFrameShape(QFrame::NoFrame);
  // Laid out to the display's width but never wrapped: a short line is centred in the
  // display, a long one runs past its edge and the view scrolls along it. (With
  // QTextEdit::NoWrap the line would not be centred.)
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setContextMenuPolicy(Qt::NoContextMenu);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
  document()->setDocumentMargin(2);
  QPalette colours = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, QColor(48, 48, 144));
    colours.setColor(group, QPalette::Text, Qt::white);
  }
  setPalette(colours);
  viewport()->setAutoFillBackground(true);
}

void ResultDisplay::Show(const dralvo::ConversionOutcome& outcome) {
  const QString line = QString::fromStdString(outcome.line);
  WriteLine(line);
  if (outcome.inputEmphasis > 0) RaiseCharacter(line, outcome.inputEmphasis);
  if (outcome.outputEmphasis > 0) RaiseCharacter(line, outcome.outputEmphasis);
}

void ResultDisplay::WriteLine(const QString& line) {
  // The whole document is replaced and the new text takes the plain format, so no raised
  // digit of an earlier line carries over.
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.setBlockFormat(centred);
  cursor.setBlockCharFormat(QTextCharFormat());
  cursor.insertText(line, QTextCharFormat());
  cursor.setPosition(0);
  setTextCursor(cursor);
}

void ResultDisplay::RaiseCharacter(const QString& line, int codePoint) {
  const qsizetype start = Utf16Index(line, codePoint);
  if (start < 0) return;
  const qsizetype length = line.at(start).isHighSurrogate() ? 2 : 1;
  QTextCursor cursor = textCursor();
  cursor.setPosition(static_cast<int>(start));
  cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
  EmphasizeSelection();
}

void ResultDisplay::EmphasizeSelection() {
  QTextCursor cursor = textCursor();
  // Raised and smaller, yet legible; every other attribute stays as it was.
  QTextCharFormat raised;
  raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  cursor.mergeCharFormat(raised);
  cursor.setPosition(cursor.selectionStart());
  setTextCursor(cursor);
  ensureCursorVisible();
}

qsizetype Utf16Index(QStringView text, int codePoint) {
  if (codePoint < 0) return -1;
  qsizetype index = 0;
  for (int n = 0; n < codePoint; ++n) {
    if (index >= text.size()) return -1;
    const bool pair = text[index].isHighSurrogate() && index + 1 < text.size() &&
                      text[index + 1].isLowSurrogate();
    index += pair ? 2 : 1;
  }
  return index < text.size() ? index : -1;
}

}  // namespace dralvo::ui
