#include "ui/theme_colours.h"

#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QSize>
#include <algorithm>
#include <cmath>

namespace dralvo::ui {

namespace {

// x^2.4 as x^2 * (x^(1/5))^2 for x in (0.04, 1]: the fifth root by Newton's method from 1,
// which converges to the last bit within a few steps on that range. Plain arithmetic: the
// colours are chosen before the window's first paint, and the math library's pow would be
// paged in for it alone.
double PowerTwoPointFour(double x) {
  double root = 1.0;
  for (int step = 0; step < 8; ++step) {
    const double square = root * root;
    root = (4.0 * root + x / (square * square)) / 5.0;
  }
  return x * x * root * root;
}

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : PowerTwoPointFour((channel + 0.055) / 1.055);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
  return RelativeLuminance(palette.color(QPalette::Window)) <
         RelativeLuminance(palette.color(QPalette::WindowText));
}

QColor ReadableOn(const QColor& colour, const QColor& background, double minimum) {
  if (ContrastRatio(colour, background) >= minimum) return colour;
  // Lightness moves away from the background in steps of 1/255 until the ratio is met. Below
  // the luminance sqrt(1.05 * 0.05) - 0.05 white contrasts more than black, above it black
  // does, and at the end of the way either one meets 4.5.
  const bool lighten = RelativeLuminance(background) < 0.179;
  const QColor hsl = colour.toHsl();
  const int hue = hsl.hslHue();
  const int saturation = hsl.hslSaturation();
  int lightness = hsl.lightness();
  QColor candidate = colour;
  while (ContrastRatio(candidate, background) < minimum &&
         (lighten ? lightness < 255 : lightness > 0)) {
    lightness += lighten ? 1 : -1;
    candidate = QColor::fromHsl(hue, saturation, lightness).toRgb();
  }
  return candidate;
}

QColor ThemedColour(const QColor& designed, const QColor& background, const QPalette& palette) {
  return IsDarkPalette(palette) ? ReadableOn(designed, background, kThemedContrast) : designed;
}

QColor KeyFace(const QSize& size, const QPalette& palette) {
  QPushButton blank;
  blank.setPalette(palette);
  blank.resize(size);
  const QImage face = blank.grab().toImage();
  const int frame = 3;
  QColor lightest = palette.color(QPalette::Button);
  for (int y = frame; y < face.height() - frame; ++y) {
    const QColor sample = face.pixelColor(face.width() / 2, y);
    if (RelativeLuminance(sample) > RelativeLuminance(lightest)) lightest = sample;
  }
  return lightest;
}

}  // namespace dralvo::ui
