#pragma once
// Colours that stay readable under the desktop's palette. The windows are drawn in fixed
// colours (navy digits and links, a black line) meant for a light palette; under a dark
// palette each is replaced by the nearest colour of the same hue that reads at least
// kMinimumContrast against the background it is drawn on. Contrast is WCAG's: the ratio of
// the relative luminances, each plus 0.05.

#include <QColor>

class QPalette;
class QSize;

namespace dralvo::ui {

// WCAG's threshold for normal-size text.
inline constexpr double kMinimumContrast = 4.5;
// What a colour chosen for a dark palette aims at: a little more, since the smoothed edges of
// text and lines come out a shade closer to the background than the colour itself.
inline constexpr double kThemedContrast = 4.7;

// The relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);

// The contrast ratio of two colours, from 1 (equal) to 21 (black on white), in either order.
//   ContrastRatio(Qt::white, QColor(48, 48, 144)) -> 10.3
double ContrastRatio(const QColor& a, const QColor& b);

// Whether the palette is a dark one: its window background is darker than the window's text.
// Read from the colours themselves, so it holds for any style or desktop setting.
bool IsDarkPalette(const QPalette& palette);

// colour itself when it reads at least `minimum` against background; otherwise the colour of
// the same hue and saturation whose lightness is the closest to colour's that does (lighter
// on a dark background, darker on a light one).
//   ReadableOn(navy, QColor(53, 53, 53)) -> a light blue
QColor ReadableOn(const QColor& colour, const QColor& background,
                  double minimum = kMinimumContrast);

// The colour to draw a fixed colour `designed` with on `background` under `palette`: designed
// itself under a light palette; under a dark one, ReadableOn(designed, background,
// kThemedContrast).
QColor ThemedColour(const QColor& designed, const QColor& background, const QPalette& palette);

// The colour a key's face is painted with where its caption sits, at its lightest: the style
// draws it from the palette's button colour in its own way (Fusion lightens that and lays a
// gradient over it), so a blank key of the same size under the palette is rendered aside and
// its face read down the middle, inside the frame.
QColor KeyFace(const QSize& size, const QPalette& palette);

}  // namespace dralvo::ui
