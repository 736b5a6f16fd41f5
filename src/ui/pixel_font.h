#pragma once
// Fonts named as the windows were drawn with, at pixel sizes. Where the named family is missing
// (MS Sans Serif, Tahoma, Verdana and Arial on Linux) a sans-serif of Arial's widths stands in,
// so the texts keep close to their places.

#include <QFont>
#include <QString>

namespace dralvo::ui {

// The font of the named family at the given pixel height.
//   PixelFont("Tahoma", 11) -> Tahoma 11 px, or Liberation Sans 11 px where Tahoma is missing
inline QFont PixelFont(const QString& family, int pixels, bool bold = false) {
  QFont font;
  font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                    QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace dralvo::ui
