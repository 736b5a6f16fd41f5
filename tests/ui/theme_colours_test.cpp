// Colours under light and dark palettes: the contrast arithmetic, and every fixed colour of the
// two windows measured against the background it is actually drawn on, with the Fusion style.

#include "ui/theme_colours.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QStyleFactory>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>

#include "dark_palettes.h"
#include "ui/help/link_label.h"
#include "window_fixture.h"

using dralvo::ui::ContrastRatio;
using dralvo::ui::IsDarkPalette;
using dralvo::ui::LinkLabel;
using dralvo::ui::ReadableOn;

namespace {

// The colour that covers most of a rendered widget: the background of a flat one.
QColor MostCommonColour(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > counts.value(most)) most = it.key();
  }
  return QColor::fromRgb(most);
}

// The face of a rendered key beside its caption, inside the frame: a gradient, so every shade
// of it down the key.
QList<QColor> KeyFaceShades(QPushButton* key) {
  const QImage image = key->grab().toImage();
  QList<QColor> shades;
  for (int y = 3; y < image.height() - 3; ++y) shades << image.pixelColor(3, y);
  return shades;
}

// Sets the application's palette; the windows take it over as events.
void SetPalette(const QPalette& palette) {
  QApplication::setPalette(palette);
  QCoreApplication::processEvents();
}

QColor TextColour(QWidget* widget, QPalette::ColorRole role) {
  return widget->palette().color(role);
}

// One fixed colour of a window and what it is drawn on.
struct Drawn {
  QString what;
  QColor colour;
  QColor background;
};

// Every fixed colour of both windows, with the background as rendered.
QList<Drawn> FixedColours(TForm1& main, Tpomocform& help) {
  QList<Drawn> drawn;
  // A link reacts to the pointer only while the program is the active one.
  help.Open(main);
  if (!QTest::qWaitForWindowActive(&help)) qWarning("the help window is not active");
  for (QPushButton* key : main.findChildren<QPushButton*>()) {
    for (const QColor& shade : KeyFaceShades(key))
      drawn << Drawn{key->objectName(), TextColour(key, QPalette::ButtonText), shade};
  }
  drawn << Drawn{QStringLiteral("info"), TextColour(main.info->viewport(), QPalette::Text),
                 MostCommonColour(main.info->viewport())};
  for (const char* name : {"RxLabel1", "RxLabel3"}) {
    auto* link = help.findChild<LinkLabel*>(QLatin1String(name));
    drawn << Drawn{QLatin1String(name), TextColour(link, QPalette::WindowText),
                   MostCommonColour(link)};
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    drawn << Drawn{QLatin1String(name) + QStringLiteral(" hovered"),
                   TextColour(link, QPalette::WindowText), MostCommonColour(link)};
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
  }
  auto* line = help.findChild<QFrame*>(QStringLiteral("Shape1"));
  drawn << Drawn{QStringLiteral("Shape1"), MostCommonColour(line), MostCommonColour(&help)};
  return drawn;
}

}  // namespace

class ThemeColoursTest : public QObject {
  Q_OBJECT

  QPalette light_;

 private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    light_ = QApplication::style()->standardPalette();
  }
  void cleanup() { SetPalette(light_); }

  void contrast_follows_the_wcag_formula_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0, 0, 128) << QColor(0, 0, 128) << 1.0;
    QTest::newRow("navy on white") << QColor(0, 0, 128) << QColor(Qt::white) << 16.01;
    QTest::newRow("white on the display's blue")
        << QColor(Qt::white) << QColor(48, 48, 144) << 10.76;
    QTest::newRow("navy on dark grey") << QColor(0, 0, 128) << QColor(53, 53, 53) << 1.31;
    QTest::newRow("mid grey on black") << QColor(119, 119, 119) << QColor(Qt::black) << 4.69;
  }
  void contrast_follows_the_wcag_formula() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(a, b))));
    QCOMPARE(ContrastRatio(b, a), ContrastRatio(a, b));
  }

  void readable_colour_keeps_its_hue_and_only_moves_when_it_must() {
    const QColor navy(0, 0, 128);
    QCOMPARE(ReadableOn(navy, Qt::white), navy);  // already readable: unchanged
    for (const QColor background :
         {QColor(53, 53, 53), QColor(30, 30, 30), QColor(Qt::black), QColor(90, 90, 90)}) {
      const QColor readable = ReadableOn(navy, background);
      QVERIFY2(ContrastRatio(readable, background) >= 4.5, qPrintable(readable.name()));
      QCOMPARE(readable.hslHue(), navy.hslHue());
      // The closest such colour: one step darker would not do.
      const QColor darker =
          QColor::fromHsl(readable.hslHue(), readable.hslSaturation(), readable.lightness() - 1);
      QVERIFY(ContrastRatio(darker, background) < 4.5);
    }
    // On a light background a light colour darkens instead; the extremes always suffice.
    QVERIFY(ContrastRatio(ReadableOn(QColor(250, 250, 120), Qt::white), Qt::white) >= 4.5);
    QCOMPARE(ReadableOn(Qt::black, Qt::black), QColor(117, 117, 117));  // the darkest readable grey
    QVERIFY(ReadableOn(Qt::white, QColor(119, 119, 119)).lightness() < 255);
  }

  void palette_darkness_is_read_from_its_colours() {
    QVERIFY(!IsDarkPalette(light_));
    QVERIFY(IsDarkPalette(DarkPalette()));
    QVERIFY(IsDarkPalette(DarkPaletteWithDefaultTooltips()));
  }

  void dark_palettes_give_readable_colours_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("dark, light tooltips") << DarkPalette();
    QTest::newRow("dark, default tooltips") << DarkPaletteWithDefaultTooltips();
  }
  void dark_palettes_give_readable_colours() {
    QFETCH(QPalette, palette);
    SetPalette(palette);
    TestWindow t;
    const QList<Drawn> drawn = FixedColours(t.w(), t.help());
    QCOMPARE(drawn.size(), 12 * (33 - 6) + 1 + 4 + 1);
    for (const Drawn& d : drawn) {
      QVERIFY2(ContrastRatio(d.colour, d.background) >= 4.5,
               qPrintable(QStringLiteral("%1: %2 on %3 reads at %4")
                              .arg(d.what, d.colour.name(), d.background.name())
                              .arg(ContrastRatio(d.colour, d.background))));
    }
    // The links still change colour on hover, and the keys stay blue.
    const auto colourOf = [&](const QString& what) {
      return std::find_if(drawn.cbegin(), drawn.cend(),
                          [&](const Drawn& d) { return d.what == what; })
          ->colour;
    };
    QVERIFY(colourOf(QStringLiteral("RxLabel3")) != colourOf(QStringLiteral("RxLabel3 hovered")));
    QCOMPARE(colourOf(QStringLiteral("btn5")).hslHue(), 240);
  }

  void light_palette_keeps_the_designed_colours() {
    TestWindow t;
    for (const Drawn& d : FixedColours(t.w(), t.help())) {
      QColor designed(0, 0, 128);  // keys and links
      if (d.what == QLatin1String("info")) designed = Qt::white;
      if (d.what.endsWith(QLatin1String("hovered"))) designed = light_.color(QPalette::ToolTipText);
      if (d.what == QLatin1String("Shape1")) designed = Qt::black;
      QVERIFY2(d.colour == designed, qPrintable(d.what + QStringLiteral(": ") + d.colour.name()));
    }
    QCOMPARE(t.w().info->viewport()->palette().color(QPalette::Base), QColor(48, 48, 144));
  }

  void colours_follow_a_palette_change_while_running() {
    TestWindow t;
    const auto keyColour = [&] { return TextColour(t.w().btn5, QPalette::ButtonText); };
    auto* link = t.help().findChild<LinkLabel*>(QStringLiteral("RxLabel1"));
    const auto linkColour = [&] { return TextColour(link, QPalette::WindowText); };
    QCOMPARE(keyColour(), QColor(0, 0, 128));

    SetPalette(DarkPalette());
    for (const Drawn& d : FixedColours(t.w(), t.help()))
      QVERIFY2(ContrastRatio(d.colour, d.background) >= 4.5, qPrintable(d.what));
    // A link under the pointer keeps its hover colour through the change.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    SetPalette(DarkPaletteWithDefaultTooltips());
    QVERIFY(linkColour() != t.help().palette().color(QPalette::ToolTipText));
    QVERIFY(ContrastRatio(linkColour(), QColor(30, 30, 30)) >= 4.5);

    SetPalette(light_);
    QCOMPARE(linkColour(), light_.color(QPalette::ToolTipText));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QCOMPARE(linkColour(), QColor(0, 0, 128));
    QCOMPARE(keyColour(), QColor(0, 0, 128));
  }
};

QTEST_MAIN(ThemeColoursTest)
#include "theme_colours_test.moc"
