#pragma once
// Walking a UTF-8 text character by character, without ever failing: a malformed byte counts
// as a character of its own, so any text, however it came, is walked to its end. Every walk of
// the calculator goes through Characters, so a malformed byte is one character everywhere.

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

// The characters of a text, in order, for a range-for:
//   for (const Utf8Character c : Characters("a€")) ...  // "a", then "€"
class Characters {
 public:
  class Iterator {
   public:
    Iterator(std::string_view text, std::size_t at) : text_(text), at_(at) {}
    Utf8Character operator*() const { return CharacterAt(text_, at_); }
    Iterator& operator++() {
      at_ += CharacterAt(text_, at_).bytes.size();
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    std::string_view text_;
    std::size_t at_;
  };

  explicit Characters(std::string_view text) : text_(text) {}
  Iterator begin() const { return {text_, 0}; }
  Iterator end() const { return {text_, text_.size()}; }

 private:
  std::string_view text_;
};

// The number of characters of a text.  "1,5" -> 3   "ż" -> 1   "\xff" -> 1
std::size_t CharacterCount(std::string_view text);

// The length of a text in UTF-16 units, as the faces' text fields count.  "1,5" -> 3   "𝟏" -> 2
std::size_t Utf16Length(std::string_view text);

}  // namespace dralvo::calculator
