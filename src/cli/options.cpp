/*
 * Turns the argument list into an Options value and builds the usage text, both from one constant
 * table of option rows. ParseOptions looks each dashed argument up in that table, lets the row
 * decide whether a value may or must follow, and then stores the result through a chain of name
 * comparisons, so a new option needs a row and a branch. The first problem ends the parse and
 * comes back as Polish text, with Options left partly filled; nullopt means success. How options
 * combine, and how many positional arguments there are, is not checked here.
 */
#include "cli/options.h"

#include <array>
#include <cstdint>

#include "calculator/error_box.h"
#include "dralvo/version.h"

namespace dralvo::cli {
namespace {

// Row order is the order of the help. A '\n' in the Polish help starts a new line there, which
// HelpText indents, so the texts carry no indentation of their own. A row with no matching branch
// in ParseOptions would be accepted and then ignored.
constexpr std::array kOptions = {
    OptionSpec{"--line", "", OptionValue::None, "", "", "",
               "cały wiersz wyniku, jak w oknie:\n7,5 [bar] = 108,778312361214 [psi]",
               "Print the window's whole result line instead of the value alone, for example "
               "7,5 [bar] = 108,778312361214 [psi], with the power digits raised as Unicode "
               "superscripts (m², m³)."},
    OptionSpec{"--separator", "", OptionValue::Required, ", | .", ", | .", ", .",
               "separator dziesiętny wartości i wyników\n(bez tej opcji: z ustawień regionalnych)",
               "The decimal separator of the values read and written. Without it the locale "
               "decides, as in the window (see ENVIRONMENT)."},
    OptionSpec{"--column", "", OptionValue::Required, "LISTA", "list", "",
               "przelicza pola z listy (od 1, jak w cut: 2 | 2,4 | 2-4 | 3-)\n"
               "w każdym rekordzie CSV; pozostałe pola przepisuje bez zmian",
               "Convert the listed fields of each record, counted from 1 and listed as cut(1) "
               "takes them (2, 2,4, 2-4, 3- for the third to the last), all with the same "
               "units; every other field is passed through byte for byte. Records are read as "
               "RFC 4180 defines them: a field in double quotes may hold the delimiter, doubled "
               "quotes and line breaks, and a quoted value is read without its quotes. A "
               "converted value is written bare, or quoted when it holds the delimiter (a comma "
               "separator in a comma-delimited file). A field that cannot be converted keeps "
               "its text, and a record without a listed field is passed through unchanged; both "
               "count as errors."},
    OptionSpec{"--delimiter", "", OptionValue::Required, "ZNAK", "char", "tab ; ,",
               "znak między polami dla --column: domyślnie „;”,\n„tab” oznacza tabulator",
               "The character between fields for --column: ; by default (CSV from a Polish "
               "spreadsheet), tab for a tab, , for a comma."},
    OptionSpec{"--header", "", OptionValue::Optional, "N", "n", "",
               "pierwsze N rekordów (domyślnie 1) to nagłówek, przepisany bez\n"
               "zmian; w przeliczanych polach znacznik jednostki w nawiasach\n"
               "([bar], (kPa)) zmienia się na jednostkę docelową",
               "The first n records (1 when n is not given) are a header and pass through. In "
               "the converted fields of a header, a unit tag in square brackets or parentheses "
               "that names the source unit (pressure [bar], p (kPa)) becomes the target unit as "
               "given on the command line (pressure [psi]); other headers pass unchanged."},
    OptionSpec{"--list", "", OptionValue::None, "", "", "",
               "wypisuje jednostki: znacznik, wielkość, nazwa z listy, inne nazwy",
               "List the units, one a line: the tag, a tab, the quantity (Polish), a tab, the "
               "label of the window's list, a tab, the other names the unit is known by "
               "(space-separated)."},
    OptionSpec{"--help", "-h", OptionValue::None, "", "", "", "wyświetla opis użycia",
               "Print a short usage text and exit."},
    OptionSpec{"--version", "", OptionValue::None, "", "", "", "wyświetla nazwę i wersję programu",
               "Print the program's name and version and exit."},
};

// Matches the whole name or alias, with no abbreviations. The pointer leads into the constant
// table, so it stays valid for the whole run.
const OptionSpec* Find(std::string_view name) {
  for (const OptionSpec& option : kOptions) {
    // Most rows have an empty alias; without the emptiness test an empty name would match the
    // first of them.
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

// A whole number of at most six digits, or nullopt.
std::optional<std::size_t> Number(std::string_view text) {
  // The length is checked before the digits, so the result is at most 999999 and the
  // multiplication below cannot overflow. Leading zeros count towards the six. Zero itself passes,
  // and the callers refuse it.
  if (text.empty() || text.size() > 6) return std::nullopt;
  std::size_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number;
}

}  // namespace

std::span<const OptionSpec> OptionTable() {
  return kOptions;
}

// Reads comma-separated items into inclusive ranges, kept in the order given. For example
// "2,4-5,7-" becomes (2,2), (4,5), (7,SIZE_MAX), needs 7 fields and counts as several.
std::optional<FieldList> FieldList::Parse(std::string_view text) {
  FieldList list;
  std::size_t count = 0;
  // The bound is inclusive so that an empty list or a trailing comma still yields one empty item,
  // which Number refuses: in "2," the second round starts at 2, the text's size. After the last
  // item, end + 1 passes the size and ends the loop.
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find(',', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(at, end - at);
    const std::size_t dash = item.find('-');
    // Without a dash the position is npos and the whole item is taken. An item such as "-3" leaves
    // nothing before the dash and is refused.
    const std::optional<std::size_t> first = Number(item.substr(0, dash));
    std::optional<std::size_t> last = first;
    // Only the first dash splits, so "2-4-6" leaves "4-6" for Number, which refuses it. Nothing
    // after the dash means an open range, held as SIZE_MAX.
    if (dash != std::string_view::npos) {
      last = dash + 1 == item.size() ? std::optional<std::size_t>(SIZE_MAX)
                                     : Number(item.substr(dash + 1));
    }
    // Both optionals are tested before they are dereferenced, so the order of these conditions
    // matters.
    if (!first || !last || *first == 0 || *last < *first) return std::nullopt;
    // Two inclusive ranges overlap when each starts no later than the other ends. For "2-4,4" the
    // test is 4 <= 4 and 2 <= 4, so the list is refused; "4,2" passes, since ranges need not
    // ascend.
    for (const auto& [from, to] : list.ranges_) {
      if (*first <= to && from <= *last) return std::nullopt;  // a field listed twice
    }
    list.ranges_.emplace_back(*first, *last);
    // An open range counts by its start: "2,3-" needs max(2, 3) = 3 fields. Taking its SIZE_MAX
    // end would ask for more fields than a record could have.
    list.needed_ = std::max(list.needed_, *last == SIZE_MAX ? *first : *last);
    // Tells only one field from more than one, so a range adds 2 whatever its length, while "3-3"
    // adds 1. An open range counts as several even if a record ends at its first field.
    count += *last == *first ? 1U : 2U;
    at = end + 1;
  }
  list.several_ = count > 1;
  return list;
}

bool FieldList::Has(std::size_t field) const {
  for (const auto& [from, to] : ranges_) {
    if (field >= from && field <= to) return true;
  }
  return false;
}

// Options and positional arguments may be mixed. A repeated option overwrites its earlier value,
// and --help does not stop the parse, so a later mistake is still reported.
std::optional<std::string> ParseOptions(const std::vector<std::string>& arguments,
                                        Options& options) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A single-dash argument is an option only if the table holds it exactly: "-h" goes on, while
    // "-x" and "-h=1" become positionals. Text with two dashes always goes on, so "--5" is an
    // unknown option unless "--" came before it.
    if (optionsEnded || argument == "-" || !argument.starts_with("-") ||
        (argument.size() > 1 && argument[1] != '-' && !Find(argument))) {
      // A value such as "-5" or "-,5" is no option.
      options.positionals.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first '=' splits, so "--delimiter==" gives the value "=". With no '=', the name is
    // the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionSpec* option = Find(name);
    if (option == nullptr) return "nieznana opcja " + calculator::PrintableText(name);
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (option->value == OptionValue::None) {
        return "opcja " + std::string(option->name) + " nie przyjmuje wartości";
      }
      value = argument.substr(equals + 1);
    } else if (option->value == OptionValue::Required) {
      // The next argument is taken whatever it looks like, even one that starts with a dash, and
      // the increment keeps it from being parsed again. An Optional value is never taken this way:
      // in "--header 2" the 2 stays a positional.
      if (i + 1 == arguments.size()) {
        return "opcja " + std::string(option->name) + " wymaga wartości";
      }
      value = arguments[++i];
    }
    // Comparing the row's name rather than the typed one lets "-h" arrive here as "--help". The
    // branches for Required options may dereference the value, because it has been set or the
    // parse has already returned; it may still be empty, as in "--column=".
    if (option->name == "--help") {
      options.help = true;
    } else if (option->name == "--version") {
      options.version = true;
    } else if (option->name == "--list") {
      options.list = true;
    } else if (option->name == "--line") {
      options.wholeLine = true;
    } else if (option->name == "--separator") {
      if (*value != "," && *value != ".") return "--separator przyjmuje „,” albo „.”";
      options.separator = (*value)[0];
    } else if (option->name == "--column") {
      options.columns = FieldList::Parse(*value);
      if (!options.columns) {
        return "--column przyjmuje numery pól od 1, jak cut: 2, 2,4, 2-4 albo 3- "
               "(każde pole raz, zakres rosnący)";
      }
    } else if (option->name == "--delimiter") {
      if (*value == "tab") {
        options.delimiter = '\t';
      } else if (value->size() == 1 && static_cast<unsigned char>((*value)[0]) < 0x80 &&
                 (*value)[0] != '\n' && (*value)[0] != '\r' && (*value)[0] != '"') {
        // One byte below 0x80 is required because records are scanned byte by byte, where a
        // multi-byte UTF-8 character could not match. The cast matters where char is signed: a
        // high byte would be negative and pass. Line breaks and the quote are excluded because
        // they already have a meaning in the record syntax.
        options.delimiter = (*value)[0];
      } else {
        return "--delimiter przyjmuje jeden znak (np. „;”, „,”; nie cudzysłów) albo „tab”";
      }
      // Kept apart from the character, since an explicit ";" equals the default.
      options.delimiterGiven = true;
    } else if (option->name == "--header") {
      // A bare --header has no value and means 1; "--header=" has an empty one, which Number
      // refuses.
      const std::optional<std::size_t> lines = value ? Number(*value) : std::size_t{1};
      if (!lines || *lines == 0) return "--header przyjmuje liczbę wierszy nagłówka: 1, 2, 3…";
      options.header = *lines;
      options.headerGiven = true;
    }
  }
  return std::nullopt;
}

// Lays the options out in two columns, with the descriptions starting after 21 characters.
std::string HelpText() {
  std::string text =
      "dralvo-convert " DRALVO_VERSION
      " – przelicza jednostki ciśnienia i wydajności sprężonego powietrza\n"
      "tak jak kalkulator Dralvo Calc, z tymi samymi cyframi.\n"
      "\n"
      "Użycie:\n"
      "  dralvo-convert [OPCJE] WARTOŚĆ Z NA\n"
      "  dralvo-convert [OPCJE] WARTOŚĆ Z\n"
      "  dralvo-convert [OPCJE] Z NA [PLIK | -]\n"
      "  dralvo-convert --list | --help | --version\n"
      "\n"
      "Pierwsza postać przelicza jedną wartość, druga podaje ją we wszystkich\n"
      "jednostkach jej wielkości (znacznik, tabulator, wartość). Trzecia przelicza\n"
      "wartość z każdego wiersza pliku albo standardowego wejścia („-” lub brak\n"
      "pliku) i wypisuje wiersz za każdy wiersz wejścia, z tym samym końcem wiersza\n"
      "(LF albo CR LF) i ze znakiem BOM na początku, jeśli plik go miał. Wiersz,\n"
      "którego nie da się przeliczyć, daje pusty wiersz wyniku (z --column: pole\n"
      "zostaje bez zmian) i komunikat z numerem wiersza na standardowym wyjściu\n"
      "błędów; wiersze puste (lub z samymi spacjami) zostają puste.\n"
      "\n"
      "Opcje:\n";
  for (const OptionSpec& option : kOptions) {
    std::string names("  ");
    names += option.name;
    if (!option.alias.empty()) names.append(", ").append(option.alias);
    if (option.value == OptionValue::Required) names.append(" ").append(option.valuePl);
    if (option.value == OptionValue::Optional) names.append("[=").append(option.valuePl) += ']';
    std::string_view help = option.helpPl;
    bool first = true;
    // Testing first as well prints the option's names even if its help is empty.
    while (!help.empty() || first) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      const std::string lead = first ? names : std::string();
      text += lead;
      // "  --header[=N]" has 14 characters and gets 7 spaces; later lines have no lead and get 21.
      // A lead of 21 or more gets one space, where the unsigned subtraction would otherwise wrap
      // round.
      text += std::string(lead.size() < 21 ? 21 - lead.size() : 1, ' ');
      text.append(help.substr(0, end)).append("\n");
      // The last line has no '\n', so end + 1 would pass the end, which remove_prefix does not
      // allow.
      help.remove_prefix(std::min(end + 1, help.size()));
      first = false;
    }
  }
  // "--" is handled by the parser directly and has no table row, so its line and padding are
  // written by hand.
  text +=
      "  --                 kończy opcje\n"
      "\n"
      "Jednostki: znaczniki z listy lub z wiersza wyniku, bez względu na wielkość\n"
      "liter, np. bar, psi, kPa, mmHg, mmH2O, kg/cm2, l/min, m3/h (także m3/godz,\n"
      "m^3/h, m³/h, Nm3/h), SCFM; ciśnienie względne i bezwzględne: barg, bara,\n"
      "psig, psia… Obie jednostki muszą być tej samej wielkości.\n"
      "\n"
      "Kod wyjścia: 0 – wszystko przeliczone, 1 – któraś wartość nie dała się\n"
      "przeliczyć, 2 – błędne wywołanie albo plik, którego nie da się czytać,\n"
      "3 – wyniku nie da się zapisać.\n"
      "\n"
      "Przykłady:\n"
      "  dralvo-convert 7,5 bar psi\n"
      "  dralvo-convert 7,5 bar\n"
      "  dralvo-convert psi bar odczyty.txt\n"
      "  dralvo-convert --column 2 --header SCFM m3/h < raport.csv\n"
      "  dralvo-convert --column 2,4 --delimiter , bar psi arkusz.csv\n";
  return text;
}

}  // namespace dralvo::cli
