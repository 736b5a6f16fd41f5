// The main window's handlers: creation, the quantity modes, the keypad and the compute key.

#include "ui/main/main_window.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "calculator/entry.h"
#include "calculator/form.h"
#include "dralvo/number_text.h"
#include "services/clipboard.h"
#include "services/error_boundary.h"
#include "services/error_report.h"

using dralvo::services::Guarded;
namespace calculator = dralvo::calculator;

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Selects a unit list's row as setting its item index does: a row already selected is left
// alone. (It shows its own label: an edit of the shown text leaves no row selected.)
void SelectRow(QComboBox* list, int row) {
  if (list->currentIndex() != row) list->setCurrentIndex(row);
}

}  // namespace

TForm1* Form1 = nullptr;

void TForm1::FormCreate() {
  Guarded([&] { opcjaClick(); });
}

void TForm1::opcjaClick() {
  Guarded([&] {
    cmb_jfrom->clear();
    cmb_jto->clear();
    for (const std::string_view label : calculator::ListRows(opcja->itemIndex())) {
      cmb_jfrom->addItem(FromUtf8(label));
    }
    for (int row = 0; row < cmb_jfrom->count(); ++row) cmb_jto->addItem(cmb_jfrom->itemText(row));
    // Filling an empty list selects its first row; the lists start with no row selected.
    cmb_jfrom->setCurrentIndex(-1);
    cmb_jto->setCurrentIndex(-1);
    cmb_jfrom->setEditText(FromUtf8(calculator::kSourcePrompt));
    cmb_jto->setEditText(FromUtf8(calculator::kTargetPrompt));
  });
}

void TForm1::ShowUnitNote(QComboBox* list) {
  Guarded([&] {
    list->setToolTip(FromUtf8(calculator::UnitNote(opcja->itemIndex(), list->currentIndex())));
  });
}

void TForm1::cmb_jfromChange() {
  Guarded([&] { SelectShownRow(cmb_jfrom); });
}

void TForm1::cmb_jtoChange() {
  Guarded([&] { SelectShownRow(cmb_jto); });
}

void TForm1::SelectShownRow(QComboBox* list) {
  const QString shown = list->currentText();
  const int row = list->findText(shown);  // the exact label, letter case included
  if (row == list->currentIndex()) return;
  QLineEdit* edit = list->lineEdit();
  const int caret = edit->cursorPosition();
  list->setCurrentIndex(row);
  if (row < 0) {
    // Leaving every row empties the shown text; it is the user's, so it comes back.
    edit->setText(shown);
    edit->setCursorPosition(caret);
  }
}

void TForm1::btnstartClick() {
  Guarded([&] { Run({calculator::Action::Compute, 0}); });
}

calculator::Form TForm1::ReadForm() const {
  return {data->text().toStdString(), opcja->itemIndex(),
          cmb_jfrom->currentIndex(),  cmb_jfrom->currentText().toStdString(),
          cmb_jto->currentIndex(),    cmb_jto->currentText().toStdString()};
}

void TForm1::Run(calculator::Command command) {
  const calculator::Form before = ReadForm();
  const calculator::Reaction reaction =
      calculator::Apply(before, command, dralvo::DecimalSeparator());
  const calculator::Form& after = reaction.form;
  // The mode first (a change refills both lists through opcjaClick, leaving no row chosen),
  // then both rows.
  if (reaction.refilled) opcja->setItemIndex(after.mode);
  SelectRow(cmb_jfrom, after.sourceRow);
  SelectRow(cmb_jto, after.targetRow);
  // A result empties the entry before its line is shown.
  if (after.entry != before.entry) data->setText(QString::fromStdString(after.entry));
  if (reaction.outcome) ShowOutcome(*reaction.outcome, reaction.focusEntry);
  if (reaction.error) dralvo::services::ReportError(QString::fromStdString(*reaction.error));
}

void TForm1::ShowOutcome(const dralvo::ConversionOutcome& outcome, bool focusEntry) {
  const bool result = outcome.kind == dralvo::ConversionOutcome::Kind::Result;
  // A control the focus may move to must not be heard with an earlier line when it arrives.
  ForgetLineBesides(focusWidget());
  // In this order: a failing clipboard leaves the emptied entry and the new line in place.
  info->Show(outcome);
  if (focusEntry) data->setFocus(Qt::OtherFocusReason);
  AnnounceLine(QString::fromStdString(outcome.line));
  if (result) dralvo::services::SetClipboardText(QString::fromStdString(outcome.valueText));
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
  const std::array<QWidget*, 5> focusable{opcja->item(0), opcja->item(1), cmb_jfrom, cmb_jto, data};
  for (QWidget* control : focusable) {
    if (control != keeper && !control->accessibleDescription().isEmpty())
      control->setAccessibleDescription(QString());
  }
}

void TForm1::btn1Click() {
  Guarded([&] { Run({calculator::Action::Digit, 1}); });
}
void TForm1::btn2Click() {
  Guarded([&] { Run({calculator::Action::Digit, 2}); });
}
void TForm1::btn3Click() {
  Guarded([&] { Run({calculator::Action::Digit, 3}); });
}
void TForm1::btn4Click() {
  Guarded([&] { Run({calculator::Action::Digit, 4}); });
}
void TForm1::btn5Click() {
  Guarded([&] { Run({calculator::Action::Digit, 5}); });
}
void TForm1::btn6Click() {
  Guarded([&] { Run({calculator::Action::Digit, 6}); });
}
void TForm1::btn7Click() {
  Guarded([&] { Run({calculator::Action::Digit, 7}); });
}
void TForm1::btn8Click() {
  Guarded([&] { Run({calculator::Action::Digit, 8}); });
}
void TForm1::btn9Click() {
  Guarded([&] { Run({calculator::Action::Digit, 9}); });
}
void TForm1::btn0Click() {
  Guarded([&] { Run({calculator::Action::Digit, 0}); });
}

void TForm1::btnpClick() {
  Guarded([&] { Run({calculator::Action::Decimal, 0}); });
}

void TForm1::ShowDecimalSeparator() {
  Guarded([&] {
    const char separator = dralvo::DecimalSeparator();
    btnp->setText(QString(QLatin1Char(separator)));
    btnp->setAccessibleName(FromUtf8(calculator::SeparatorName(separator)));
  });
}
