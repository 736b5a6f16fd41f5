/*
 * Prepares a failure's message for display. CurrentErrorMessage fetches it inside a catch block,
 * ErrorBoxText ends it with a full stop, and ErrorBoxFor splits that text at its outer apostrophes
 * and shortens each part separately, so a long quoted entry cannot push out the sentence after it.
 */
#include "calculator/error_box.h"

#include <exception>

#include "calculator/utf8.h"
#include "dralvo/errors.h"

namespace dralvo::calculator {
namespace {

constexpr std::string_view kLineBreakMark = "\u21b5";  // ↵ stands for a line break in the box
constexpr std::string_view kCutMark = "\u2026";        // …

// One part as the box shows it: line breaks marked, cut at kShownLength UTF-16 units.
std::string Shown(std::string_view part) {
  std::string out;
  std::size_t units = 0;
  bool cut = false;
  for (const Utf8Character c : Characters(part)) {
    units += c.utf16Units;
    const std::string_view shown = IsLineBreak(c.codePoint) ? kLineBreakMark : c.bytes;
    // Tested before appending: at 399 units a two-unit character makes 401 and is left out whole,
    // while exactly 400 units stay uncut.
    if (units > kShownLength) {
      cut = true;
      break;
    }
    out += shown;
  }
  if (cut) out += kCutMark;
  return out;
}

QuotedText SplitAtQuote(std::string_view text) {
  const std::size_t open = text.find('\'');
  const std::size_t close = text.rfind('\'');
  // A single apostrophe is found by both searches, so close equals open and nothing counts as
  // quoted.
  if (open == std::string_view::npos || close <= open) return {std::string(text), {}, {}};
  return {std::string(text.substr(0, open + 1)),
          std::string(text.substr(open + 1, close - open - 1)), std::string(text.substr(close))};
}

}  // namespace

std::string CurrentErrorMessage() {
  try {
    // Rethrows the exception being handled to learn its type; with none active the program
    // terminates.
    throw;
  } catch (const dralvo::Exception& e) {
    return e.message();
  } catch (const std::exception& e) {
    return e.what();
  }
}

bool IsLineBreak(char32_t character) {
  switch (character) {
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
      return true;
    default:
      return false;
  }
}

std::string ErrorBoxText(std::string_view message) {
  // Without the cast, a last byte of a Polish letter (0x80 or more) would be negative where char
  // is signed, and get no full stop.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return std::string(message) + '.';
  }
  return std::string(message);
}

ErrorBox ErrorBoxFor(std::string_view boxText) {
  ErrorBox box;
  box.whole = SplitAtQuote(boxText);
  box.shown = {Shown(box.whole.head), Shown(box.whole.quoted), Shown(box.whole.tail)};
  for (const Utf8Character c : Characters(boxText)) {
    if (IsLineBreak(c.codePoint)) box.cut = true;
  }
  // A part over the limit makes the whole text exceed it too, so this covers every shortened part.
  if (Utf16Length(boxText) > kShownLength) box.cut = true;
  return box;
}

}  // namespace dralvo::calculator
