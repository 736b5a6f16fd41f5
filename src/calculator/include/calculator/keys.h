#pragma once
// The calculator's key table: from a key, named by a platform-neutral code, to a command. Each
// face turns its own key events into these codes (the desktop from the key's place on the
// keyboard, the page from KeyboardEvent.code and .key) and hands the command to Apply.
//
// The codes are the virtual-key numbers of the keyboard the calculator was first made for; any
// other platform maps its keys onto them.

#include <string>
#include <string_view>

namespace dralvo::calculator {

// Key codes the table names.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;  // Tab and Shift+Tab
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = 48;  // 48 … 57: digits of the main block
inline constexpr int kPad0 = 96;    // 96 … 105: digits of the numeric pad
inline constexpr int kPadDecimal = 110;
inline constexpr int kF1 = 112;  // 112 … 123: F1 … F12
inline constexpr int kComma = 188;
inline constexpr int kFullStop = 190;
inline constexpr int kNone = 0;  // a key the table does not name

enum class Action {
  Nothing,
  Digit,       // append digit `value`: a zero only to a non-empty entry
  Decimal,     // append the decimal separator, only while the entry holds none
  RemoveLast,  // the entry loses its last character
  Clear,       // the entry becomes empty
  Compute,     // convert the entry between the chosen units
  Preset,      // preset `value` (0 for F1 … 9 for F10): mode, both rows, then compute
  Mode,        // select quantity mode `value` only (0 pressure, 1 flow)
};

struct Command {
  Action action = Action::Nothing;
  int value = 0;
  friend bool operator==(const Command&, const Command&) = default;
};

// What a key does; no key acts while Alt is held.
//   49 -> {Digit, 1}   105 -> {Digit, 9}   121 -> {Preset, 9}   123 -> {Mode, 1}
//   190 -> {Decimal}   186 -> {Nothing}    (112, alt) -> {Nothing}
Command CommandOfKey(int key, bool alt = false);

// Whether a key belongs to the window alone (F1 … F12 without Alt): no control acts on it
// besides the key table, so a focused unit list never also opens its drop-down on F4. With Alt
// held the table does nothing and the key goes on to the control (Alt+Down opens a list).
bool IsWindowKey(int key, bool alt);

// The key that types a character where only the character is known (on-screen keyboards):
// '0'…'9' -> 48…57, ',' -> 188, '.' -> 190, anything else kNone.
int KeyOfCharacter(char32_t character);

// What a character from an on-screen keyboard does (one character, UTF-8): the command of the
// key that types it.  "7" -> {Digit, 7}   "," -> {Decimal}   "x" -> {Nothing}   "77" -> {Nothing}
Command CommandOfCharacter(std::string_view character);

// The page's translation of a browser key event (KeyboardEvent.code and .key) into a key code.
// Keys go by their place where the browser names one, so Shift+8 is still the 8 key; the
// numeric pad counts only while it types digits (NumLock on); on-screen keyboards send no code
// and go by the character.
//   ("Digit8", "*") -> 56   ("Numpad1", "End") -> 0   ("", "7") -> 55   ("F12", "F12") -> 123
//   ("Tab", "Tab") -> 9     ("NumpadDecimal", "Delete") -> 46
int KeyOfDomEvent(std::string_view code, std::string_view key);

// Whether a browser key event types a character into a text control: a single character,
// without Ctrl or Meta (shortcuts); Ctrl and Alt together are AltGr, which types.
bool DomKeyTypesCharacter(std::string_view key, bool ctrl, bool alt, bool meta);

// The text a browser key event types, as a desktop keyboard types it (UTF-8): a character key
// its character, with Ctrl a letter or one of @ [ \ ] ^ _ its control character (Ctrl+A
// U+0001, Ctrl+V U+0016); Enter U+000D, Escape U+001B, Backspace U+0008, Tab U+0009, Delete
// U+007F; nothing for other named keys and for any key with Meta (the system's shortcuts).
//   ("a", false, false) -> "a"   ("c", true, false) -> "\x03"   ("1", true, false) -> "1"
//   ("ArrowUp", false, false) -> ""   ("a", false, true) -> ""
std::string DomKeyText(std::string_view key, bool ctrl, bool meta);

// Everything the page asks of one browser key event (KeyboardEvent.code, .key and its
// modifiers), answered at once.
struct DomKey {
  Command command;              // what the key does in the main window
  bool windowKey = false;       // it belongs to the window alone (IsWindowKey)
  bool typesCharacter = false;  // a text control would take it as typed text (dropped there)
  bool closesHelp = false;      // it closes the help window (help_keys.h)
  friend bool operator==(const DomKey&, const DomKey&) = default;
};
DomKey ReadDomKey(std::string_view code, std::string_view key, bool ctrl, bool alt, bool meta);

// The keys a focused unit list or quantity selector acts on by itself.
enum class ListKey { Up, Down, Left, Right, PageUp, PageDown, Home, End, Space, Other };

// A list key by its browser name (KeyboardEvent.key): "ArrowUp" -> Up, "PageDown" -> PageDown,
// "Home" -> Home, " " -> Space, anything else Other.
ListKey ListKeyOfDomKey(std::string_view key);

// The row a focused unit list moves to: one up or down for Up, Down, PageUp and PageDown,
// never before the first row or past the last; from no row, Down goes to the first and Up
// stays. Left, Right, Home and End move the caret in the list's text and Space types a
// dropped character: they keep the row, as every other key does.
//   (-1, 14, Down) -> 0   (-1, 14, Up) -> -1   (13, 14, PageDown) -> 13   (5, 14, Home) -> 5
int RowAfterListKey(int row, int rowCount, ListKey key);

// Whether a focused quantity selector leaves a key alone: the arrows neither move to the other
// item nor choose it (a click or Space chooses); other keys act as usual.
bool SelectorIgnoresKey(ListKey key);

}  // namespace dralvo::calculator
