#pragma once
// The decimal separator a locale's name gives, by the CLDR data that Qt reads the same name
// with, whether or not the system has that locale's files: so the terminal takes the separator
// the window takes under the same LC_ALL, LC_NUMERIC or LANG, and the page the one the window
// takes for the browser's language.

#include <string_view>

namespace dralvo::calculator {

// The separator as UTF-8 for a POSIX locale name or a BCP 47 language tag: language, then an
// optional script and territory, joined by '_' or '-', any case, with an optional ".codeset"
// and "@modifier". "C", "POSIX", an empty name and a language CLDR does not know give '.'; an
// unknown territory gives the language's own separator.
//   "pl_PL.UTF-8" -> ","   "de_CH" -> "."   "de-AT" -> ","   "en_DK" -> ","   "C.UTF-8" -> "."
//   "ar" -> "٫"   "no_NO" -> ","   "xx_YY" -> "."
std::string_view LocaleDecimalSeparator(std::string_view localeName);

}  // namespace dralvo::calculator
