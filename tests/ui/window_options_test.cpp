// The toolbar: stay on top, collapse / expand, help.

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include "window_fixture.h"

// Drives the main window's three toolbar buttons with simulated mouse clicks and checks the
// resulting flags, sizes, texts and enabled states. The tests share no window: a TestWindow is
// built for each test, or for each case inside one, except where a bare TForm1 is wanted. Tests
// that depend on focus or on the native window call ShowActive first. The icon test also changes
// application-wide state, so it saves the old icon and puts it back at its end.
class WindowOptionsTest : public QObject {
  Q_OBJECT
 private slots:
  void buttons_carry_hints_and_start_off();
  void stay_on_top_twice_returns_to_normal_and_keeps_contents();
  void stay_on_top_unavailable_on_wayland_says_so_and_changes_nothing();
  void collapse_twice_returns_to_full_size();
  void collapsed_window_still_computes();
  void help_opens_and_disables_the_main_window();
  void help_button_without_a_help_window_leaves_the_window_enabled();
  void window_icon_comes_after_the_first_paint_data();
  void window_icon_comes_after_the_first_paint();
};

void WindowOptionsTest::buttons_carry_hints_and_start_off() {
  TestWindow t;
  TForm1& w = t.w();
  QCOMPARE(w.ToolButton1->toolTip(), QStringLiteral("zawsze na wierzchu"));
  QCOMPARE(w.ToolButton2->toolTip(), QStringLiteral("zwiń / rozwiń"));
  QCOMPARE(w.ToolButton3->toolTip(), QStringLiteral("pomoc"));
  QVERIFY(w.ToolButton1->isCheckable());
  QVERIFY(!w.ToolButton1->isChecked());
  // Image 1 stands for the full-size window; the collapse test sees it turn to 3 and back.
  QCOMPARE(w.ToolButton2->property("imageIndex").toInt(), 1);
  QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
}

void WindowOptionsTest::stay_on_top_twice_returns_to_normal_and_keeps_contents() {
  TestWindow t;
  TForm1& w = t.w();
  QVERIFY(t.ShowActive());
  t.Choose(1, 3, 4);
  t.Key(QStringLiteral("1"));
  w.btnstart->click();
  // Typed after the conversion, so the entry and the display differ (25 against the result for 1)
  // and each can be seen to survive. The keys begin a new entry: 25, not 125.
  t.Key(QStringLiteral("25"));
  // Taken only after the window is shown, because windowHandle() is null until the native window
  // exists.
  const QWindow* native = w.windowHandle();

  QTest::mouseClick(w.ToolButton1, Qt::LeftButton);
  QVERIFY(w.ToolButton1->isChecked());
  // QWindow and QWidget each hold window flags, so both are checked after each click.
  QVERIFY(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(w.isVisible());

  QTest::mouseClick(w.ToolButton1, Qt::LeftButton);
  QVERIFY(!w.ToolButton1->isChecked());
  QVERIFY(!(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
  QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
  QCOMPARE(w.windowHandle(), native);  // the same window, never re-created
  QVERIFY(w.isVisible());
  QCOMPARE(w.size(), QSize(278, 267));
  QCOMPARE(w.data->text(), QStringLiteral("25"));
  QCOMPARE(w.cmb_jfrom->currentIndex(), 3);
  QCOMPARE(w.cmb_jto->currentIndex(), 4);
  QCOMPARE(w.info->toPlainText(), QStringLiteral("1 [m3/min] = 60 [m3/h]"));
  // Counting from 0, the two raised characters are the 3 of "m3" in each unit: position 4 in
  // "[m3/min]" and 18 in "[m3/h]".
  QCOMPARE(RaisedPositions(w.info), (QList<int>{4, 18}));
}

void WindowOptionsTest::stay_on_top_unavailable_on_wayland_says_so_and_changes_nothing() {
  using dralvo::services::Desktop;
  const QString unavailable = QStringLiteral("zawsze na wierzchu: niedostępne w tej sesji Wayland");
  const QString kwin =
      QStringLiteral("opcja jest w menu okna (Alt+F3): „Więcej działań” → „Zawsze na wierzchu”");
  const QString mutter =
      QStringLiteral("opcja jest w menu okna (Alt+Spacja): „Zawsze na wierzchu”");
  struct Case {
    Desktop desktop;
    QString tip, description;
  };
  const Case cases[] = {
      // sway, Hyprland: no window menu of the compositor's own.
      {Desktop::kOther, unavailable, unavailable},
      // KWin 5.27 keeps it in the submenu "More Actions".
      {Desktop::kKdePlasma, unavailable + u'\n' + kwin, unavailable + QStringLiteral("; ") + kwin},
      {Desktop::kGnome, unavailable + u'\n' + mutter, unavailable + QStringLiteral("; ") + mutter},
  };
  // The desktop is passed in, so the cases do not depend on the session running the test. The
  // tooltip puts the menu hint on a second line, while the description joins it with "; ".
  for (const Case& c : cases) {
    TestWindow t;
    TForm1& w = t.w();
    QVERIFY(t.ShowActive());
    w.ShowStayOnTopUnavailable(c.desktop);
    QCOMPARE(w.ToolButton1->toolTip(), c.tip);
    QCOMPARE(w.ToolButton1->accessibleDescription(), c.description);
    // The button stays enabled, so the click does reach it, yet it must end unchecked.
    QVERIFY(w.ToolButton1->isEnabled());
    QTest::mouseClick(w.ToolButton1, Qt::LeftButton);
    QVERIFY(!w.ToolButton1->isChecked());
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
  }
}

void WindowOptionsTest::collapse_twice_returns_to_full_size() {
  TestWindow t;
  TForm1& w = t.w();
  QVERIFY(t.ShowActive());
  const QPoint topLeft = w.pos();

  QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
  QCOMPARE(w.ToolButton2->property("imageIndex").toInt(), 3);
  QCOMPARE(w.width(), 278);
  // Accepts heights 108 to 111; the full window is 267 high.
  QVERIFY2(w.height() >= 108 && w.height() < 112, "collapsed: the display whole, no keypad");
  QCOMPARE(w.pos(), topLeft);

  QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
  QCOMPARE(w.ToolButton2->property("imageIndex").toInt(), 1);
  QCOMPARE(w.size(), QSize(278, 267));
  QCOMPARE(w.pos(), topLeft);
}

void WindowOptionsTest::collapsed_window_still_computes() {
  TestWindow t;
  TForm1& w = t.w();
  QVERIFY(t.ShowActive());
  QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
  QTest::mouseClick(w.ToolButton1, Qt::LeftButton);  // the two options are independent
  t.Choose(0, 0, 1);
  t.Key(QStringLiteral("1"));

  w.btnstart->click();

  QCOMPARE(w.info->toPlainText(), QStringLiteral("1 [atm] = 1,01325 [bar]"));
  // Only the number reaches the clipboard, without its unit, and with the comma that the fixture
  // supplies by default.
  QCOMPARE(t.clipboard, QStringList{"1,01325"});
  QVERIFY(w.height() < 112);
  QVERIFY(w.ToolButton1->isChecked());
}

void WindowOptionsTest::help_opens_and_disables_the_main_window() {
  TestWindow t;
  QVERIFY(t.ShowActive());
  // The help window is built when first asked for, not at start.
  QCOMPARE(pomocform, nullptr);
  QTest::mouseClick(t.w().ToolButton3, Qt::LeftButton);
  QVERIFY(pomocform != nullptr);
  QVERIFY(pomocform->isVisible());
  // Only the main window is blocked; help must stay enabled or the user could not close it.
  QVERIFY(!t.w().isEnabled());
  QVERIFY(pomocform->isEnabled());
}

void WindowOptionsTest::help_button_without_a_help_window_leaves_the_window_enabled() {
  // Nothing would ever enable the window again.
  TForm1 alone;
  // Built directly instead of through Forms, so no help window is connected to it.
  alone.show();
  QVERIFY(QTest::qWaitForWindowExposed(&alone));
  QTest::mouseClick(alone.ToolButton3, Qt::LeftButton);
  QVERIFY(alone.isEnabled());
}

void WindowOptionsTest::window_icon_comes_after_the_first_paint_data() {
  // The column's name and type must match the QFETCH in the test.
  QTest::addColumn<bool>("minimized");
  QTest::newRow("shown") << false;
  QTest::newRow("shown minimized, never painted") << true;
}

void WindowOptionsTest::window_icon_comes_after_the_first_paint() {
  QFETCH(bool, minimized);
  const QIcon before = QApplication::windowIcon();
  QPixmap red(16, 16);
  red.fill(Qt::red);
  const QIcon icon(red);
  {
    TestWindow t;
    dralvo::app::SetWindowIconAfterFirstPaint(t.w(), icon);
    // Icons are compared by cacheKey, since QIcon has no equality operator; copies share the key.
    // Before the window is shown the old icon must still be in place.
    QCOMPARE(QApplication::windowIcon().cacheKey(), before.cacheKey());
    if (minimized) {
      t.w().showMinimized();
    } else {
      t.w().show();
      QVERIFY(QTest::qWaitForWindowExposed(&t.w()));
    }
    // Polls while events run, because the icon arrives later, and in the minimized row without any
    // paint to trigger it.
    QTRY_COMPARE(QApplication::windowIcon().cacheKey(), icon.cacheKey());
  }
  // Runs after the inner block has destroyed the window.
  QApplication::setWindowIcon(before);
}

QTEST_MAIN(WindowOptionsTest)
#include "window_options_test.moc"
