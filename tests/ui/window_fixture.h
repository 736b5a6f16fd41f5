#pragma once
// A fresh pair of windows per test, created and connected as start-up does, with the outside
// world replaced: the error report and the clipboard record what reaches them, and the decimal
// separator comes from the test.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFragment>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "services/clipboard.h"
#include "services/decimal_separator.h"
#include "services/error_report.h"
#include "ui/help/help_window.h"
#include "ui/main/main_window.h"

class TestWindow {
 public:
  explicit TestWindow(const QString& decimalSeparator = QStringLiteral(","))
      : separator_(decimalSeparator) {
    oldReport_ = dralvo::services::SetErrorReport([this](const QString& text) { reports << text; });
    oldWriter_ =
        dralvo::services::SetClipboardWriter([this](const QString& text) { clipboard << text; });
    oldSource_ = dralvo::services::SetDecimalSeparatorSource([this] { return separator_; });
    dralvo::services::LoadDecimalSeparator();

    forms_ = std::make_unique<dralvo::app::Forms>();
  }

  ~TestWindow() {
    forms_.reset();
    dralvo::services::SetDecimalSeparatorSource(oldSource_);
    dralvo::services::SetClipboardWriter(oldWriter_);
    dralvo::services::SetErrorReport(oldReport_);
    dralvo::services::LoadDecimalSeparator();
  }

  TForm1& w() { return forms_->main(); }
  Tpomocform& help() { return forms_->help(); }

  // Shows the window and waits until it has the focus (the focus rules need an active window).
  bool ShowActive() {
    w().show();
    w().activateWindow();
    return QTest::qWaitForWindowActive(&w());
  }

  // Chooses the mode and both rows as a user would see them.
  void Choose(int mode, int sourceRow, int targetRow) {
    w().opcja->setItemIndex(mode);
    w().cmb_jfrom->setCurrentIndex(sourceRow);
    w().cmb_jto->setCurrentIndex(targetRow);
  }

  // Presses the keypad's button of each character (a digit, else the separator key), so the
  // keypad's rules apply: no leading zero, one separator.
  void Key(const QString& text) {
    for (const QChar c : text) {
      QPushButton* key =
          c.isDigit() ? w().findChild<QPushButton*>(QStringLiteral("btn") + c) : w().btnp;
      key->click();
    }
  }

  void SetSeparator(const QString& separator) { separator_ = separator; }

  QStringList reports;    // box texts that reached the error report
  QStringList clipboard;  // texts put on the clipboard

 private:
  QString separator_;
  dralvo::services::ErrorReport oldReport_;
  dralvo::services::ClipboardWriter oldWriter_;
  dralvo::services::DecimalSeparatorSource oldSource_;
  std::unique_ptr<dralvo::app::Forms> forms_;
};

// The UTF-16 positions of the raised characters of a display, in order.
inline QList<int> RaisedPositions(const QTextEdit* display) {
  QList<int> raised;
  for (QTextBlock block = display->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().verticalAlignment() != QTextCharFormat::AlignNormal) {
        for (int i = 0; i < fragment.length(); ++i) raised << fragment.position() + i;
      }
    }
  }
  return raised;
}

// The controls of the window that carry a line for assistive technology (the legend, which
// carries its own text, aside), each with what a screen reader reads as its description.
inline QList<QPair<QWidget*, QString>> LineCarriers(TForm1& window) {
  QList<QPair<QWidget*, QString>> carriers;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (control == static_cast<QWidget*>(window.Label1) ||
        control->accessibleDescription().isEmpty())
      continue;
    carriers << qMakePair(
        control, QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description));
  }
  return carriers;
}
using Carriers = QList<QPair<QWidget*, QString>>;

// The labels of a list's rows.
inline QStringList Rows(const QComboBox* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->itemText(i);
  return rows;
}
