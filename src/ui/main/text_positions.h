#pragma once
// Character positions between the engine (Unicode code points) and Qt (UTF-16 code units).

#include <QStringView>

// The UTF-16 index in text of the character at code-point position codePoint, or -1 when
// text has no such character. A character outside the Basic Multilingual Plane takes two units.
//   Utf16Index(u"1 [m3/h]", 4) -> 4    Utf16Index(u"😀1 [m3", 5) -> 6    Utf16Index(u"ab", 2) -> -1
inline qsizetype Utf16Index(QStringView text, int codePoint) {
  if (codePoint < 0) return -1;
  qsizetype index = 0;
  for (int n = 0; n < codePoint; ++n) {
    if (index >= text.size()) return -1;
    const bool pair = text[index].isHighSurrogate() && index + 1 < text.size() &&
                      text[index + 1].isLowSurrogate();
    index += pair ? 2 : 1;
  }
  return index < text.size() ? index : -1;
}
