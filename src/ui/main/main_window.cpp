// The main window's handlers: creation, the quantity modes, the keypad and the compute key.

#include "ui/main/main_window.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "dralvo/conversion.h"
#include "dralvo/number_text.h"
#include "services/clipboard.h"
#include "services/error_boundary.h"
#include "ui/main/field_length.h"

using dralvo::services::Guarded;

TForm1* Form1 = nullptr;

void TForm1::FormCreate() {
  Guarded([&] { opcjaClick(); });
}

void TForm1::opcjaClick() {
  Guarded([&] {
    cmb_jfrom->clear();
    cmb_jto->clear();
    const int mode = opcja->itemIndex();
    if (mode == 0 || mode == 1) {
      for (const dralvo::UnitEntry& unit :
           dralvo::UnitsOf(static_cast<dralvo::QuantityMode>(mode))) {
        cmb_jfrom->addItem(
            QString::fromUtf8(unit.label.data(), static_cast<qsizetype>(unit.label.size())));
      }
    }
    for (int row = 0; row < cmb_jfrom->count(); ++row) cmb_jto->addItem(cmb_jfrom->itemText(row));
    // Filling an empty list selects its first row; the lists start with no row selected.
    cmb_jfrom->setCurrentIndex(-1);
    cmb_jto->setCurrentIndex(-1);
    cmb_jfrom->setEditText(QStringLiteral("przelicz z"));
    cmb_jto->setEditText(QStringLiteral("przelicz na"));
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
  Guarded([&] {
    const dralvo::ConversionOutcome outcome = dralvo::ConvertEntry(
        data->text().toStdString(), static_cast<dralvo::QuantityMode>(opcja->itemIndex()),
        cmb_jfrom->currentIndex(), cmb_jfrom->currentText().toStdString(), cmb_jto->currentIndex(),
        cmb_jto->currentText().toStdString());
    ShowOutcome(outcome);
  });
}

void TForm1::ShowOutcome(const dralvo::ConversionOutcome& outcome) {
  const bool result = outcome.kind == dralvo::ConversionOutcome::Kind::Result;
  // A control the focus may move to must not be heard with an earlier line when it arrives.
  ForgetLineBesides(focusWidget());
  // In this order: a failing clipboard leaves the emptied entry and the new line in place.
  if (result) data->setText(QString());
  info->Show(outcome);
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

void TForm1::AppendToEntry(const QString& text) {
  Guarded([&] {
    // The keys stop where a paste would be refused.
    if (data->text().size() + text.size() > kLongestFieldText) return;
    data->setText(data->text() + text);
  });
}

void TForm1::AppendDigit(char digit) {
  Guarded([&] { AppendToEntry(QString(QLatin1Char(digit))); });
}

void TForm1::btn1Click() {
  AppendDigit('1');
}
void TForm1::btn2Click() {
  AppendDigit('2');
}
void TForm1::btn3Click() {
  AppendDigit('3');
}
void TForm1::btn4Click() {
  AppendDigit('4');
}
void TForm1::btn5Click() {
  AppendDigit('5');
}
void TForm1::btn6Click() {
  AppendDigit('6');
}
void TForm1::btn7Click() {
  AppendDigit('7');
}
void TForm1::btn8Click() {
  AppendDigit('8');
}
void TForm1::btn9Click() {
  AppendDigit('9');
}

void TForm1::btn0Click() {
  Guarded([&] {
    if (!data->text().isEmpty()) AppendDigit('0');  // a number never starts with a zero
  });
}

void TForm1::btnpClick() {
  Guarded([&] {
    const QChar separator = QLatin1Char(dralvo::DecimalSeparator());
    if (!data->text().contains(separator)) AppendToEntry(separator);
  });
}

void TForm1::ShowDecimalSeparator() {
  Guarded([&] {
    const char separator = dralvo::DecimalSeparator();
    btnp->setText(QString(QLatin1Char(separator)));
    btnp->setAccessibleName(separator == ','   ? QStringLiteral("Przecinek")
                            : separator == '.' ? QStringLiteral("Kropka")
                                               : QStringLiteral("Separator dziesiętny"));
  });
}
