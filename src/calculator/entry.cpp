#include "calculator/entry.h"

#include <string>

#include "calculator/utf8.h"

namespace dralvo::calculator {
std::string AppendToEntry(std::string_view entry, std::string_view text) {
  if (!EntryFits(Utf16Length(entry) + Utf16Length(text))) return std::string(entry);
  std::string out(entry);
  out += text;
  return out;
}

bool EntryFits(std::size_t utf16Length) {
  return utf16Length <= kLongestEntry;
}

std::string EntryAfter(std::string_view entry, Command command, char separator) {
  switch (command.action) {
    case Action::Digit: {
      if (command.value < 0 || command.value > 9) return std::string(entry);
      if (command.value == 0 && entry.empty()) return {};  // a number never starts with a zero
      const char digit = static_cast<char>('0' + command.value);
      return AppendToEntry(entry, std::string_view(&digit, 1));
    }
    case Action::Decimal:
      if (entry.find(separator) != std::string_view::npos) return std::string(entry);
      return AppendToEntry(entry, std::string_view(&separator, 1));
    case Action::RemoveLast: {
      // The last character as a walk from the start finds it, so that a malformed byte counts
      // as one character here as everywhere else.
      std::string_view last = entry.substr(0, 0);
      for (const Utf8Character c : Characters(entry)) last = c.bytes;
      return std::string(entry.substr(0, static_cast<std::size_t>(last.data() - entry.data())));
    }
    case Action::Clear:
      return {};
    default:
      return std::string(entry);
  }
}

std::string RefusedPasteMessage() {
  // The limit in Polish digit groups, with a no-break space between them.
  const std::string digits = std::to_string(kLongestEntry);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += "\u00a0";
    grouped += digits[i];
  }
  return "Nie wklejono tekstu: pole mieści najwyżej " + grouped + " znaków";
}

std::string_view SeparatorName(char separator) {
  if (separator == ',') return "Przecinek";
  if (separator == '.') return "Kropka";
  return "Separator dziesiętny";
}

}  // namespace dralvo::calculator
