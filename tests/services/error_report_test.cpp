// The one error report: its text, the boundary around handlers and events, the box itself.

#include "services/error_report.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "app/application.h"
#include "dralvo/errors.h"
#include "services/error_boundary.h"

// Follows an error from a thrown exception to the message box, with the report function swapped
// for one that records. The first tests run text through Guarded, ReportError or event delivery
// and read what arrived in reports_; the later ones call ErrorBoxTextsFor and ConfigureErrorBox
// directly and look at the strings or at a real QMessageBox. QtTest runs init and cleanup around
// each data row, so a row starts with an empty record and the earlier report function is back
// afterwards. Slots ending in _data fill the table that the slot of the same name reads with
// QFETCH.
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
  void box_texts_data();
  void box_texts();
  void quoted_right_to_left_override_leaves_the_sentence_in_order();
  void huge_message_gives_a_box_that_fits_the_screen_data();
  void huge_message_gives_a_box_that_fits_the_screen();

 private:
  // Texts received since init, in order. Comparing it with a one-element list checks the wording
  // and also that the error was reported exactly once.
  QStringList reports_;
  // What SetErrorReport returned in init, kept so that cleanup can put it back.
  dralvo::services::ErrorReport previous_;
};

void ErrorReportTest::init() {
  reports_.clear();
  // The lambda holds this, so it must not stay installed once the test object is gone; cleanup
  // removes it after each row.
  previous_ = dralvo::services::SetErrorReport([this](const QString& text) { reports_ << text; });
}

void ErrorReportTest::cleanup() {
  dralvo::services::SetErrorReport(previous_);
}

// The rows probe the rule at its border: a full stop is added when the last character lies above
// '.' (0x2E). So '/' (0x2F) gets one, while ',' (0x2C), ')' (0x29), a blank and '.' itself do not.
// Empty text stays empty.
void ErrorReportTest::full_stop_rule_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("boxText");
  QTest::newRow("letter") << "Cannot open clipboard"
                          << "Cannot open clipboard.";
  QTest::newRow("digit") << "error 7"
                         << "error 7.";
  QTest::newRow("full stop") << "Done."
                             << "Done.";
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("comma, 0x2C") << "a,"
                               << "a,";
  QTest::newRow("closing parenthesis, 0x29") << "(a)"
                                             << "(a)";
  QTest::newRow("blank") << "a "
                         << "a ";
  QTest::newRow("slash, 0x2F") << "a/"
                               << "a/.";
  QTest::newRow("Polish letter") << QStringLiteral("zła wartość") << QStringLiteral("zła wartość.");
}

void ErrorReportTest::full_stop_rule() {
  QFETCH(QString, message);
  QFETCH(QString, boxText);
  QCOMPARE(dralvo::services::ErrorBoxText(message), boxText);
  // The same text must come out by the reporting path, which shows that ReportError applies the
  // full stop rule before it calls the report function.
  dralvo::services::ReportError(message);
  QCOMPARE(reports_, QStringList{boxText});
}

// The number selects the throw in the test's switch. The expected texts end in a full stop that
// the thrown messages lack.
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
    switch (kind) {
      case 0:
        throw dralvo::EConvertError("'x' is not a valid floating point value");
      case 1:
        throw dralvo::EOverflow();
      case 2:
        throw std::out_of_range("vector");
      default:
        // An int has no message to quote, so the boundary falls back to a fixed text.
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
  // Reached because Guarded returns normally after catching; an exception that escaped would end
  // the test here.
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
  // sendEvent goes through the application object's notify, where the exception is caught. The
  // event then counts as not handled, hence the false result.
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
  QVERIFY(box.detailedText().isEmpty());
}

namespace {

// Begins with the apostrophe that closes a quote, so a row writes only the opening one: "'" + "7"
// + this gives '7' is not a valid floating point value. It already has its full stop, because
// these rows start from finished box text.
const QString kNotANumber = QStringLiteral("' is not a valid floating point value.");

// The box text without its zero-width break opportunities.
QString Visible(QString text) {
  return text.remove(QChar(0x200B));
}

// The longest run of the text without a blank or a break opportunity.
qsizetype LongestRun(const QString& text) {
  // "ab cde" gives runs 2 and 3, so the result is 3. A break opportunity resets the count just as
  // a blank does.
  qsizetype run = 0;
  qsizetype longest = 0;
  for (const QChar c : text) {
    run = (c.isSpace() || c == QChar(0x200B)) ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

}  // namespace

// Details are expected when the shown text lost something, either line breaks or length. Adding
// isolates alone leaves them empty.
void ErrorReportTest::box_texts_data() {
  QTest::addColumn<QString>("boxText");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("details");
  const QString rlo = QStringLiteral("\u202e");
  const QString fsi = QStringLiteral("\u2068");
  const QString pdi = QStringLiteral("\u2069");
  QTest::newRow("plain") << "Floating point overflow."
                         << "Floating point overflow."
                         << "";
  QTest::newRow("every kind of line break on one line")
      << "'1\n2\r3\r\n4\u20285\u20296\v7\f8\u00859" + kNotANumber
      << QStringLiteral("'1↵2↵3↵↵4↵5↵6↵7↵8↵9") + kNotANumber
      << "'1\n2\r3\r\n4\u20285\u20296\v7\f8\u00859" + kNotANumber;
  // The isolate opens and closes inside the apostrophes, which keeps the override from reaching
  // the words after the quote.
  QTest::newRow("right-to-left override isolated")
      << "'" + rlo + "1,5" + kNotANumber << "'" + fsi + rlo + "1,5" + pdi + kNotANumber << "";
  QTest::newRow("right-to-left letters isolated")
      << QStringLiteral("'\u05d0\u05d1 1") + kNotANumber
      << "'" + fsi + QStringLiteral("\u05d0\u05d1 1") + pdi + kNotANumber << "";
  // The quote runs from the first apostrophe to the last one in the message, so apostrophes within
  // the quoted input do not end it.
  QTest::newRow("apostrophes in the quote: first to last")
      << "''" + rlo + "'" + kNotANumber << "'" + fsi + "'" + rlo + "'" + pdi + kNotANumber << "";
  // The closing mark has no opener within the quote and is dropped; kept, it would pair with the
  // added opening mark and let the override out.
  QTest::newRow("a stray closing mark cannot end the isolate early")
      << "'" + pdi + rlo + "7" + kNotANumber << "'" + fsi + rlo + "7" + pdi + kNotANumber << "";
  // Two closing marks are expected: the first ends the isolate opened by the input, the second the
  // one added around it.
  QTest::newRow("an isolate left open is closed first")
      << QStringLiteral("'\u20677") + kNotANumber
      << "'" + fsi + QStringLiteral("\u20677") + pdi + pdi + kNotANumber << "";
  // In the details each line has its own isolate, since a line break ends the reach of an isolate.
  // The shown text is one line and needs a single pair.
  QTest::newRow("isolated line by line in the details")
      << "'" + rlo + "1\n" + rlo + "2" + kNotANumber
      << "'" + fsi + rlo + QStringLiteral("1↵") + rlo + "2" + pdi + kNotANumber
      << "'" + fsi + rlo + "1" + pdi + "\n" + fsi + rlo + "2" + pdi + kNotANumber;
  // 400 of the 1000 digits stay, followed by the ellipsis, and the cut falls inside the quote so
  // that the reason after it is still shown.
  QTest::newRow("long quote cut short, the sentence kept")
      << "'" + QString(1000, u'9') + kNotANumber
      << "'" + QString(400, u'9') + QStringLiteral("…") + kNotANumber
      << "'" + QString(1000, u'9') + kNotANumber;
  QTest::newRow("long text without a quote cut short")
      << QString(1000, u'x') << QString(400, u'x') + QStringLiteral("…") << QString(1000, u'x');
}

void ErrorReportTest::box_texts() {
  QFETCH(QString, boxText);
  QFETCH(QString, shown);
  QFETCH(QString, details);
  const dralvo::services::ErrorBoxTexts texts = dralvo::services::ErrorBoxTextsFor(boxText);
  QCOMPARE(Visible(texts.text), shown);
  QCOMPARE(texts.details, details);
  // Measured on the text with its break opportunities still in, unlike the comparison above. The
  // 400 digits of a cut quote pass only if they are divided, so that the label can wrap them.
  QVERIFY(LongestRun(texts.text) <= 61);

  QMessageBox box;
  dralvo::services::ConfigureErrorBox(box, boxText);
  QCOMPARE(box.text(), texts.text);
  // (The details widget gives every line break back as "\n".)
  QCOMPARE(box.detailedText().isEmpty(), texts.details.isEmpty());
}

void ErrorReportTest::quoted_right_to_left_override_leaves_the_sentence_in_order() {
  // Where the words of the sentence land when the box text is laid out left to right.
  const auto wordOrder = [](const QString& text) {
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the whole text on one line, so x positions can be compared directly.
    line.setLineWidth(100000);
    layout.endLayout();
    const auto x = [&](const QString& word) {
      return line.cursorToX(static_cast<int>(text.indexOf(word)));
    };
    return x(QStringLiteral("is not")) < x(QStringLiteral("valid")) &&
           x(QStringLiteral("valid")) < x(QStringLiteral("value"));
  };
  const QString message = QStringLiteral("'12\u202e34") + kNotANumber;
  // Shows that the check can fail: without an isolate the override holds to the end of the
  // paragraph and reverses the sentence.
  QVERIFY(!wordOrder(message));  // as the report gets it, the override turns it around
  QVERIFY(wordOrder(Visible(dralvo::services::ErrorBoxTextsFor(message).text)));
}

void ErrorReportTest::huge_message_gives_a_box_that_fits_the_screen_data() {
  QTest::addColumn<QString>("boxText");
  // A pasted megabyte of digits, as the number reader quotes it.
  QTest::newRow("a megabyte without a break") << "'" + QString(1 << 20, u'9') + kNotANumber;
  QString lines = QStringLiteral("1");
  const std::array<QChar, 4> breaks{u'\n', u'\r', u'\u2028', u'\u2029'};
  // Gives 5000 ones with 4999 breaks between them, cycling through the four kinds from \r at i =
  // 1. No \r is followed directly by \n, so each break stands alone.
  for (std::size_t i = 1; i < 5000; ++i) lines += breaks.at(i % 4) + QStringLiteral("1");
  QTest::newRow("five thousand lines") << "'" + lines + kNotANumber;
}

void ErrorReportTest::huge_message_gives_a_box_that_fits_the_screen() {
  QFETCH(QString, boxText);
  // All of it stays readable.
  QCOMPARE(dralvo::services::ErrorBoxTextsFor(boxText).details, boxText);
  QMessageBox box;
  dralvo::services::ConfigureErrorBox(box, boxText);
  QVERIFY(box.text().size() < 1000);

  box.setWindowModality(Qt::NonModal);  // shown without a modal loop, for the test
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  const QRect screen = box.screen()->availableGeometry();
  const auto fits = [&] {
    return box.width() <= screen.width() && box.height() <= screen.height();
  };
  // Checked before and after the details open, because opening them makes the box grow.
  QVERIFY2(fits(), qPrintable(QStringLiteral("box %1x%2").arg(box.width()).arg(box.height())));
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  QVERIFY(ok != nullptr && ok->isVisible());
  // The button's corner is mapped into box coordinates first; a button pushed past the edge would
  // leave the user unable to see or click it.
  QVERIFY(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));

  // "Show Details…" lays the whole text out: within seconds, not a minute, and still fitting.
  QAbstractButton* showDetails = nullptr;
  // QMessageBox adds the details button itself once detailed text is set, and gives it ActionRole,
  // which tells it apart from Ok.
  for (QAbstractButton* button : box.buttons()) {
    if (box.buttonRole(button) == QMessageBox::ActionRole) showDetails = button;
  }
  QVERIFY(showDetails != nullptr);
  QElapsedTimer shown;
  shown.start();
  showDetails->click();
  QTextEdit* details = box.findChild<QTextEdit*>();
  QVERIFY(details != nullptr);
  // Keeps the event loop running while it waits, so the click can take effect.
  QTRY_VERIFY(details->isVisible());
  details->grab();  // paints it, laying out what it shows
  QVERIFY2(shown.elapsed() < 30000, "the details took longer than 30 s");
  QVERIFY2(fits(), qPrintable(QStringLiteral("box %1x%2").arg(box.width()).arg(box.height())));
  box.close();
}

// The program's own application object, so that its guarded event delivery is under test.
int main(int argc, char** argv) {
  dralvo::app::Application app(argc, argv);
  ErrorReportTest test;
  // Returns the number of failed tests, which becomes the exit status: zero means that all passed.
  return QTest::qExec(&test, argc, argv);
}

#include "error_report_test.moc"
