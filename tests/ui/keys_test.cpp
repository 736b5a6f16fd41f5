// The keyboard of the main window: keys in, entry text, mode, selections and display out.

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <array>
#include <vector>

#include "calculator/form.h"
#include "dralvo/unit_catalogue.h"
#include "ui/main/key_map.h"
#include "window_fixture.h"

namespace {

// Records a press and a release for each key without sending them. The list can therefore be a
// table cell and is played on a widget later by simulate().
QTestEventList Clicks(std::initializer_list<Qt::Key> keys,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTestEventList events;
  for (const Qt::Key key : keys) events.addKeyClick(key, modifiers);
  return events;
}

// The list owns its events: the second list's are cloned, never shared.
QTestEventList operator+(QTestEventList a, const QTestEventList& b) {
  for (const QTestEvent* event : b) a.append(event->clone());
  return a;
}

}  // namespace

// Sends keys to the main window and reads what they changed: the entry, the quantity selector, the
// two unit lists, the result line, the copied results and the error reports. Each test makes its
// own TestWindow and shows it active, since keys need a focused control. Digits and separators
// build the entry, a preset or Enter computes from it, and a successful computation empties it, so
// the order of keys within a test matters.
class KeysTest : public QObject {
  Q_OBJECT
 private slots:
  void keys_edit_the_entry_data();
  void keys_edit_the_entry();
  void decimal_keys_append_the_separator_in_force_once_data();
  void decimal_keys_append_the_separator_in_force_once();
  void decimal_key_follows_a_reloaded_separator();
  void presets_set_mode_select_rows_and_compute_data();
  void presets_set_mode_select_rows_and_compute();
  void legend_names_the_units_each_preset_converts();
  void preset_and_enter_on_an_empty_entry_prompt_with_rows_selected();
  void mode_keys_only_switch_the_mode_data();
  void mode_keys_only_switch_the_mode();
  void keys_still_act_on_the_focused_control();
  void keyboard_paste_is_not_filtered();
};

void KeysTest::keys_edit_the_entry_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<QTestEventList>("keys");
  QTest::addColumn<QString>("entry");
  // Zero comes last because a zero on an empty entry is dropped, as a row below shows; put first,
  // it would be missing from the result.
  const auto main = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                     Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
  QTest::newRow("main-block digits") << "" << Clicks(main) << "1234567890";
  QTest::newRow("pad digits") << "" << Clicks(main, Qt::KeypadModifier) << "1234567890";
  QTest::newRow("zero keys on an empty entry")
      << "" << Clicks({Qt::Key_0}) + Clicks({Qt::Key_0}, Qt::KeypadModifier) << "";
  // Shift+8 gives 8, not the character on the shifted level, and Ctrl+5 gives 5.
  QTest::newRow("shift and ctrl keep the key")
      << "" << Clicks({Qt::Key_8}, Qt::ShiftModifier) + Clicks({Qt::Key_5}, Qt::ControlModifier)
      << "85";
  QTest::newRow("comma key, pad decimal key: one comma")
      << "1"
      << Clicks({Qt::Key_Comma}) + Clicks({Qt::Key_Period, Qt::Key_Comma}, Qt::KeypadModifier)
      << "1,";
  QTest::newRow("pad decimal key first")
      << "" << Clicks({Qt::Key_Period}, Qt::KeypadModifier) << ",";
  QTest::newRow("pad without NumLock does nothing")
      << "12"
      << Clicks({Qt::Key_End, Qt::Key_Insert, Qt::Key_Down, Qt::Key_Clear, Qt::Key_PageUp},
                Qt::KeypadModifier)
      << "12";
  // keys_edit_the_entry puts the caret after the first character. Deleting at the caret would
  // leave ",25"; the expected "1,2" shows that the last character goes.
  QTest::newRow("backspace removes exactly one, caret anywhere")
      << "1,25" << Clicks({Qt::Key_Backspace}) << "1,2";
  QTest::newRow("ctrl+backspace removes one too")
      << "1,25" << Clicks({Qt::Key_Backspace}, Qt::ControlModifier) << "1,2";
  QTest::newRow("backspace on an empty entry") << "" << Clicks({Qt::Key_Backspace}) << "";
  QTest::newRow("comma again once backspace took it")
      << "1," << Clicks({Qt::Key_Backspace, Qt::Key_Comma, Qt::Key_Comma}) << "1,";
  // This character takes two UTF-16 units in a QString. Removing just one would leave half a
  // character behind the 1.
  QTest::newRow("backspace takes a whole pasted character")
      << QStringLiteral("1\U0001F600") << Clicks({Qt::Key_Backspace}) << "1";
  QTest::newRow("esc empties") << "1,5" << Clicks({Qt::Key_Escape}) << "";
  QTest::newRow("alt held stops every key") << "12"
                                            << Clicks({Qt::Key_5, Qt::Key_Backspace, Qt::Key_Escape,
                                                       Qt::Key_Comma, Qt::Key_F1, Qt::Key_Return},
                                                      Qt::AltModifier)
                                            << "12";
  QTestEventList typed;
  typed.addKeyClicks(QStringLiteral("ab xyz+-*/;"));
  QTest::newRow("typed letters and signs are dropped") << "12" << typed << "12";
}

void KeysTest::keys_edit_the_entry() {
  QFETCH(QString, start);
  QFETCH(QTestEventList, keys);
  QFETCH(QString, entry);
  TestWindow t;
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  w.info->setPlainText(QStringLiteral("earlier line"));
  w.data->setFocus();
  w.data->setText(start);
  // An empty start text has no position 1, so the caret then stays at 0.
  w.data->setCursorPosition(qMin<int>(1, static_cast<int>(start.size())));

  keys.simulate(w.data);

  QCOMPARE(w.data->text(), entry);
  // The keys in the table must neither compute nor prompt, so the earlier line, the unchosen list
  // and the empty clipboard all have to stay as they were.
  QCOMPARE(w.info->toPlainText(), QStringLiteral("earlier line"));
  QCOMPARE(w.opcja->itemIndex(), 0);
  QCOMPARE(w.cmb_jfrom->currentIndex(), -1);
  QVERIFY(t.clipboard.isEmpty());
  QVERIFY(t.reports.isEmpty());
}

void KeysTest::decimal_keys_append_the_separator_in_force_once_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QTestEventList>("keys");
  QTest::addColumn<QString>("entry");
  const QTestEventList comma = Clicks({Qt::Key_Comma});
  const QTestEventList fullStop = Clicks({Qt::Key_Period});
  const QTestEventList pad = Clicks({Qt::Key_Period}, Qt::KeypadModifier);
  const QTestEventList padComma = Clicks({Qt::Key_Comma}, Qt::KeypadModifier);
  for (const QString& separator : {QStringLiteral(","), QStringLiteral(".")}) {
    const QString one = QStringLiteral("1") + separator;
    // Starts a row with its separator cell and returns it, so that the caller streams the other
    // three cells.
    const auto row = [&](const char* name) -> QTestData& {
      return QTest::addRow("'%s': %s", qPrintable(separator), name) << separator;
    };
    row("comma key") << "1" << comma << one;
    row("full stop key") << "1" << fullStop << one;
    row("pad decimal key") << "1" << pad << one;
    row("pad decimal key as comma") << "1" << padComma << one;
    row("first key on an empty entry") << "" << fullStop << separator;
    row("every decimal key: one separator") << "1" << comma + fullStop + pad + padComma << one;
    // A separator anywhere in the entry blocks another one, not just one at the end: "1,5" stays
    // "1,5".
    row("none after digits that follow it") << one + "5" << comma + fullStop << one + "5";
  }
}

void KeysTest::decimal_keys_append_the_separator_in_force_once() {
  QFETCH(QString, separator);
  QFETCH(QString, start);
  QFETCH(QTestEventList, keys);
  QFETCH(QString, entry);
  TestWindow t(separator);
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  QCOMPARE(w.btnp->text(), separator);
  w.data->setFocus();
  w.data->setText(start);

  keys.simulate(w.data);
  QCOMPARE(w.data->text(), entry);

  // The value keyed so reads: 1 and the separator and 5 is one and a half bar.
  w.data->setText(QStringLiteral("1"));
  QTest::keyClicks(w.data, separator);
  QTest::keyClick(w.data, Qt::Key_5);
  // F2 converts bar to atm, so no rows need choosing: 1.5 * 0.986923266716013 gives
  // 1.48038490007402. The result is written with the same separator as the entry.
  QTest::keyClick(w.data, Qt::Key_F2);
  QCOMPARE(t.clipboard, QStringList{"1" + separator + "48038490007402"});
  QVERIFY(t.reports.isEmpty());
}

void KeysTest::decimal_key_follows_a_reloaded_separator() {
  TestWindow t(QStringLiteral(","));
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  QCOMPARE(w.btnp->text(), QStringLiteral(","));
  QCOMPARE(w.btnp->accessibleName(), QStringLiteral("Przecinek"));

  // The user's settings change while the program runs; the locale change event reloads.
  dralvo::services::LocaleChangeWatcher watcher;
  qApp->installEventFilter(&watcher);
  // The new setting must be in place before the event is sent, because the reload happens while
  // the event is delivered.
  t.SetSeparator(QStringLiteral("."));
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
  qApp->removeEventFilter(&watcher);

  QCOMPARE(w.btnp->text(), QStringLiteral("."));
  QCOMPARE(w.btnp->accessibleName(), QStringLiteral("Kropka"));
  w.data->setText(QStringLiteral("2"));
  QTest::mouseClick(w.btnp, Qt::LeftButton);
  QTest::mouseClick(w.btn5, Qt::LeftButton);
  QCOMPARE(w.data->text(), QStringLiteral("2.5"));
  // Mode 0 with rows 1 and 5 is bar to kilopascal, so 2.5 gives 250. This shows that the new
  // separator is also used for reading the value, not just for the button.
  t.Choose(0, 1, 5);
  QTest::mouseClick(w.btnstart, Qt::LeftButton);
  QCOMPARE(t.clipboard, QStringList{QStringLiteral("250")});
  QVERIFY(t.reports.isEmpty());
}

void KeysTest::presets_set_mode_select_rows_and_compute_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("value");
  QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "atm [atm]"
                      << "bar [bar]"
                      << "1 [atm] = 1,01325 [bar]"
                      << "1,01325";
  QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "bar [bar]"
                      << "atm [atm]"
                      << "1 [bar] = 0,986923266716013 [atm]"
                      << "0,986923266716013";
  QTest::newRow("F3: kilopascal, not megapascal") << int(Qt::Key_F3) << 0 << "kilopaskal [kPa]"
                                                  << "bar [bar]"
                                                  << "1 [kPa] = 0,01 [bar]"
                                                  << "0,01";
  QTest::newRow("F4") << int(Qt::Key_F4) << 0 << "bar [bar]"
                      << "kilopaskal [kPa]"
                      << "1 [bar] = 100 [kPa]"
                      << "100";
  // The result line writes g/cm2 where the list row says g/cm^2, so both spellings are checked.
  // The value is 1 / 1020, the inverse of F6.
  QTest::newRow("F5: gram per cm2, not kg per m2")
      << int(Qt::Key_F5) << 0 << "gram na cm^2 [g/cm^2]"
      << "bar [bar]"
      << "1 [g/cm2] = 0,000980392156862745 [bar]"
      << "0,000980392156862745";
  QTest::newRow("F6") << int(Qt::Key_F6) << 0 << "bar [bar]"
                      << "gram na cm^2 [g/cm^2]"
                      << "1 [bar] = 1020 [g/cm2]"
                      << "1020";
  QTest::newRow("F7") << int(Qt::Key_F7) << 1 << "l/s [l/s]"
                      << "l/min [l/min]"
                      << "1 [l/s] = 60 [l/min]"
                      << "60";
  QTest::newRow("F8") << int(Qt::Key_F8) << 1 << "l/min [l/min]"
                      << "l/s [l/s]"
                      << "1 [l/min] = 0,0166666666666667 [l/s]"
                      << "0,0166666666666667";
  // The list calls the unit m3/godz and the result line m3/h. One l/min is 60 litres an hour,
  // hence 0.06.
  QTest::newRow("F9") << int(Qt::Key_F9) << 1 << "l/min [l/min]"
                      << "m3/godz [m3/godz]"
                      << "1 [l/min] = 0,06 [m3/h]"
                      << "0,06";
  QTest::newRow("F10") << int(Qt::Key_F10) << 1 << "m3/godz [m3/godz]"
                       << "l/min [l/min]"
                       << "1 [m3/h] = 16,6666666666667 [l/min]"
                       << "16,6666666666667";
}

void KeysTest::presets_set_mode_select_rows_and_compute() {
  QFETCH(int, key);
  QFETCH(int, mode);
  QFETCH(QString, source);
  QFETCH(QString, target);
  QFETCH(QString, line);
  QFETCH(QString, value);
  // From either mode, with other rows chosen: the preset's own mode keeps the rows and only
  // moves the selections; the other mode refills both lists first. Last, from the other mode
  // with the preset's own row numbers chosen, which the refill must not leave unchosen.
  const dralvo::calculator::Preset preset = dralvo::calculator::PresetOf(key - Qt::Key_F1);
  // The number of rows in the list of the mode the preset does not use: 6 for flow, 14 for
  // pressure.
  const int otherRows = mode == 0 ? 6 : 14;
  std::vector<std::array<int, 3>> starts{{0, 2, 3}, {1, 2, 3}};
  // The preset's row numbers can be chosen beforehand only if they exist in the other list. F4
  // uses rows 1 and 5, both below 6, so it also starts from {1, 1, 5}.
  if (preset.sourceRow < otherRows && preset.targetRow < otherRows)
    starts.push_back({1 - mode, preset.sourceRow, preset.targetRow});
  for (const auto& [startMode, startSource, startTarget] : starts) {
    TestWindow t;
    QVERIFY(t.ShowActive());
    TForm1& w = t.w();
    t.Choose(startMode, startSource, startTarget);
    // Made after Choose, so that a mode change done by the set-up is not counted.
    QSignalSpy refills(w.opcja, &dralvo::ui::TRadioGroup::itemIndexChanged);
    w.data->setFocus();
    QTest::keyClick(w.data, Qt::Key_1);

    QTest::keyClick(w.data, static_cast<Qt::Key>(key));

    const QString from = QStringLiteral("from mode %1").arg(startMode);
    // Staying in the mode must not report a change, because a refill would follow; coming from the
    // other mode must report exactly one.
    QVERIFY2(refills.count() == (startMode == mode ? 0 : 1), qPrintable(from));
    QCOMPARE(w.opcja->itemIndex(), mode);
    QCOMPARE(w.cmb_jfrom->currentText(), source);
    QCOMPARE(w.cmb_jto->currentText(), target);
    QCOMPARE(w.cmb_jfrom->count(), mode == 0 ? 14 : 6);
    QCOMPARE(w.info->toPlainText(), line);
    QCOMPARE(t.clipboard, QStringList{value});
    // A computed value leaves the entry empty, ready for the next number.
    QCOMPARE(w.data->text(), QString());
    QVERIFY(t.reports.isEmpty());
  }
}

void KeysTest::legend_names_the_units_each_preset_converts() {
  // Each legend line names its key's units by the symbols the result line gives them, so a
  // user who trusts the legend gets the units the key converts.
  TestWindow t;
  const QStringList legend = t.w().Label1->text().split(u'\n');
  QCOMPARE(legend.size(), 10);
  const auto symbol = [](int mode, int row) {
    const std::string_view tag =
        dralvo::UnitsOf(static_cast<dralvo::QuantityMode>(mode))[static_cast<std::size_t>(row)]
            .outputTag;
    // The tag is a view with its own length and need not end in a zero byte, so the size is passed
    // along.
    return QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size())).trimmed();
  };
  for (int number = 0; number < 10; ++number) {
    const dralvo::calculator::Preset preset = dralvo::calculator::PresetOf(number);
    // The legend counts from F1 and the presets from 0. Giving both symbols in one arg() call
    // fills %2 and %3 in a single pass, so a percent sign in a symbol would not be taken for a
    // place marker.
    QCOMPARE(legend.at(number), QStringLiteral("F%1 - %2 -> %3")
                                    .arg(number + 1)
                                    .arg(symbol(preset.mode, preset.sourceRow),
                                         symbol(preset.mode, preset.targetRow)));
  }
}

void KeysTest::preset_and_enter_on_an_empty_entry_prompt_with_rows_selected() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  w.data->setFocus();

  // With nothing to convert, F9 still switches to flow and selects rows 1 and 4 before it asks for
  // a value.
  QTest::keyClick(w.data, Qt::Key_F9);
  QCOMPARE(w.opcja->itemIndex(), 1);
  QCOMPARE(w.cmb_jfrom->currentIndex(), 1);
  QCOMPARE(w.cmb_jto->currentIndex(), 4);
  QCOMPARE(w.info->toPlainText(), QStringLiteral("Wprowadź wartość"));

  // Cleared so that the next check sees a prompt written by Enter and not the one left by F9.
  w.info->clear();
  QTest::keyClick(w.data, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(w.info->toPlainText(), QStringLiteral("Wprowadź wartość"));
  QVERIFY(t.clipboard.isEmpty());

  // After a result the entry is empty again: the next preset asks for a value.
  QTest::keyClick(w.data, Qt::Key_5);
  QTest::keyClick(w.data, Qt::Key_Return);
  // The rows chosen by F9 are still in force: 5 l/min * 0.06 = 0.3 m3/h.
  QCOMPARE(t.clipboard, QStringList{QStringLiteral("0,3")});
  QTest::keyClick(w.data, Qt::Key_F7);
  QCOMPARE(w.info->toPlainText(), QStringLiteral("Wprowadź wartość"));
  QVERIFY(t.reports.isEmpty());
}

void KeysTest::mode_keys_only_switch_the_mode_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("mode");
  QTest::newRow("F11 in pressure: nothing") << 0 << int(Qt::Key_F11) << 0;
  QTest::newRow("F12 in pressure: flow") << 0 << int(Qt::Key_F12) << 1;
  QTest::newRow("F12 in flow: nothing") << 1 << int(Qt::Key_F12) << 1;
  QTest::newRow("F11 in flow: pressure") << 1 << int(Qt::Key_F11) << 0;
}

void KeysTest::mode_keys_only_switch_the_mode() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, mode);
  TestWindow t;
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  // Rows 2 and 3 are chosen so that a refill can be seen: it would leave both lists without a
  // choice.
  t.Choose(start, 2, 3);
  w.info->setPlainText(QStringLiteral("earlier line"));
  w.data->setText(QStringLiteral("5"));
  w.data->setFocus();

  QTest::keyClick(w.data, static_cast<Qt::Key>(key));

  QCOMPARE(w.opcja->itemIndex(), mode);
  if (mode == start) {
    QCOMPARE(w.cmb_jfrom->currentIndex(), 2);
    QCOMPARE(w.cmb_jto->currentIndex(), 3);
  } else {
    QCOMPARE(w.cmb_jfrom->count(), mode == 0 ? 14 : 6);
    // A refilled list has no row chosen and shows its prompt text instead. Row 2 is not carried
    // over, since it would name a different unit in the other list.
    QCOMPARE(w.cmb_jfrom->currentIndex(), -1);
    QCOMPARE(w.cmb_jto->currentIndex(), -1);
    QCOMPARE(w.cmb_jfrom->currentText(), QStringLiteral("przelicz z"));
    QCOMPARE(w.cmb_jto->currentText(), QStringLiteral("przelicz na"));
  }
  // The entry holds a value that could be converted, yet a mode key neither uses nor clears it.
  QCOMPARE(w.data->text(), QStringLiteral("5"));
  QCOMPARE(w.info->toPlainText(), QStringLiteral("earlier line"));
  QVERIFY(t.clipboard.isEmpty());
}

void KeysTest::keys_still_act_on_the_focused_control() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();

  // Delete is the field's own: it removes the character after the caret.
  w.data->setFocus();
  w.data->setText(QStringLiteral("123"));
  w.data->setCursorPosition(0);
  QTest::keyClick(w.data, Qt::Key_Delete);
  QCOMPARE(w.data->text(), QStringLiteral("23"));

  // In a unit list: arrows move its row; a digit goes to the entry, not into the list.
  w.cmb_jfrom->setFocus();
  w.cmb_jfrom->setCurrentIndex(0);
  QTest::keyClick(w.cmb_jfrom, Qt::Key_Down);
  QCOMPARE(w.cmb_jfrom->currentIndex(), 1);
  QTest::keyClick(w.cmb_jfrom, Qt::Key_7);
  // The digit goes to the end although the caret of the entry still stands at 0 after the Delete.
  QCOMPARE(w.data->text(), QStringLiteral("237"));
  QCOMPARE(w.cmb_jfrom->currentText(), QStringLiteral("bar [bar]"));

  // Enter in a list computes once and adds no row.
  w.cmb_jto->setFocus();
  w.cmb_jto->setCurrentIndex(11);
  QTest::keyClick(w.cmb_jto, Qt::Key_Return);
  // The entry reads 237 and the source is bar, so the factor is about 14.5. A list with one item
  // shows that the list and the window did not both act on Enter.
  QCOMPARE(t.clipboard, QStringList{QStringLiteral("3437,39467061436")});
  QCOMPARE(w.cmb_jto->count(), 14);

  // F4 runs its preset alone: the focused list opens no drop-down that would swallow the next
  // keys.
  QTest::keyClick(w.cmb_jto, Qt::Key_F4);
  // F4 selects kilopascal, row 5. The entry is empty after the result above, so the two keys below
  // start a new one.
  QCOMPARE(w.cmb_jto->currentIndex(), 5);
  // Gives a drop-down that opens with a delay time to appear before the check.
  QTest::qWait(50);
  QVERIFY(!w.cmb_jto->view()->isVisible());
  QTest::keyClick(w.cmb_jto, Qt::Key_Comma);
  QTest::keyClick(w.cmb_jto, Qt::Key_5);
  QCOMPARE(w.data->text(), QStringLiteral(",5"));

  // On the quantity selector the arrows neither move to the other item nor choose it; Space
  // on a focused item chooses it, as a click does.
  QRadioButton* pressure = w.opcja->item(0);
  pressure->setFocus();
  // Radio buttons in a group by default move the focus and the choice with the arrows; both the
  // index and the focus are checked to rule that out.
  for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
    QTest::keyClick(pressure, arrow);
    QCOMPARE(w.opcja->itemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), pressure);
  }
  w.opcja->item(1)->setFocus();
  QTest::keyClick(w.opcja->item(1), Qt::Key_Space);
  QCOMPARE(w.opcja->itemIndex(), 1);
  QVERIFY(t.reports.isEmpty());
}

void KeysTest::keyboard_paste_is_not_filtered() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  TForm1& w = t.w();
  t.Choose(0, 0, 1);
  w.data->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("12abc"));

  // Letters typed one by one are dropped, but Ctrl+V reaches the field, which inserts the text
  // whole.
  QTest::keyClick(w.data, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(w.data->text(), QStringLiteral("12abc"));
  QTest::keyClick(w.data, Qt::Key_Return);

  QCOMPARE(t.reports, QStringList{QStringLiteral("'12abc' is not a valid floating point value.")});
  // A value that cannot be read stays in the entry for the user to correct, unlike one that was
  // converted.
  QCOMPARE(w.data->text(), QStringLiteral("12abc"));
}

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
