#pragma once
// The entry rules: how the keypad's commands change the entry text, the longest text the entry
// takes, and the decimal key's spoken name. Texts are UTF-8; lengths count UTF-16 units, as the
// faces' text fields do.

#include <cstddef>
#include <string>
#include <string_view>

#include "calculator/keys.h"
#include "calculator/utf8.h"  // Utf16Length, which the faces count entry lengths with

namespace dralvo::calculator {

// No number needs more: a double written out in full, digit by digit, takes under 400
// characters. The keys stop here, and a paste that would go beyond it is refused whole.
inline constexpr std::size_t kLongestEntry = 10000;

// The entry text with `text` at its end, whatever a face's caret or selection; the entry as it
// is when it would grow beyond kLongestEntry. The keypad's digits and separator append this way.
//   ("1,", "5") -> "1,5"
std::string AppendToEntry(std::string_view entry, std::string_view text);

// The entry text after a keypad command (Digit, Decimal, RemoveLast, Clear); other commands
// leave it as it is.
//  - Digit appends its digit, a zero only to a non-empty entry;
//  - Decimal appends `separator` only while the entry holds none;
//  - an append that would make the entry longer than kLongestEntry is left out;
//  - RemoveLast removes the last character, also one of two UTF-16 units (pasted text);
//  - Clear empties it.
//   ("", {Digit, 0}) -> ""   ("5", {Digit, 0}) -> "50"   ("1,2", {Decimal}, ',') -> "1,2"
//   ("7€", {RemoveLast}) -> "7"
std::string EntryAfter(std::string_view entry, Command command, char separator);

// Whether an entry of this many UTF-16 units fits.
bool EntryFits(std::size_t utf16Length);

// The error box's message for a paste that does not fit (the box adds the full stop):
// "Nie wklejono tekstu: pole mieści najwyżej 10 000 znaków", a no-break space in the number.
std::string RefusedPasteMessage();

// The decimal key's spoken name for its separator: ',' -> "Przecinek", '.' -> "Kropka", any
// other -> "Separator dziesiętny".
std::string_view SeparatorName(char separator);

}  // namespace dralvo::calculator
