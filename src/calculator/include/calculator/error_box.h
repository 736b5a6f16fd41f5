#pragma once
// The error box's text for a failure's message: the full stop it gains, and how a long or
// many-line text is shown cut short with the whole text kept as details. Texts are UTF-8.

#include <string>
#include <string_view>

namespace dralvo::calculator {

// The box text: the message with "." appended when it is not empty and its last character's
// code is above that of '.' (0x2E).
//   "Floating point overflow" -> "Floating point overflow."   "Done." -> "Done."   "" -> ""
std::string ErrorBoxText(std::string_view message);

// A box text in three parts: up to and with the first apostrophe, the text quoted between it
// and the last apostrophe, and the rest from that apostrophe on. Without two apostrophes the
// whole text is the head.  "'1,5' is not…" -> "'", "1,5", "' is not…"
struct QuotedText {
  std::string head;
  std::string quoted;
  std::string tail;
  friend bool operator==(const QuotedText&, const QuotedText&) = default;
};

// What the box shows for a box text, so that it fits any screen: in each part every line break
// is shown as "↵" and a part longer than kShownLength UTF-16 units is cut there, with "…"
// (a character of two units stays whole). The details are the whole box text; a face offers
// them only where `cut` says the shown text differs from it (cut short or line breaks marked).
// A face may isolate the quoted part, whose direction is the user's, from the sentence.
//   "'1\n2' is not…" -> shown {"'", "1↵2", "' is not…"}, cut
inline constexpr std::size_t kShownLength = 400;
struct ErrorBox {
  QuotedText shown;
  QuotedText whole;
  bool cut = false;
};
ErrorBox ErrorBoxFor(std::string_view boxText);

// The message of the failure being handled (call it inside a catch block): an engine error's
// whole message, even with a NUL byte in the entry text, else what() of a standard exception.
std::string CurrentErrorMessage();

// A text as a terminal shows it without being steered by it: each control character (C0, DEL,
// C1, line breaks included) as its picture or U+FFFD, each malformed byte as U+FFFD.
//   "1\0" -> "1␀"   "a\tb" -> "a␉b"   "\x1b[2J" -> "␛[2J"   "\xff" -> "\uFFFD"
std::string PrintableText(std::string_view text);

// What a terminal shows of a box text: the parts the box shows (cut, line breaks marked), each
// printable.
std::string ShownErrorText(std::string_view boxText);

// Every character that ends a line or paragraph (LF, CR, VT, FF, NEL, LS, PS), in UTF-8.
bool IsLineBreak(char32_t character);

}  // namespace dralvo::calculator
