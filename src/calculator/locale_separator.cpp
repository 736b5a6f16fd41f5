#include "calculator/locale_separator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace dralvo::calculator {
namespace {

struct LocaleSeparator {
  std::string_view name;
  std::string_view separator;
};
struct LanguageAlias {
  std::string_view code;
  std::string_view language;
};

#include "locale_separator_table.inc"

// The table's entry for a name, if it has one.
const std::string_view* Listed(const std::string& name) {
  for (const LocaleSeparator& entry : kLocaleSeparators) {
    if (entry.name == name) return &entry.separator;
  }
  return nullptr;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool Letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string_view LocaleDecimalSeparator(std::string_view localeName) {
  constexpr std::string_view kDefault = ".";
  // The codeset and the modifier do not change the numbers.
  localeName = localeName.substr(0, localeName.find_first_of(".@"));
  // Up to three parts: the language, then a script of four letters or a territory of two
  // letters or three digits, then a territory; a part of another shape is passed over.
  std::array<std::string, 3> parts;
  std::size_t count = 0;
  // Empty parts do not count, as Qt reads them: "de__AT" is "de_AT".
  for (std::size_t at = 0; at <= localeName.size();) {
    const std::size_t end = std::min(localeName.find_first_of("_-", at), localeName.size());
    if (end > at) {
      if (count == parts.size()) break;  // what follows does not change the numbers
      parts[count++] = std::string(localeName.substr(at, end - at));
    }
    at = end + 1;
  }
  if (count == 0) return kDefault;
  std::string language;
  for (const char c : parts[0]) {
    if (!Letter(c)) return kDefault;
    language += Lower(c);
  }
  if (language.size() < 2 || language.size() > 3) return kDefault;  // also "C" and "POSIX"
  for (const LanguageAlias& alias : kLanguageAliases) {
    if (alias.code == language) language = alias.language;
  }
  std::string script;
  std::string territory;
  for (std::size_t i = 1; i < count; ++i) {
    const std::string& part = parts[i];
    const bool letters = !part.empty() && std::all_of(part.begin(), part.end(), Letter);
    const bool digits = !part.empty() && std::all_of(part.begin(), part.end(), Digit);
    if (i == 1 && letters && part.size() == 4) {
      script = std::string(1, Upper(part[0]));
      for (std::size_t at = 1; at < part.size(); ++at) script += Lower(part[at]);
    } else if ((letters && part.size() == 2) || (digits && part.size() == 3)) {
      for (const char c : part) territory += Upper(c);
    }  // a part of another shape names nothing, as for Qt
  }
  const std::string_view* base = Listed(language);
  if (base == nullptr) return kDefault;
  const std::string_view* withTerritory =
      territory.empty() ? nullptr : Listed(language + "_" + territory);
  if (script.empty()) return withTerritory != nullptr ? *withTerritory : *base;
  const std::string_view* withScript = Listed(language + "_" + script);
  if (!territory.empty()) {
    if (const std::string_view* all = Listed(language + "_" + script + "_" + territory)) {
      return *all;
    }
    if (withTerritory != nullptr) return *withTerritory;
  }
  return withScript != nullptr ? *withScript : *base;
}

}  // namespace dralvo::calculator
