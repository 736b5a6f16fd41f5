// The result display: writing the line, raising the power digits, the clipboard copy, and the
// line announced on the focused control.

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <array>

#include "services/clipboard.h"
#include "services/error_boundary.h"
#include "ui/main/main_window.h"
#include "ui/main/text_positions.h"

using dralvo::services::Guarded;

void TForm1::ShowOutcome(const dralvo::ConversionOutcome& outcome) {
  const QString line = QString::fromStdString(outcome.line);
  if (outcome.kind == dralvo::ConversionOutcome::Kind::Prompt) {
    WriteResultLine(line);
    AnnounceLine(line);
    return;
  }
  // A control the focus may move to must not be heard with an earlier line when it arrives.
  ForgetLineBesides(focusWidget());
  // In this order: a failing clipboard leaves the emptied entry and the new line in place.
  data->setText(QString());
  WriteResultLine(line);
  if (outcome.inputEmphasis > 0) RaiseCharacter(line, outcome.inputEmphasis);
  if (outcome.outputEmphasis > 0) RaiseCharacter(line, outcome.outputEmphasis);
  AnnounceLine(line);
  dralvo::services::SetClipboardText(QString::fromStdString(outcome.valueText));
}

void TForm1::AnnounceLine(const QString& line) {
  // A screen reader speaks what happens to the focused control, and the display never holds
  // the focus. So the control that holds it after the compute carries the line as its
  // accessible description, and the change is announced on it: the line is spoken once,
  // also when it repeats the previous one.
  QWidget* focused = focusWidget();
  ForgetLineBesides(focused);
  if (focused == nullptr) return;
  if (focused->accessibleDescription() == line) {
    QAccessibleEvent changed(focused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  } else {
    focused->setAccessibleDescription(line);  // announces the change itself
  }
}

void TForm1::ForgetLineBesides(const QWidget* keeper) {
  const std::array<QWidget*, 5> focusable{opcja->item(0), opcja->item(1), cmb_jfrom, cmb_jto,
                                          data};
  for (QWidget* control : focusable) {
    if (control != keeper && !control->accessibleDescription().isEmpty())
      control->setAccessibleDescription(QString());
  }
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
    info->setFocus(Qt::OtherFocusReason);  // arrives at data, info's focus proxy
    cursor.setPosition(cursor.selectionStart());
    info->setTextCursor(cursor);
    info->ensureCursorVisible();
  });
}
