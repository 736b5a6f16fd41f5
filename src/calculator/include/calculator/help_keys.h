#pragma once
// Which key presses close the help window, the same on every face. A face hands over the key's
// code (keys.h), the text the key typed and whether Alt was held; it decides nothing itself.

#include <string_view>

namespace dralvo::calculator {

// Whether a key closes the help window: every key that types a character, control characters
// included (Ctrl+A types U+0001, Ctrl+C U+0003, Ctrl+V U+0016; Enter U+000D, Escape U+001B,
// Backspace U+0008), but never Tab or Shift+Tab (they move between the window's controls),
// never Delete, and nothing while Alt is held. Keys that type nothing (arrows, function keys,
// a lone modifier) leave it open. `typed` is the key's text in UTF-8, empty for none.
//   (kNone, "a", false) -> true    (kNone, "\x01", false) -> true   (kEnter, "\r", false) -> true
//   (kTab, "\t", false) -> false   (kDelete, "\x7f", false) -> false
//   (kF1, "", false) -> false      (kNone, "a", true) -> false
bool KeyClosesHelp(int key, std::string_view typed, bool alt);

}  // namespace dralvo::calculator
