#pragma once
// Walking a UTF-8 text character by character, without ever failing: a malformed byte counts
// as a character of its own, so any text, however it came, is walked to its end.

#include <cstddef>
#include <string_view>

namespace dralvo::calculator {

struct Utf8Character {
  std::string_view bytes;      // the character's bytes in the text
  char32_t codePoint = 0;      // U+FFFD for a malformed byte
  std::size_t utf16Units = 1;  // 2 beyond the first 65,536 code points
};

// The character that starts at `at` (which must lie inside the text).
Utf8Character CharacterAt(std::string_view text, std::size_t at);

}  // namespace dralvo::calculator
