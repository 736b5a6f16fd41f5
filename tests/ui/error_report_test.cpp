// The one error report: its text, the boundary around handlers and events, the box itself.

#include "services/error_report.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>
#include <stdexcept>

#include "app/application.h"
#include "dralvo/errors.h"
#include "services/error_boundary.h"

// Follows an error from the throw to the box the user sees. Guarded, or the application's event
// delivery, catches the exception; its text gets a closing full stop where the rule asks for one
// and goes to the installed report function. For each test, init installs one that only collects
// the texts, so no modal box blocks the run, and cleanup puts the former one back. The box tests
// bypass that path and configure a QMessageBox directly.
class ErrorReportTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void full_stop_rule_data();
  void full_stop_rule();
  void boundary_reports_every_kind_of_exception_once_data();
  void boundary_reports_every_kind_of_exception_once();
  void boundary_stops_the_body_where_it_failed();
  void exception_from_event_delivery_is_reported();
  void box_is_critical_modal_with_one_ok();
  void huge_message_gives_a_box_that_fits_the_screen();

 private:
  // Comparing this with a one-element list checks the text and also that it was reported exactly
  // once.
  QStringList reports_;
  dralvo::services::ErrorReport previous_;
};

// Qt Test calls init before and cleanup after every test function and every data row, so rows do
// not see each other's reports.
void ErrorReportTest::init() {
  reports_.clear();
  // The function captures this, so it must not stay installed once the test object is gone;
  // cleanup sees to that.
  previous_ = dralvo::services::SetErrorReport([this](const QString& text) { reports_ << text; });
}

void ErrorReportTest::cleanup() {
  dralvo::services::SetErrorReport(previous_);
}

void ErrorReportTest::full_stop_rule_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("boxText");
  QTest::newRow("letter") << "Cannot open clipboard"
                          << "Cannot open clipboard.";
  QTest::newRow("digit") << "error 7"
                         << "error 7.";
  QTest::newRow("full stop") << "Done."
                             << "Done.";
  // An empty message stays empty, with no lone full stop, and is still reported once.
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("comma, 0x2C") << "a,"
                               << "a,";
  QTest::newRow("closing parenthesis, 0x29") << "(a)"
                                             << "(a)";
  QTest::newRow("blank") << "a "
                         << "a ";
  // The tested endings divide at the full stop's own code, 0x2E: blank, parenthesis and comma lie
  // below it and stay as they are, while the slash, just above it, gets a full stop like letters
  // and digits.
  QTest::newRow("slash, 0x2F") << "a/"
                               << "a/.";
  QTest::newRow("Polish letter") << QStringLiteral("zła wartość") << QStringLiteral("zła wartość.");
}

void ErrorReportTest::full_stop_rule() {
  QFETCH(QString, message);
  QFETCH(QString, boxText);
  QCOMPARE(dralvo::services::ErrorBoxText(message), boxText);
  dralvo::services::ReportError(message);
  QCOMPARE(reports_, QStringList{boxText});
}

void ErrorReportTest::boundary_reports_every_kind_of_exception_once_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("boxText");
  QTest::newRow("engine error") << 0 << "'x' is not a valid floating point value.";
  QTest::newRow("overflow") << 1 << "Floating point overflow.";
  QTest::newRow("standard exception") << 2 << "vector.";
  QTest::newRow("anything else") << 3 << "Unknown exception.";
}

void ErrorReportTest::boundary_reports_every_kind_of_exception_once() {
  QFETCH(int, kind);
  QFETCH(QString, boxText);
  dralvo::services::Guarded([&] {
    // The kinds run from the program's own exceptions through a standard one to a plain int, which
    // has no message and can be caught only by a catch-all.
    switch (kind) {
      case 0:
        throw dralvo::EConvertError("'x' is not a valid floating point value");
      case 1:
        throw dralvo::EOverflow();
      case 2:
        throw std::out_of_range("vector");
      default:
        throw 42;
    }
  });
  QCOMPARE(reports_, QStringList{boxText});
}

void ErrorReportTest::boundary_stops_the_body_where_it_failed() {
  QStringList steps;
  dralvo::services::Guarded([&] {
    steps << "before";
    throw dralvo::Exception("stop");
    steps << "after";  // never runs
  });
  // Reached because Guarded returns normally after reporting; the rest of its body is skipped but
  // the caller carries on.
  steps << "loop goes on";
  QCOMPARE(steps, (QStringList{"before", "loop goes on"}));
  QCOMPARE(reports_, QStringList{"stop."});
}

// An object whose event handler throws, as a handler without its own boundary would.
class Throwing : public QObject {
 public:
  bool event(QEvent*) override { throw dralvo::Exception("from an event"); }
};

void ErrorReportTest::exception_from_event_delivery_is_reported() {
  Throwing target;
  QEvent event(QEvent::User);
  // The exception is caught inside the application's event delivery, which then answers false, as
  // for an event nobody handled.
  QVERIFY(!QCoreApplication::sendEvent(&target, &event));
  QCOMPARE(reports_, QStringList{"from an event."});
}

void ErrorReportTest::box_is_critical_modal_with_one_ok() {
  QMessageBox box;
  dralvo::services::ConfigureErrorBox(box, QStringLiteral("Floating point overflow."));
  QCOMPARE(box.windowTitle(), QStringLiteral("Dralvo Calc"));
  QCOMPARE(box.icon(), QMessageBox::Critical);
  QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(box.windowModality(), Qt::ApplicationModal);
  QCOMPARE(box.text(), QStringLiteral("Floating point overflow."));
  // A short message is shown whole, so there are no details to unfold.
  QVERIFY(box.detailedText().isEmpty());
}

void ErrorReportTest::huge_message_gives_a_box_that_fits_the_screen() {
  // A pasted megabyte of digits, as the number reader quotes it.
  const QString boxText =
      QStringLiteral("'") + QString(1 << 20, u'9') + "' is not a valid floating point value.";
  QMessageBox box;
  dralvo::services::ConfigureErrorBox(box, boxText);
  QCOMPARE(box.detailedText(), boxText);  // the whole message stays readable
  // The message has over a million characters; the visible text is cut to fewer than 1000 so that
  // the label cannot stretch the box beyond the screen.
  QVERIFY(box.text().size() < 1000);

  // ConfigureErrorBox has made the box application-modal, so this must come after it and before
  // show.
  box.setWindowModality(Qt::NonModal);  // shown without a modal loop, for the test
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  const QRect screen = box.screen()->availableGeometry();
  QVERIFY2(box.width() <= screen.width() && box.height() <= screen.height(),
           qPrintable(QStringLiteral("box %1x%2").arg(box.width()).arg(box.height())));
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  QVERIFY(ok != nullptr && ok->isVisible());
  // The button's own coordinates start at its corner, so they are mapped to the box before testing
  // that the whole button lies inside it.
  QVERIFY(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
  box.close();
}

// The program's own application object, so that its guarded event delivery is under test.
int main(int argc, char** argv) {
  dralvo::app::Application app(argc, argv);
  ErrorReportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "error_report_test.moc"
