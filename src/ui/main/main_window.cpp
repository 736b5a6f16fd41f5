// The main window's handlers: creation, the quantity modes, the keypad and the compute key.

#include "ui/main/main_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dralvo/conversion.h"
#include "dralvo/number_text.h"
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
    btnp->setAccessibleName(separator == ',' ? QStringLiteral("Przecinek")
                            : separator == '.' ? QStringLiteral("Kropka")
                                               : QStringLiteral("Separator dziesiętny"));
  });
}
