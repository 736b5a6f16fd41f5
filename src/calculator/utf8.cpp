/*
 * Decodes UTF-8 one character at a time and measures text in characters and UTF-16 units.
 * CharacterAt never fails on bad bytes: it returns one byte as U+FFFD, so a caller can step on
 * from there. The offset must lie inside the text.
 */
#include "calculator/utf8.h"

namespace dralvo::calculator {

Utf8Character CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  if (lead < 0x80) {
    return {text.substr(at, 1), lead, 1};
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    codePoint = lead & 0x07u;
  }
  // Length 0 means a stray continuation byte, 0xC0, 0xC1 or 0xF5 and above. The size check must
  // precede the loop, which reads up to at + length - 1.
  if (length == 0 || at + length > text.size()) return {text.substr(at, 1), 0xFFFD, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return {text.substr(at, 1), 0xFFFD, 1};
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  return {text.substr(at, length), codePoint, length == 4 ? 2u : 1u};
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for ([[maybe_unused]] const Utf8Character c : Characters(text)) ++count;
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const Utf8Character c : Characters(text)) units += c.utf16Units;
  return units;
}

}  // namespace dralvo::calculator
