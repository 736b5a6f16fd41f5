// The compute key: prompts, results with raised digits, the clipboard copy and the failures.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

#include "dralvo/errors.h"
#include "ui/main/result_display.h"
#include "window_fixture.h"

// Drives the main window as a user would: a TestWindow picks the mode and the two units, fills the
// entry field and clicks btnstart. The tests then compare the line shown, the positions of its
// raised digits, the entry, the focus, the copied values and the reported errors. The fixture
// collects copies and reports in lists, which tests clear after a preparatory compute so that only
// the step under test counts. Two tests replace the clipboard writer after building the window,
// and the last one calls Utf16Index without any window.
class ComputeTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test takes a test's rows from the slot of the same name with _data appended, so the two
  // must be renamed together.
  void prompt_replaces_only_the_line_data();
  void prompt_replaces_only_the_line();
  void result_shows_line_raises_digits_and_copies_value_data();
  void result_shows_line_raises_digits_and_copies_value();
  void raised_digits_do_not_carry_over();
  void unreadable_or_too_large_entry_changes_nothing_data();
  void unreadable_or_too_large_entry_changes_nothing();
  void clipboard_failure_is_reported_after_the_line_is_shown();
  void default_clipboard_holds_the_value_alone();
  void locale_change_applies_to_the_next_compute();
  void wide_line_scrolls_to_the_last_raised_digit();
  void code_point_positions_map_to_utf16_data();
  void code_point_positions_map_to_utf16();
};

void ComputeTest::prompt_replaces_only_the_line_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("source");
  QTest::addColumn<int>("target");
  QTest::addColumn<QString>("line");
  QTest::newRow("no value") << "" << 0 << 1 << QStringLiteral("Wprowadź wartość");
  // An index of -1 leaves that list without a selection.
  QTest::newRow("no source unit") << "5" << -1 << 1
                                  << QStringLiteral("Wybierz jednostkę początkową");
  // Both units are missing and the source prompt is expected, so the source has to be checked
  // before the target.
  QTest::newRow("no units: source first")
      << "5" << -1 << -1 << QStringLiteral("Wybierz jednostkę początkową");
  QTest::newRow("no target unit") << "5" << 0 << -1 << QStringLiteral("Wybierz jednostkę końcową");
}

void ComputeTest::prompt_replaces_only_the_line() {
  QFETCH(QString, entry);
  QFETCH(int, source);
  QFETCH(int, target);
  QFETCH(QString, line);
  TestWindow t;
  QVERIFY(t.ShowActive());
  // A result with raised digits first, so the prompt must also clear them.
  t.Choose(1, 3, 4);
  t.Key(QStringLiteral("1"));
  t.w().btnstart->click();
  // Drops the 60 copied by the first compute, so that an empty list at the end proves the prompt
  // copied nothing.
  t.clipboard.clear();
  // The first result raised digits and so moved the focus to the entry field. Moving it to the
  // target list shows that a prompt leaves the focus where it was.
  t.w().cmb_jto->setFocus();

  t.Choose(0, source, target);
  t.Key(entry);
  t.w().btnstart->click();

  QCOMPARE(t.w().info->toPlainText(), line);
  QVERIFY(RaisedPositions(t.w().info).isEmpty());
  QCOMPARE(t.w().data->text(), entry);
  QCOMPARE(QApplication::focusWidget(), t.w().cmb_jto);
  // The focused list carries the prompt for a screen reader; the entry field, which carried
  // the result before, no longer does.
  QCOMPARE(LineCarriers(t.w()), (Carriers{{t.w().cmb_jto, line}}));
  QVERIFY(t.clipboard.isEmpty());
  QVERIFY(t.reports.isEmpty());
}

void ComputeTest::result_shows_line_raises_digits_and_copies_value_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("source");
  QTest::addColumn<int>("target");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QList<int>>("raised");
  QTest::addColumn<QString>("value");
  // Positions count from zero over the whole line: in "1 [m3/min] = 60 [m3/h]" the 3 of the first
  // m3 stands at 4 and that of the second at 18.
  QTest::newRow("m3/min to m3/h: both raised")
      << 1 << 3 << 4 << "1"
      << "1 [m3/min] = 60 [m3/h]" << QList<int>{4, 18} << "60";
  QTest::newRow("bar to psi: none raised")
      << 0 << 1 << 11 << "1"
      << "1 [bar] = 14,5037749814952 [psi]" << QList<int>{} << "14,5037749814952";
  // The 16 characters of the value push the second digit out: the value starts at 13, its unit's
  // bracket is at 30 and the 2 of m2 at 35.
  QTest::newRow("kg/cm2 to kg/m2, comma in entry")
      << 0 << 9 << 8 << "7"
      << "7 [kg/cm2] = 70000,0000000003 [kg/m2]" << QList<int>{8, 35} << "70000,0000000003";
  QTest::newRow("only the target raised") << 1 << 1 << 4 << "100"
                                          << "100 [l/min] = 6 [m3/h]" << QList<int>{18} << "6";
}

void ComputeTest::result_shows_line_raises_digits_and_copies_value() {
  QFETCH(int, mode);
  QFETCH(int, source);
  QFETCH(int, target);
  QFETCH(QString, entry);
  QFETCH(QString, line);
  QFETCH(QList<int>, raised);
  QFETCH(QString, value);
  TestWindow t;
  QVERIFY(t.ShowActive());
  t.Choose(mode, source, target);
  t.w().cmb_jfrom->setFocus();
  // The list still carries this prompt when the result arrives, so the LineCarriers check below
  // also shows that the prompt is replaced, or taken off the list when the focus moves to the
  // entry field.
  t.w().btnstart->click();  // a prompt first, carried by the focused list
  t.Key(entry);

  t.w().btnstart->click();

  QCOMPARE(t.w().info->toPlainText(), line);
  QCOMPARE(RaisedPositions(t.w().info), raised);
  // A successful compute empties the entry, whereas a prompt or an unreadable entry leaves it for
  // correction.
  QCOMPARE(t.w().data->text(), QString());
  // One copy, holding the number without its unit; the earlier prompt must not have added another.
  QCOMPARE(t.clipboard, QStringList{value});
  QVERIFY(t.reports.isEmpty());
  // Centred: as much room left of the line as right of it.
  QTextCursor edge(t.w().info->document());
  // cursorRect gives viewport coordinates, so the room on the right is measured from the
  // viewport's width, not the widget's.
  const int left = t.w().info->cursorRect(edge).left();
  edge.movePosition(QTextCursor::End);
  const int right = t.w().info->viewport()->width() - t.w().info->cursorRect(edge).right();
  // The lower bound on the left margin rules out a line that fills the display, whose two margins
  // would be equal without showing any centring.
  QVERIFY2(left > 10 && qAbs(left - right) <= 4,
           qPrintable(QStringLiteral("%1 | %2").arg(left).arg(right)));
  // Raising hands the focus through the display to the entry field; otherwise it stays.
  QWidget* const focused = raised.isEmpty() ? static_cast<QWidget*>(t.w().cmb_jfrom) : t.w().data;
  QCOMPARE(QApplication::focusWidget(), focused);
  // Whichever control ends up with the focus carries the line, and only that one.
  QCOMPARE(LineCarriers(t.w()), (Carriers{{focused, line}}));
  const QTextCursor cursor = t.w().info->textCursor();
  // Raising digits works through the display's text cursor, which must not leave a marked piece of
  // text behind; it rests at the last raised digit.
  QVERIFY(!cursor.hasSelection());
  if (!raised.isEmpty()) QCOMPARE(cursor.position(), raised.last());
}

void ComputeTest::raised_digits_do_not_carry_over() {
  TestWindow t;
  t.Choose(1, 3, 4);
  t.Key(QStringLiteral("1"));
  t.w().btnstart->click();
  QCOMPARE(RaisedPositions(t.w().info), (QList<int>{4, 18}));

  // Same units, a longer entry: the old positions now hold other characters.
  t.Key(QStringLiteral("123"));
  t.w().btnstart->click();
  QCOMPARE(t.w().info->toPlainText(), QStringLiteral("123 [m3/min] = 7380 [m3/h]"));
  // Two more digits in the entry move the first raised 3 from 4 to 6; two more in the result, 7380
  // for 60, move the second from 18 to 22.
  QCOMPARE(RaisedPositions(t.w().info), (QList<int>{6, 22}));

  // These units have no digit to raise, so any position found now would be left over from the line
  // before.
  t.Choose(0, 1, 11);
  t.Key(QStringLiteral("1"));
  t.w().btnstart->click();
  QVERIFY(RaisedPositions(t.w().info).isEmpty());
  // The line keeps the display's plain format and its centred paragraph.
  QCOMPARE(t.w().info->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
           Qt::AlignHCenter);
}

void ComputeTest::unreadable_or_too_large_entry_changes_nothing_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("boxText");
  // The separator is a full stop here, so the comma makes the whole entry unreadable; it is not
  // taken as a thousands mark or cut at 12.
  QTest::newRow("comma under a full-stop locale") << "."
                                                  << "12,5"
                                                  << "'12,5' is not a valid floating point value.";
  // 1E400 is well formed but beyond the range of a double, about 1.8E308, so it has a message of
  // its own.
  QTest::newRow("overflow") << ","
                            << "1E400"
                            << "Floating point overflow.";
}

void ComputeTest::unreadable_or_too_large_entry_changes_nothing() {
  QFETCH(QString, separator);
  QFETCH(QString, entry);
  QFETCH(QString, boxText);
  TestWindow t(separator);
  t.Choose(0, 1, 1);
  // An entry without a separator reads the same in both rows, so there is a real line on the
  // display that the failure must leave alone.
  t.Key(QStringLiteral("2"));
  t.w().btnstart->click();
  const QString lineBefore = t.w().info->toPlainText();
  t.clipboard.clear();

  t.w().data->setText(entry);  // pasted
  t.w().btnstart->click();

  QCOMPARE(t.reports, QStringList{boxText});
  QCOMPARE(t.w().data->text(), entry);
  QCOMPARE(t.w().info->toPlainText(), lineBefore);
  QVERIFY(t.clipboard.isEmpty());
  QCOMPARE(t.w().cmb_jfrom->currentIndex(), 1);
  QCOMPARE(t.w().cmb_jto->currentIndex(), 1);
}

void ComputeTest::clipboard_failure_is_reported_after_the_line_is_shown() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  // Replaces the fixture's writer, so that the copy step itself throws while the number and units
  // are good.
  dralvo::services::SetClipboardWriter(
      [](const QString&) { throw dralvo::Exception("Cannot open clipboard"); });
  t.Choose(1, 3, 4);
  t.Key(QStringLiteral("1"));

  t.w().btnstart->click();

  QCOMPARE(t.reports, QStringList{QStringLiteral("Cannot open clipboard.")});
  // Only the copy failed: the emptied entry, the line, its raised digits and the focus must all be
  // as after a success.
  QCOMPARE(t.w().data->text(), QString());
  QCOMPARE(t.w().info->toPlainText(), QStringLiteral("1 [m3/min] = 60 [m3/h]"));
  QCOMPARE(RaisedPositions(t.w().info), (QList<int>{4, 18}));
  QCOMPARE(QApplication::focusWidget(), t.w().data);
}

void ComputeTest::default_clipboard_holds_the_value_alone() {
  TestWindow t;
  // Seeded text, so the final comparison can pass only if the compute wrote over it.
  QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
  dralvo::services::SetClipboardWriter({});  // the real clipboard (in-process on this platform)
  t.Choose(0, 0, 1);
  t.Key(QStringLiteral("1"));

  t.w().btnstart->click();

  QVERIFY(t.reports.isEmpty());
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1,01325"));
}

void ComputeTest::locale_change_applies_to_the_next_compute() {
  TestWindow t;
  dralvo::services::LocaleChangeWatcher watcher;
  // The watcher sees events sent to the application object. It is local to the test, and Qt drops
  // an event filter when the filter object is destroyed.
  qApp->installEventFilter(&watcher);
  t.Choose(0, 1, 1);
  t.w().data->setText(QStringLiteral("1,5"));
  t.w().btnstart->click();
  QCOMPARE(t.w().info->toPlainText(), QStringLiteral("1,5 [bar] = 1,5 [bar]"));

  t.SetSeparator(QStringLiteral("."));
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers before it returns, so no event loop has to run between the change and the
  // next click.
  QCoreApplication::sendEvent(qApp, &change);
  t.w().data->setText(QStringLiteral("1.5"));
  t.w().btnstart->click();

  QVERIFY(t.reports.isEmpty());
  QCOMPARE(t.w().info->toPlainText(), QStringLiteral("1.5 [bar] = 1.5 [bar]"));
  // Both computes have copied a value; the last is the one made after the change.
  QCOMPARE(t.clipboard.last(), QStringLiteral("1.5"));
}

void ComputeTest::wide_line_scrolls_to_the_last_raised_digit() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  t.Choose(1, 3, 4);
  // Forty digits make the line wider than the display, so its end can be seen only after
  // scrolling.
  t.w().data->setText(QStringLiteral("1234567890123456789012345678901234567890"));

  t.w().btnstart->click();

  QTextEdit* info = t.w().info;
  QVERIFY(!info->toPlainText().contains(u'\n'));
  QCOMPARE(info->document()->begin().layout()->lineCount(), 1);  // never wraps
  const QList<int> raised = RaisedPositions(info);
  QCOMPARE(raised.size(), 2);
  QTextCursor last(info->document());
  last.setPosition(raised.last());
  // The rectangle is relative to the viewport and follows the scrolling, so a centre inside the
  // viewport's own rectangle means the digit is in view.
  const QRect shown = info->cursorRect(last);
  QVERIFY2(info->viewport()->rect().contains(shown.center()), "last raised digit not in view");
}

void ComputeTest::code_point_positions_map_to_utf16_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("codePoint");
  QTest::addColumn<qsizetype>("index");
  QTest::newRow("plain text") << "1 [m3/h]" << 4 << qsizetype{4};
  // The emoji is one code point but two UTF-16 units, so everything after it shifts by one: the 3
  // is code point 5 and index 6.
  QTest::newRow("astral character before") << QStringLiteral("😀1 [m3") << 5 << qsizetype{6};
  // A character that is itself a pair maps to the first of its two units.
  QTest::newRow("astral character itself") << QStringLiteral("a😀b") << 1 << qsizetype{1};
  // "ab" has code points 0 and 1; 2 is already out of range and gives -1, not the end position.
  QTest::newRow("past the end") << "ab" << 2 << qsizetype{-1};
  QTest::newRow("negative") << "ab" << -1 << qsizetype{-1};
}

void ComputeTest::code_point_positions_map_to_utf16() {
  QFETCH(QString, text);
  QFETCH(int, codePoint);
  QFETCH(qsizetype, index);
  QCOMPARE(dralvo::ui::Utf16Index(text, codePoint), index);
}

QTEST_MAIN(ComputeTest)
#include "compute_test.moc"
