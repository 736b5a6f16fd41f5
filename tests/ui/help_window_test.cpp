// The help window on the offscreen platform: where it opens, the three ways it closes (each
// enables the main window before hiding), what does not close it, the links and the hover.

#include "ui/help/help_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <memory>

#include "app/application.h"
#include "ui/help/link_label.h"
#include "ui/help/link_opener.h"
#include "ui/help/link_targets.h"
#include "ui/main/main_window.h"

using dralvo::ui::CentredOver;
using dralvo::ui::ContactMailSetting;
using dralvo::ui::LinkLabel;
using dralvo::ui::LinkOpener;
using dralvo::ui::ProductUrlSetting;
using dralvo::ui::SetLinkOpener;
using dralvo::ui::WebCaption;

// The table in keys_data has columns of these two types, and QTest keeps the cells of a column by
// their meta type, so both must be known to the meta-object system.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Records, when the main window becomes enabled, whether the help window was still shown.
class EnableWatcher : public QObject {
 public:
  // Overwritten at each enable and not cleared between tests. It speaks for the current test only
  // together with enables, which init sets back to 0.
  bool helpShownWhenEnabled = false;
  int enables = 0;

 protected:
  // EnabledChange arrives after the state has changed, so isEnabled() tells an enable from a
  // disable. The cast holds because init installs this filter on the main window alone. Returning
  // false lets the window handle the event itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && static_cast<QWidget*>(watched)->isEnabled()) {
      ++enables;
      helpShownWhenEnabled = pomocform && pomocform->isVisible();
    }
    return false;
  }
};

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<Tpomocform> help_;
  EnableWatcher watcher_;
  // The addresses the links asked to open, in order and fully encoded. Tests compare the whole
  // list, so a second opening of the same address shows as an extra entry.
  QStringList opened_;
  LinkOpener previousOpener_;

  // A click on the help button: it opens the help window, then disables the main window.
  void OpenHelp() {
    main_->ToolButton3->click();
    // No event loop runs between the click and this check, so the main window has to be disabled
    // by the time click() returns. A QVERIFY that fails here leaves OpenHelp alone; the calling
    // test is marked as failed but goes on.
    QVERIFY(!main_->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(help_.get()));
  }
  template <typename T>
  T* Child(const char* name) {
    T* child = help_->findChild<T*>(QLatin1String(name));
    // QVERIFY cannot be used in a function that returns a value. qFatal ends the whole run, so
    // callers may use the pointer without testing it.
    if (!child) qFatal("no control %s", name);
    return child;
  }
  // The main window is enabled again and the help window hidden, not destroyed.
  void ExpectClosedInOrder(const QPointer<Tpomocform>& kept) {
    // A QPointer becomes null when its object is destroyed, so one taken before the close shows
    // that the window outlived it.
    QVERIFY(kept);
    QVERIFY(!help_->isVisible());
    QVERIFY(main_->isEnabled());
    // Disabling the main window in OpenHelp is not counted, so one full open and close gives
    // exactly 1.
    QCOMPARE(watcher_.enables, 1);
    QVERIFY2(watcher_.helpShownWhenEnabled, "the main window must be enabled before the hide");
  }

 private slots:
  void init() {
    main_ = std::make_unique<TForm1>();
    Form1 = main_.get();
    // Leaves room above and to the left, so the centred position is never cut off at 0. The help
    // window is 216 by 202 inside its frame; even over a main window of no size it would start
    // near (192, 99).
    main_->move(300, 200);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    help_ = std::make_unique<Tpomocform>();
    pomocform = help_.get();
    main_->SetHelpOpener(dralvo::app::ConnectForms(*main_, *help_));  // as start-up connects them
    watcher_.enables = 0;
    main_->installEventFilter(&watcher_);
    opened_.clear();
    // The opener that was in force is kept and put back by cleanup, so the lambda, which holds
    // this, is not called after the test.
    previousOpener_ =
        SetLinkOpener([this](const QUrl& url) { opened_ << url.toString(QUrl::FullyEncoded); });
  }
  void cleanup() {
    SetLinkOpener(previousOpener_);
    // Cleared before the windows are destroyed, so that the globals never point at a window that
    // is gone. The watcher tests pomocform for null before using it.
    pomocform = nullptr;
    Form1 = nullptr;
    help_.reset();
    main_.reset();
  }

  void centring_table_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QPoint>("expected");
    // x = 100 + (284 - 222) / 2 = 131. The height difference is odd: 73 / 2 gives 36, so y = 136.
    QTest::newRow("centred") << QRect(100, 100, 284, 294) << QSize(222, 221) << QPoint(131, 136);
    // The help window is taller than the collapsed main window, so it starts above it: y = 100 +
    // (135 - 221) / 2 = 100 - 43 = 57.
    QTest::newRow("collapsed main, negative odd half truncates toward zero")
        << QRect(100, 100, 284, 135) << QSize(222, 221) << QPoint(131, 57);
    // y would be 20 - 43 = -23 and becomes 0, while x = 10 + 31 = 41 stays. The coordinates are
    // limited separately.
    QTest::newRow("above the screen's top edge")
        << QRect(10, 20, 284, 135) << QSize(222, 221) << QPoint(41, 0);
    // Both fall below 0 here: x = -200 + 31 = -169 and y = -50 + 36 = -14.
    QTest::newRow("left of the screen")
        << QRect(-200, -50, 284, 294) << QSize(222, 221) << QPoint(0, 0);
  }
  void centring_table() {
    QFETCH(QRect, main);
    QFETCH(QSize, own);
    QFETCH(QPoint, expected);
    QCOMPARE(CentredOver(main, own), expected);
  }

  void window_settings() {
    QCOMPARE(help_->windowTitle(), QStringLiteral("Pomoc"));
    QVERIFY(help_->isWindow());
    QVERIFY(help_->windowFlags() & Qt::Tool);
    QVERIFY(
        !(help_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The window is owned by a unique_ptr and shown again after a close; deleting itself on close
    // would destroy it twice.
    QVERIFY(!help_->testAttribute(Qt::WA_DeleteOnClose));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(help_->minimumSize(), QSize(216, 202));
    QCOMPARE(help_->maximumSize(), QSize(216, 202));
    QCOMPARE(Child<QLabel>("RxLabel1")->text(), QStringLiteral("mail: ") + ContactMailSetting());
    QCOMPARE(Child<QLabel>("RxLabel3")->text(), WebCaption(ProductUrlSetting()));
  }

  void one_hint_wherever_the_pointer_rests() {
    OpenHelp();
    QList<QWidget*> under{help_.get()};
    under << help_->findChildren<QWidget*>();
    QCOMPARE(under.size(), 12);  // the window, eight texts, the line and two links
    for (QWidget* widget : under) {
      QToolTip::hideText();
      // hideText() takes the hint away after a short delay. Without this wait the hint of the
      // previous widget could still be showing and satisfy the check below.
      QTRY_VERIFY(!QToolTip::isVisible());
      const QPoint inside(widget->width() / 2, widget->height() / 2);
      QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
      // Qt passes a tool-tip event that a widget ignores on to its parent, so a control without a
      // hint of its own still shows the one of the window.
      QApplication::sendEvent(widget, &hover);
      QVERIFY2(QToolTip::isVisible(), qPrintable(widget->objectName()));
      QCOMPARE(QToolTip::text(), QStringLiteral("zawsze na wierzchu"));
    }
    QToolTip::hideText();
  }

  void first_open_centres_then_reopens_where_left() {
    OpenHelp();
    const QRect m = main_->frameGeometry();
    const QSize own = help_->frameGeometry().size();
    QCOMPARE(help_->frameGeometry().topLeft(), QPoint(m.x() + (m.width() - own.width()) / 2,
                                                      m.y() + (m.height() - own.height()) / 2));
    QVERIFY(!main_->isEnabled());
    QVERIFY(help_->isEnabled());  // a window of its own: disabling the main one leaves it usable

    help_->move(40, 50);
    // Closing also enables the main window again; a click on the help button of a disabled window
    // would do nothing in the second OpenHelp.
    help_->close();
    // With the main window moved, centring a second time would give a place other than (40, 50).
    main_->move(500, 400);
    watcher_.enables = 0;
    OpenHelp();
    QCOMPARE(help_->pos(), QPoint(40, 50));
  }

  void closing_path_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("close box") << "close";
    QTest::newRow("typed key") << "key";
    QTest::newRow("click on the free area") << "click";
  }
  void closing_path() {
    QFETCH(QString, path);
    // The focus is in the target list when the help opens; closing gives it back there.
    main_->activateWindow();
    // A widget gets the real keyboard focus only in the active window, so the wait comes before
    // setFocus, and again before the focus is read after the close.
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    main_->cmb_jto->setFocus();
    OpenHelp();
    const QPointer<Tpomocform> kept(help_.get());
    const int controls = static_cast<int>(help_->findChildren<QWidget*>().size());
    if (path == QLatin1String("close")) {
      QVERIFY(help_->close());
    } else if (path == QLatin1String("key")) {
      QTest::keyClick(help_.get(), Qt::Key_X, Qt::NoModifier);
    } else {
      QTest::mouseClick(help_.get(), Qt::LeftButton, {}, QPoint(200, 30));
    }
    ExpectClosedInOrder(kept);
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    QCOMPARE(QApplication::focusWidget(), main_->cmb_jto);
    // The same window opens again with the same controls.
    OpenHelp();
    // An equal count shows that reopening adds no second set of controls.
    QCOMPARE(help_->findChildren<QWidget*>().size(), controls);
    QCOMPARE(Child<QLabel>("StaticText1")->text(), QStringLiteral("Obsługa"));
  }

  // A window manager that activates the clicked window (openbox) makes the disabled main
  // window the active one; the help window takes the activation, and so the keys, back.
  void activating_the_disabled_main_window_hands_the_keys_back() {
    OpenHelp();
    QList<QWindow*> focused;
    // The lambda writes to a local list. This object is declared after that list and so destroyed
    // before it, which ends the connection in time.
    const QObject watching;
    connect(qApp, &QGuiApplication::focusWindowChanged, &watching,
            [&focused](QWindow* window) { focused << window; });
    main_->activateWindow();
    // The list starts empty, so contains() must come first: last() may not be called on an empty
    // list. Both parts together demand that the main window did get the focus and then lost it to
    // the help window.
    QTRY_VERIFY(focused.contains(main_->windowHandle()) && focused.last() == help_->windowHandle());
    // Sent to whichever window has the focus, not to the help window by name, so the test fails if
    // the keys went elsewhere.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A);
    QVERIFY(!help_->isVisible());
    QVERIFY(main_->isEnabled());
  }

  // A key closes the window when it types a character. Text alone does not decide: Tab, Delete and
  // Alt+A carry text and still leave the window open.
  void keys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("letter") << Qt::Key_A << none << "a" << true;
    QTest::newRow("digit") << Qt::Key_7 << none << "7" << true;
    QTest::newRow("space") << Qt::Key_Space << none << " " << true;
    QTest::newRow("Enter") << Qt::Key_Return << none << "\r" << true;
    QTest::newRow("Escape") << Qt::Key_Escape << none << "\x1b" << true;
    QTest::newRow("Backspace") << Qt::Key_Backspace << none << "\b" << true;
    QTest::newRow("Ctrl+C types a control character")
        << Qt::Key_C << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x03" << true;
    QTest::newRow("Tab") << Qt::Key_Tab << none << "\t" << false;
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << "\t" << false;
    QTest::newRow("Delete") << Qt::Key_Delete << none << "\x7f" << false;
    QTest::newRow("Alt+A") << Qt::Key_A << Qt::KeyboardModifiers(Qt::AltModifier) << "a" << false;
    QTest::newRow("arrow") << Qt::Key_Left << none << "" << false;
    QTest::newRow("F1") << Qt::Key_F1 << none << "" << false;
    QTest::newRow("Shift") << Qt::Key_Shift << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                           << false;
  }
  void keys() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    OpenHelp();
    // Built by hand so that the window sees exactly the text in the table.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(help_.get(), &press);
    QCOMPARE(help_->isVisible(), !closes);
    QCOMPARE(main_->isEnabled(), closes);
    if (closes) ExpectClosedInOrder(help_.get());
  }

  void clicks_on_controls_do_nothing_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("title") << "Label1";
    QTest::newRow("heading") << "StaticText1";
    QTest::newRow("a line of the key list") << "StaticText4";
    QTest::newRow("horizontal line") << "Shape1";
  }
  void clicks_on_controls_do_nothing() {
    QFETCH(QString, control);
    OpenHelp();
    auto* widget = help_->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Qt hands a mouse press that a control ignores on to the parent, so the window must tell such
    // a click from one on its own free area. Row 0 lies inside even a line one pixel high.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 0));
    QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(2, 0));
    QVERIFY(help_->isVisible());
    QVERIFY(!main_->isEnabled());
    QVERIFY(opened_.isEmpty());
  }

  void right_click_on_free_area_does_not_close() {
    OpenHelp();
    // The same point closes the window with the left button in closing_path, so the button makes
    // the difference.
    QTest::mouseClick(help_.get(), Qt::RightButton, {}, QPoint(200, 30));
    QVERIFY(help_->isVisible());
  }

  void link_click_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::newRow("mail") << "RxLabel1" << QStringLiteral("mailto:") + ContactMailSetting();
    QTest::newRow("web page") << "RxLabel3" << ProductUrlSetting();
  }
  void link_click() {
    QFETCH(QString, link);
    QFETCH(QString, target);
    OpenHelp();
    auto* label = help_->findChild<LinkLabel*>(link);
    QVERIFY(label);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(100, 5));
    QCOMPARE(opened_, QStringList{target});
    QVERIFY(help_->isVisible());
    QVERIFY(!main_->isEnabled());

    // A double click (press, release, double-click press, release) opens once, not twice; a
    // press whose release leaves the label opens nothing.
    opened_.clear();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(100, 5));
    // For a widget, mouseDClick sends just the double-click press. The click before it and the
    // release after it complete the sequence.
    QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(100, 40));
    QCOMPARE(opened_, QStringList{target});

    // A link whose setting did not make a valid target opens nothing.
    opened_.clear();
    label->setTarget(QUrl());
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(100, 5));
    QVERIFY(opened_.isEmpty());
    QVERIFY(help_->isVisible());
  }

  void hover_colours() {
    OpenHelp();
    const QColor navy(0, 0, 128);
    const QColor hover = help_->palette().color(QPalette::ToolTipText);
    // If the two colours were equal, the checks below could not tell hovering from resting.
    QVERIFY(hover != navy);
    for (const char* name : {"RxLabel1", "RxLabel3"}) {
      auto* label = Child<LinkLabel>(name);
      auto colour = [label] { return label->palette().color(QPalette::WindowText); };
      QCOMPARE(colour(), navy);
      QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(label, &enter);
      QCOMPARE(colour(), hover);
      QApplication::sendEvent(label, &leave);
      QCOMPARE(colour(), navy);
      // A disabled link does not react.
      label->setEnabled(false);
      QApplication::sendEvent(label, &enter);
      QCOMPARE(colour(), navy);
      label->setEnabled(true);
    }
  }

  void accessibility() {
    OpenHelp();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(help_.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Pomoc"));
    QCOMPARE(window->text(QAccessible::Description), QString());
    // One less than the 12 widgets in the hover test, because the window does not count itself.
    QCOMPARE(window->childCount(), 11);
    QStringList links;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* control = window->child(i);
      const QString name = control->text(QAccessible::Name);
      QVERIFY2(!name.isEmpty(), qPrintable(control->object()->objectName()));
      // The hover hint is no description of the texts.
      QCOMPARE(control->text(QAccessible::Description), QString());
      if (control->role() == QAccessible::Link) {
        links << name;
        // Pressing the link through assistive technology opens it like a click.
        QVERIFY(control->actionInterface());
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      }
    }
    // Assistive technology reads a full phrase, where the visible mail caption starts with just
    // "mail: ". Both lists follow the order of the children, mail first.
    QCOMPARE(links,
             (QStringList{QStringLiteral("Napisz do producenta: ") + ContactMailSetting(),
                          QStringLiteral("Strona produktu: ") + WebCaption(ProductUrlSetting())}));
    QCOMPARE(opened_,
             (QStringList{QStringLiteral("mailto:") + ContactMailSetting(), ProductUrlSetting()}));
    QCOMPARE(Child<QLabel>("StaticText3")->accessibleName(),
             QStringLiteral("ESC - skasowanie całej wartości"));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
