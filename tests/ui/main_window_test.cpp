// The main window as built, the quantity modes and unit lists, the keypad, focus and names.

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "ui/main/field_length.h"
#include "window_fixture.h"

// Drives the real main window with simulated clicks, keys and pastes, then compares what the user
// would see: texts, selected rows, focus, tooltips and accessible names. Each test builds its own
// TestWindow, so modes, entries and collected reports do not leak from one test to the next,
// though the system clipboard is shared. Tests that depend on focus call ShowActive first, because
// keyboard focus means little in an inactive window. A slot ending in _data fills the table for
// the slot of the same name, which Qt Test then runs once per row.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void built_window_shows_prompts_and_focuses_pressure();
  void controls_sit_where_the_layout_puts_them_data();
  void controls_sit_where_the_layout_puts_them();
  void switching_mode_refills_both_lists_and_keeps_entry_and_line();
  void clicking_the_selected_mode_changes_nothing();
  void flow_lists_name_their_units_conditions_in_tooltips();
  void unit_lists_never_gain_rows_from_typing();
  void unit_list_computes_with_the_unit_it_shows_data();
  void unit_list_computes_with_the_unit_it_shows();
  void pastes_beyond_the_field_limit_are_refused_whole_data();
  void pastes_beyond_the_field_limit_are_refused_whole();
  void keys_stop_at_the_field_limit();
  void keypad_rules_data();
  void keypad_rules();
  void tab_order_and_result_display_hand_focus_to_entry();
  void every_control_has_a_spoken_name_and_result_is_readable();
};

void MainWindowTest::built_window_shows_prompts_and_focuses_pressure() {
  TestWindow t;
  TForm1& w = t.w();
  QVERIFY(t.ShowActive());

  // The short version of project(VERSION), passed by the test's registration.
  const QString version = qEnvironmentVariable("DRALVO_SHORT_VERSION");
  // Checked on its own so that a run without the variable stops here, not at a puzzling title
  // mismatch.
  QVERIFY(!version.isEmpty());
  QCOMPARE(w.windowTitle(), QStringLiteral("Dralvo Calc ") + version);
  QCOMPARE(w.size(), QSize(278, 267));
  // Equal minimum and maximum sizes are what keep the user from resizing the window; the absolute
  // geometry of the controls relies on that.
  QCOMPARE(w.minimumSize(), w.maximumSize());
  QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QCOMPARE(w.opcja->itemIndex(), 0);
  QCOMPARE(w.opcja->item(0)->text(), QStringLiteral("Ciśnienie"));
  QCOMPARE(w.opcja->item(1)->text(), QStringLiteral("Wydajność"));
  // The focus belongs to the selected item inside the selector, not to the selector widget itself.
  QCOMPARE(QApplication::focusWidget(), w.opcja->item(0));
  // The prompt is only edit text and not a row: the index is -1 and the count covers units alone.
  // With 14 rows and at most 12 visible, the drop-down has to scroll.
  for (QComboBox* list : {w.cmb_jfrom, w.cmb_jto}) {
    QCOMPARE(list->count(), 14);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->maxVisibleItems(), 12);
  }
  QCOMPARE(w.cmb_jfrom->currentText(), QStringLiteral("przelicz z"));
  QCOMPARE(w.cmb_jto->currentText(), QStringLiteral("przelicz na"));
  QCOMPARE(Rows(w.cmb_jfrom).first(), QStringLiteral("atm [atm]"));
  QCOMPARE(Rows(w.cmb_jfrom).at(10), QStringLiteral("mm słupa rtęci [mmHg]"));
  QCOMPARE(Rows(w.cmb_jto), Rows(w.cmb_jfrom));
  QCOMPARE(w.data->text(), QString());
  QCOMPARE(w.info->toPlainText(), QString());
  QCOMPARE(w.GroupBox1->title(), QStringLiteral("Skróty"));
  QCOMPARE(w.Label1->text().split(u'\n'),
           (QStringList{"F1 - [atm] -> [bar]", "F2 - [bar] -> [atm]", "F3 - [kPa] -> [bar]",
                        "F4 - [bar] -> [kPa]", "F5 - [g/cm2] -> [bar]", "F6 - [bar] -> [g/cm2]",
                        "F7 - [l/s] -> [l/min]", "F8 - [l/min] -> [l/s]", "F9 - [l/min] -> [m3/h]",
                        "F10 - [m3/h] -> [l/min]"}));
  // A scrolling text widget paints its content on the viewport, so the colours are read there and
  // not from the outer widget.
  const QPalette colours = w.info->viewport()->palette();
  QCOMPARE(colours.color(QPalette::Base), QColor(48, 48, 144));
  QCOMPARE(colours.color(QPalette::Text), QColor(Qt::white));
  QCOMPARE(w.info->wordWrapMode(), QTextOption::NoWrap);
  QVERIFY(w.info->isReadOnly());
  // Messages the window raises are gathered in reports; merely building and showing it must raise
  // none.
  QVERIFY(t.reports.isEmpty());
}

// QWidget::geometry() is relative to the parent, so these are window coordinates only for direct
// children of the window. The keypad steps by 48 across and 40 down from (142, 112): btn5, second
// column and second row, lands at 142 + 48 = 190 and 112 + 40 = 152. The caption column is
// compared for push buttons only, so other rows leave it empty.
void MainWindowTest::controls_sit_where_the_layout_puts_them_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("caption");
  QTest::newRow("opcja") << "opcja" << QRect(0, 0, 201, 30) << "";
  QTest::newRow("ToolBar1") << "ToolBar1" << QRect(207, 5, 73, 27) << "";
  QTest::newRow("ToolButton3") << "ToolButton3" << QRect(46, 2, 23, 22) << "";
  QTest::newRow("cmb_jfrom") << "cmb_jfrom" << QRect(0, 34, 136, 21) << "";
  QTest::newRow("cmb_jto") << "cmb_jto" << QRect(143, 34, 136, 21) << "";
  QTest::newRow("data") << "data" << QRect(0, 58, 278, 21) << "";
  QTest::newRow("info") << "info" << QRect(2, 82, 278, 25) << "";
  QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 112, 135, 153) << "";
  QTest::newRow("Label1") << "Label1" << QRect(8, 16, 108, 130) << "";
  QTest::newRow("btn1") << "btn1" << QRect(142, 112, 41, 33) << "1";
  QTest::newRow("btn5") << "btn5" << QRect(190, 152, 41, 33) << "5";
  QTest::newRow("btn9") << "btn9" << QRect(238, 192, 41, 33) << "9";
  QTest::newRow("btnp") << "btnp" << QRect(142, 232, 41, 33) << ",";
  QTest::newRow("btnstart") << "btnstart" << QRect(190, 232, 41, 33) << "LICZ";
  QTest::newRow("btn0") << "btn0" << QRect(238, 232, 41, 33) << "0";
}

void MainWindowTest::controls_sit_where_the_layout_puts_them() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  TestWindow t;
  // The search by object name is recursive, so nested controls are found too. Renaming a control
  // breaks its row here.
  auto* control = t.w().findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->geometry(), geometry);
  // QToolButton does not derive from QPushButton, so ToolButton3 skips these checks and only the
  // keypad keys get them.
  if (auto* key = qobject_cast<QPushButton*>(control)) {
    QCOMPARE(key->text(), caption);
    QVERIFY(key->font().bold());
    QCOMPARE(key->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    // Without a focus policy, a click on a key leaves the focus in the entry field, which
    // keypad_rules relies on.
    QCOMPARE(key->focusPolicy(), Qt::NoFocus);
  }
}

void MainWindowTest::switching_mode_refills_both_lists_and_keeps_entry_and_line() {
  TestWindow t;
  TForm1& w = t.w();
  t.Choose(0, 0, 1);
  t.Key(QStringLiteral("3"));
  w.btnstart->click();
  const QString line = w.info->toPlainText();
  // The entry now holds 7 while the line still shows the result for 3. A switch that cleared the
  // entry, or recomputed the line from it, would therefore show up below.
  t.Key(QStringLiteral("7"));

  QTest::mouseClick(w.opcja->item(1), Qt::LeftButton);

  QCOMPARE(w.opcja->itemIndex(), 1);
  // The list shrinks from 14 rows to 6, so an old row number could point past the end or at an
  // unrelated unit; the switch has to drop the selection in both lists.
  QCOMPARE(Rows(w.cmb_jfrom),
           (QStringList{"l/s [l/s]", "l/min [l/min]", "l/godz [l/godz]", "m3/min [m3/min]",
                        "m3/godz [m3/godz]", "stopa^3 na min [SCFM]"}));
  QCOMPARE(Rows(w.cmb_jto), Rows(w.cmb_jfrom));
  QCOMPARE(w.cmb_jfrom->currentIndex(), -1);
  QCOMPARE(w.cmb_jto->currentIndex(), -1);
  QCOMPARE(w.cmb_jfrom->currentText(), QStringLiteral("przelicz z"));
  QCOMPARE(w.cmb_jto->currentText(), QStringLiteral("przelicz na"));
  QCOMPARE(w.data->text(), QStringLiteral("7"));
  QCOMPARE(w.info->toPlainText(), line);

  // Right after a switch the compute asks for the source unit.
  w.btnstart->click();
  // Neither list has a row at this point, so this also fixes the order of the checks: the source
  // is asked for before the target. The message replaces the earlier result line.
  QCOMPARE(w.info->toPlainText(), QStringLiteral("Wybierz jednostkę początkową"));

  w.opcja->setItemIndex(0);  // from code, as the mode keys do
  QCOMPARE(w.cmb_jfrom->count(), 14);
  QCOMPARE(w.cmb_jfrom->currentText(), QStringLiteral("przelicz z"));
}

void MainWindowTest::clicking_the_selected_mode_changes_nothing() {
  TestWindow t;
  TForm1& w = t.w();
  t.Choose(0, 2, 3);
  // setEditText changes only the text, so row 3 stays current under an empty text. That odd state
  // serves as a marker: a refill would wipe it out and bring the prompt back.
  w.cmb_jto->setEditText(QString());  // an emptied text is kept as the user left it

  // Three ways to ask for no change: a click on the item already selected, the same index from
  // code, and an index out of range, which must leave the selection at 0 rather than clear it.
  QTest::mouseClick(w.opcja->item(0), Qt::LeftButton);
  w.opcja->setItemIndex(0);
  w.opcja->setItemIndex(7);  // no such item

  QCOMPARE(w.opcja->itemIndex(), 0);
  QCOMPARE(w.cmb_jfrom->currentIndex(), 2);
  QCOMPARE(w.cmb_jfrom->currentText(), QStringLiteral("milibar [mbar]"));
  QCOMPARE(w.cmb_jto->currentIndex(), 3);
  // Still empty, neither the row's label nor the prompt, so the lists were not refilled.
  QCOMPARE(w.cmb_jto->currentText(), QString());
  // The shown text counts: a selected row with an emptied text is no unit.
  t.Key(QStringLiteral("1"));
  w.btnstart->click();
  QCOMPARE(w.info->toPlainText(), QStringLiteral("Wybierz jednostkę końcową"));
}

void MainWindowTest::unit_lists_never_gain_rows_from_typing() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  QComboBox* list = t.w().cmb_jfrom;
  list->setFocus();
  list->lineEdit()->clear();
  QTest::keyClicks(list, QStringLiteral("xyz"));
  // An editable QComboBox by default adds the typed text as a new row on Return; the count below
  // catches a list left with that policy.
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClicks(list, QStringLiteral("b"));  // no completion to "bar [bar]"

  QCOMPARE(list->count(), 14);
  QCOMPARE(list->findText(QStringLiteral("xyz")), -1);
  // Qt gives an editable combo box a completer of its own, which would turn a typed "b" into a
  // full label and so pick a unit the user did not ask for.
  QVERIFY(list->completer() == nullptr);
}

// The source column says which list gets the paste, and row is the index the list must then
// report, -1 when the text matches no label.
void MainWindowTest::unit_list_computes_with_the_unit_it_shows_data() {
  QTest::addColumn<bool>("source");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("line");
  // Chosen first: atm to bar, with 2 in the entry.
  QTest::newRow("source: another unit's label") << true << "bar [bar]" << 1 << "2 [bar] = 2 [bar]";
  // 2 atm is 2 * 101.325 = 202.65 kPa.
  QTest::newRow("target: another unit's label")
      << false << "kilopaskal [kPa]" << 5 << "2 [atm] = 202,65 [kPa]";
  QTest::newRow("source: no unit") << true << "xyz" << -1 << "Wybierz jednostkę początkową";
  // Labels match by exact case, so "BAR [BAR]" is not taken for "bar [bar]".
  QTest::newRow("target: a label in other letters")
      << false << "BAR [BAR]" << -1 << "Wybierz jednostkę końcową";
  // Pasting the label already shown must keep row 0: 2 * 1.01325 = 2.0265 bar.
  QTest::newRow("source: its own label again")
      << true << "atm [atm]" << 0 << "2 [atm] = 2,0265 [bar]";
}

void MainWindowTest::flow_lists_name_their_units_conditions_in_tooltips() {
  TestWindow t;
  TForm1& w = t.w();
  // Both conditions mean the same pressure and differ in temperature: 60 °F is (60 - 32) * 5 / 9,
  // about 15.6 °C.
  const QString normal = QStringLiteral("warunki normalne: 0 °C, 1 atm (101,325 kPa)");
  const QString standard =
      QStringLiteral("warunki standardowe: 60 °F (15,6 °C), 1 atm (14,696 psi)");
  // Reads both tooltips afresh at each call, so one comparison covers the pair and shows that one
  // list did not affect the other.
  const auto tips = [&] { return QStringList{w.cmb_jfrom->toolTip(), w.cmb_jto->toolTip()}; };
  t.Choose(0, 0, 1);
  QCOMPARE(tips(), (QStringList{QString(), QString()}));  // pressure units
  w.opcja->setItemIndex(1);
  QCOMPARE(tips(), (QStringList{QString(), QString()}));  // no row chosen
  // Row 4 is m3/godz and row 5 is SCFM, the one flow unit here stated at standard conditions.
  t.Choose(1, 4, 5);
  QCOMPARE(tips(), (QStringList{normal, standard}));
  w.cmb_jto->setCurrentIndex(0);  // each list follows its own row
  QCOMPARE(tips(), (QStringList{normal, normal}));
  w.opcja->setItemIndex(0);  // the refill leaves no row
  QCOMPARE(tips(), (QStringList{QString(), QString()}));
}

void MainWindowTest::unit_list_computes_with_the_unit_it_shows() {
  QFETCH(bool, source);
  QFETCH(QString, pasted);
  QFETCH(int, row);
  QFETCH(QString, line);
  TestWindow t;
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  t.Choose(0, 0, 1);
  t.Key(QStringLiteral("2"));
  QComboBox* list = source ? w.cmb_jfrom : w.cmb_jto;
  list->setFocus();
  // The real clipboard and Ctrl+V take the same path as a user's paste, which setText on the field
  // would bypass.
  QGuiApplication::clipboard()->setText(pasted);

  // The text pasted over the whole shown text; no focus change follows before the compute.
  list->lineEdit()->selectAll();
  QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(list->currentText(), pasted);
  // The row has to follow the text as soon as it changes. Waiting for Return or for the focus to
  // leave would let the compute use the old unit under a new label.
  QCOMPARE(list->currentIndex(), row);
  QCOMPARE(list->count(), 14);
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(w.info->toPlainText(), line);
  QCOMPARE(list->currentText(), pasted);
  QVERIFY(t.reports.isEmpty());

  // Delete changes the shown text too: a label cut short names no unit.
  if (row >= 0) {
    t.Key(QStringLiteral("3"));
    list->lineEdit()->end(false);
    // Selects just the last character, so Delete turns "bar [bar]" into "bar [bar" and the index
    // must fall back to -1.
    list->lineEdit()->cursorBackward(true);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->currentText(), pasted.chopped(1));
    QCOMPARE(list->currentIndex(), -1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(w.info->toPlainText(), source ? QStringLiteral("Wybierz jednostkę początkową")
                                           : QStringLiteral("Wybierz jednostkę końcową"));
  }
}

void MainWindowTest::pastes_beyond_the_field_limit_are_refused_whole_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("start");
  QTest::addColumn<bool>("selectAll");
  // Qt Test checks each streamed value against the column's type, so the literals below are
  // written as qsizetype; a plain int would be rejected.
  QTest::addColumn<qsizetype>("pasted");
  QTest::addColumn<bool>("fits");
  const qsizetype limit = dralvo::ui::kLongestFieldText;
  // The two characters already there count: 2 + (limit - 2) fills the field exactly, while the
  // next row's 2 + (limit - 1) is one too many.
  QTest::newRow("entry filled to the limit") << "data"
                                             << "12" << false << limit - 2 << true;
  QTest::newRow("entry one beyond") << "data"
                                    << "12" << false << limit - 1 << false;
  QTest::newRow("entry, ten megabytes") << "data"
                                        << "12" << false << qsizetype{10 << 20} << false;
  // The selected text is replaced by the paste, so a full field can still take a text of the full
  // length.
  QTest::newRow("entry, full, replaced whole")
      << "data" << QString(limit, u'1') << true << limit << true;
  QTest::newRow("unit list, ten megabytes") << "cmb_jfrom"
                                            << "bar [bar]" << false << qsizetype{10 << 20} << false;
}

void MainWindowTest::pastes_beyond_the_field_limit_are_refused_whole() {
  QFETCH(QString, field);
  QFETCH(QString, start);
  QFETCH(bool, selectAll);
  QFETCH(qsizetype, pasted);
  QFETCH(bool, fits);
  TestWindow t;
  QVERIFY(t.ShowActive());
  QLineEdit* edit = field == "data" ? t.w().data : t.w().cmb_jfrom->lineEdit();
  edit->setFocus();
  edit->setText(start);
  const QString text(pasted, u'9');
  QGuiApplication::clipboard()->setText(text);

  // Ctrl+V, then the context menu's Paste, which calls the same slot.
  for (int way = 0; way < 2; ++way) {
    // Restores the start for each way, as an accepted paste has changed the text. The selection
    // must come after it, since setText drops any selection.
    edit->setText(start);
    if (selectAll) edit->selectAll();
    if (way == 0) {
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      edit->paste();
    }
    // Lets anything the paste has queued run before the text and the reports are checked.
    QCoreApplication::processEvents();
    if (fits) {
      QCOMPARE(edit->text().size(), (selectAll ? 0 : start.size()) + pasted);
      QVERIFY(t.reports.isEmpty());
    } else {
      // Refused whole: the field keeps its old text and does not take the part that would have
      // fitted.
      QCOMPARE(edit->text(), start);
      // Comparing the entire list demands exactly one message per refused paste. Clearing it
      // afterwards lets the second way be counted by itself.
      QCOMPARE(t.reports, QStringList{QStringLiteral(
                              "Nie wklejono tekstu: pole mieści najwyżej 10\u00a0000 znaków.")});
      t.reports.clear();
    }
  }
}

void MainWindowTest::keys_stop_at_the_field_limit() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  w.data->setFocus();
  // Leaves room for two characters, with the cursor at the end. The 2 and the comma fill it; the
  // typed 3 and the clicked btn4 then meet a full field. Unlike a refused paste, a refused key is
  // dropped without a report.
  w.data->setText(QString(dralvo::ui::kLongestFieldText - 2, u'1'));
  QTest::keyClick(w.data, Qt::Key_2);
  QTest::keyClick(w.data, Qt::Key_Comma);
  QTest::keyClick(w.data, Qt::Key_3);
  QTest::mouseClick(w.btn4, Qt::LeftButton);
  QCOMPARE(w.data->text(), QString(dralvo::ui::kLongestFieldText - 2, u'1') + "2,");
  QVERIFY(t.reports.isEmpty());
}

// Two rules are covered: a zero is dropped only while the entry is empty, and a comma is dropped
// once the entry has one. A leading comma is allowed and is not given a zero in front.
void MainWindowTest::keypad_rules_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("entry");
  QTest::newRow("zero on empty entry") << "0"
                                       << "";
  QTest::newRow("zero after a digit") << "50"
                                      << "50";
  QTest::newRow("zero after comma") << ",0"
                                    << ",0";
  QTest::newRow("second comma ignored") << "1,5,"
                                        << "1,5";
  QTest::newRow("comma first") << ",,"
                               << ",";
  // The zero comes last because as the first key it would be dropped.
  QTest::newRow("every digit") << "1234567890"
                               << "1234567890";
}

void MainWindowTest::keypad_rules() {
  QFETCH(QString, keys);
  QFETCH(QString, entry);
  TestWindow t;
  QVERIFY(t.ShowActive());
  t.w().data->setFocus();
  t.w().data->setCursorPosition(0);
  for (const QChar key : keys) {
    // Maps a character to a key's object name: '5' gives btn5, and the comma gives btnp.
    const QString name = key == u',' ? QStringLiteral("btnp") : QStringLiteral("btn") + key;
    QTest::mouseClick(t.w().findChild<QPushButton*>(name), Qt::LeftButton);
  }
  QCOMPARE(t.w().data->text(), entry);
  QCOMPARE(QApplication::focusWidget(), t.w().data);  // keypad keys never take the focus
}

void MainWindowTest::tab_order_and_result_display_hand_focus_to_entry() {
  TestWindow t;
  TForm1& w = t.w();
  QVERIFY(t.ShowActive());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), w.data);  // through info, which passes it on
  // The way back differs from the way forward: Tab went from the selector straight to the entry,
  // while Backtab from the entry stops at the target list and then at the source list.
  QTest::keyClick(w.data, Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), w.cmb_jto);
  QTest::keyClick(w.cmb_jto, Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), w.cmb_jfrom);

  // Mouse events of a scrolling text widget arrive at its viewport, so the click is sent there.
  QTest::mouseClick(w.info->viewport(), Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), w.data);

  // Tab enters the quantity selector on its selected item, in either mode, and leaves it
  // for the entry field; a click still focuses the other item.
  for (const int mode : {1, 0, 1}) {
    w.opcja->setItemIndex(mode);
    w.data->setFocus();
    QTest::keyClick(w.data, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.opcja->item(mode));
    QTest::keyClick(w.opcja->item(mode), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.data);
  }
  // The loop ended in mode 1, so item 0 is the unselected one here, and the click must both focus
  // and select it.
  QTest::mouseClick(w.opcja->item(0), Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), w.opcja->item(0));
  QCOMPARE(w.opcja->itemIndex(), 0);
}

void MainWindowTest::every_control_has_a_spoken_name_and_result_is_readable() {
  TestWindow t;
  TForm1& w = t.w();
  QVERIFY(t.ShowActive());
  const QList<QWidget*> controls = w.findChildren<QWidget*>();
  int checked = 0;
  for (QWidget* control : controls) {
    // findChildren also returns labels and the inner parts of compound widgets; only controls the
    // user operates or reads from are held to having a name of their own.
    const bool interactive = qobject_cast<QAbstractButton*>(control) != nullptr ||
                             control == w.cmb_jfrom || control == w.cmb_jto || control == w.data ||
                             control == w.info;
    if (!interactive) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY2(accessible != nullptr, qPrintable(control->objectName()));
    QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    ++checked;
  }
  // The total of 21 guards the loop itself: a control that dropped out of the filter would
  // otherwise go unchecked without a failure. The 12 keypad keys are ten digits, the comma and
  // LICZ.
  QCOMPARE(checked, 2 + 3 + 12 + 4);  // selector items, tool buttons, keypad, fields

  // What a screen reader says for the window, the unit lists and the legend, also once the
  // lists show rows rather than their prompts.
  const auto accessible = [](QWidget* control) {
    return QAccessible::queryAccessibleInterface(control);
  };
  QCOMPARE(accessible(&w)->role(), QAccessible::Window);
  // The spoken name leaves out the version that the window title carries.
  QCOMPARE(accessible(&w)->text(QAccessible::Name), QStringLiteral("Dralvo Calc"));
  QCOMPARE(accessible(w.Label1)->text(QAccessible::Name), QStringLiteral("Skróty klawiszowe"));
  // The name stays short, and the full list of shortcuts is given as the description.
  QCOMPARE(accessible(w.Label1)->text(QAccessible::Description), w.Label1->text());
  const struct {
    QComboBox* list;
    QString name;
  } lists[] = {{w.cmb_jfrom, QStringLiteral("Jednostka początkowa")},
               {w.cmb_jto, QStringLiteral("Jednostka końcowa")}};
  for (int mode : {0, 1}) {
    // Row -1 leaves the prompts showing and row 2 exists in both modes, so the four rounds cover
    // prompt and unit for pressure and flow.
    for (int row : {-1, 2}) {
      t.Choose(mode, row, row);
      for (const auto& [list, name] : lists) {
        QAccessibleInterface* combo = accessible(list);
        QCOMPARE(combo->role(), QAccessible::ComboBox);
        QCOMPARE(combo->text(QAccessible::Name), name);
        // The value is the text on show, even when that is a prompt, while the name says which
        // list it is and stays the same.
        QCOMPARE(combo->text(QAccessible::Value), list->currentText());
        // Its parts: the drop-down list with every row, and the edit part.
        QCOMPARE(combo->childCount(), 2);
        QCOMPARE(combo->child(0)->role(), QAccessible::List);
        // Follows the mode, 14 rows for pressure and 6 for flow, so a child list cached before a
        // refill would fail here.
        QCOMPARE(combo->child(0)->childCount(), list->count());
        // Checks the link back up, as a screen reader walks from a row's list to the combo box as
        // well as down.
        QCOMPARE(combo->child(0)->parent()->object(), list);
        QCOMPARE(combo->child(1)->object(), list->lineEdit());
        QCOMPARE(combo->indexOfChild(combo->child(1)), 1);
      }
    }
  }
  // Changes the text without choosing from the drop-down: the value must follow it, and the name
  // must not.
  w.cmb_jfrom->setEditText(QStringLiteral("bar [bar]"));
  QCOMPARE(accessible(w.cmb_jfrom)->text(QAccessible::Name),
           QStringLiteral("Jednostka początkowa"));
  QCOMPARE(accessible(w.cmb_jfrom)->text(QAccessible::Value), QStringLiteral("bar [bar]"));

  t.Choose(0, 0, 1);
  t.Key(QStringLiteral("1"));
  w.btnstart->click();
  // The result can only be read out through the text interface, so its presence is checked before
  // it is used.
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w.info)->textInterface();
  QVERIFY(text != nullptr);
  QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("1 [atm] = 1,01325 [bar]"));
}

// Creates the application object and runs the private slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
