#include "cli/convert_command.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include "calculator/converted_value.h"
#include "calculator/error_box.h"
#include "calculator/unit_names.h"
#include "cli/system_io.h"
#include "dralvo/number_text.h"
#include "dralvo/version.h"

namespace dralvo::cli {
namespace {

using calculator::ConvertedValue;
using calculator::UnitPair;

constexpr std::string_view kName = "dralvo-convert";

// Lines are read in blocks of this size; a line is kept up to kLongestLine bytes, which is
// far beyond any value the entry takes, so memory stays flat whatever the input holds.
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kLongestLine = 1024 * 1024;
// Output goes out in blocks of whole lines (every line at once to a terminal).
constexpr std::size_t kOutputBlock = 64 * 1024;

std::string HelpText() {
  return std::string(kName) +
         " " DRALVO_VERSION
         " – przelicza jednostki ciśnienia i wydajności sprężonego powietrza\n"
         "tak jak kalkulator Dralvo Calc, z tymi samymi cyframi.\n"
         "\n"
         "Użycie:\n"
         "  dralvo-convert [OPCJE] WARTOŚĆ Z NA\n"
         "  dralvo-convert [OPCJE] Z NA [PLIK | -]\n"
         "  dralvo-convert --list | --help | --version\n"
         "\n"
         "Pierwsza postać przelicza jedną wartość. Druga przelicza wartość z każdego\n"
         "wiersza pliku albo standardowego wejścia („-” lub brak pliku) i wypisuje\n"
         "wiersz wyniku za każdy wiersz wejścia. Wiersz, którego nie da się przeliczyć,\n"
         "daje pusty wiersz wyniku i komunikat z numerem wiersza na standardowym\n"
         "wyjściu błędów; wiersze puste (lub z samymi spacjami) zostają puste.\n"
         "\n"
         "Opcje:\n"
         "  --line             cały wiersz wyniku, jak w oknie:\n"
         "                     7,5 [bar] = 108,778312361214 [psi]\n"
         "  --separator , | .  separator dziesiętny wartości i wyników\n"
         "                     (bez tej opcji: z ustawień regionalnych)\n"
         "  --column N         przelicza pole N (od 1) każdego wiersza,\n"
         "                     pozostałe pola przepisuje bez zmian\n"
         "  --delimiter Z      znak między polami dla --column: domyślnie „;”,\n"
         "                     „tab” oznacza tabulator\n"
         "  --list             wypisuje jednostki: znacznik, wielkość, nazwa z listy\n"
         "  --help, -h         wyświetla ten opis\n"
         "  --version          wyświetla nazwę i wersję programu\n"
         "  --                 kończy opcje\n"
         "\n"
         "Jednostki: znaczniki z listy lub z wiersza wyniku, bez względu na wielkość\n"
         "liter, np. bar, psi, kPa, mmHg, mmH2O, kg/cm2, l/min, m3/h (także m3/godz,\n"
         "m^3/h), SCFM. Obie jednostki muszą być tej samej wielkości.\n"
         "\n"
         "Kod wyjścia: 0 – wszystko przeliczone, 1 – któraś wartość nie dała się\n"
         "przeliczyć, 2 – błędne wywołanie albo plik, którego nie da się czytać,\n"
         "3 – wyniku nie da się zapisać.\n"
         "\n"
         "Przykłady:\n"
         "  dralvo-convert 7,5 bar psi\n"
         "  dralvo-convert psi bar odczyty.txt\n"
         "  dralvo-convert --column 2 SCFM m3/h < raport.csv\n";
}

std::string VersionText() {
  return std::string(kName) + " (Dralvo Calc) " DRALVO_VERSION "\n";
}

std::string ProblemText(IoFailure failure) {
  switch (failure.problem) {
    case IoProblem::NotFound:
      return "nie ma takiego pliku";
    case IoProblem::Directory:
      return "to katalog, nie plik";
    case IoProblem::AccessDenied:
      return "brak dostępu";
    case IoProblem::Closed:
      return "strumień jest zamknięty";
    case IoProblem::BrokenPipe:
      return "odbiorca zamknął potok";
    case IoProblem::NoSpace:
      return "brak miejsca na urządzeniu";
    default:
      return "błąd systemu (kod " + std::to_string(failure.code) + ")";
  }
}

// Standard error, one whole message at a time; a failure to write it has nowhere to go.
void Complain(std::string_view message) {
  WriteAll(Stream::Error, std::string(kName) + ": " + std::string(message) + "\n");
}

int UsageError(std::string_view problem) {
  Complain(problem);
  WriteAll(Stream::Error, "Opis użycia: dralvo-convert --help\n");
  return kUsage;
}

// Standard output in blocks of whole lines; the first failure stops all further writing.
class Output {
 public:
  Output() : terminal_(IsTerminal(Stream::Output)) { buffer_.reserve(kOutputBlock + kBlock); }

  void Line(std::string_view text) {
    if (failure_.problem != IoProblem::None) return;
    buffer_ += text;
    buffer_ += '\n';
    if (terminal_ || buffer_.size() >= kOutputBlock) Flush();
  }

  // Writes what is held; false once writing has failed.
  bool Flush() {
    if (failure_.problem == IoProblem::None && !buffer_.empty()) {
      failure_ = WriteAll(Stream::Output, buffer_);
    }
    buffer_.clear();
    return failure_.problem == IoProblem::None;
  }

  bool Failed() const { return failure_.problem != IoProblem::None; }

  // The exit status for a failed output, with its message (none for a reader gone away).
  int FailureStatus() const {
    if (failure_.problem == IoProblem::BrokenPipe) return kBrokenPipe;
    Complain("nie można zapisać wyniku: " + ProblemText(failure_));
    return kOutputFailed;
  }

 private:
  bool terminal_;
  std::string buffer_;
  IoFailure failure_;
};

// Lines of an input, LF-ended (the last one may lack it), each at most kLongestLine bytes: a
// longer line is cut there and marked, its rest read and dropped.
class LineReader {
 public:
  explicit LineReader(Input& input) : input_(input), block_(kBlock, '\0') {}

  // The next line, without its LF; false at the end or on a read failure (see Failure()).
  bool Next(std::string_view& line, bool& tooLong) {
    held_.clear();
    tooLong_ = false;
    for (;;) {
      if (at_ < end_) {
        const char* start = block_.data() + at_;
        const void* found = std::memchr(start, '\n', end_ - at_);
        if (found != nullptr) {
          const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
          at_ += length + 1;
          if (held_.empty() && !tooLong_) {
            line = std::string_view(start, length);  // the whole line lies in the block
          } else {
            Hold(std::string_view(start, length));
            line = held_;
          }
          tooLong = tooLong_;
          return true;
        }
        Hold(std::string_view(start, end_ - at_));
        at_ = end_;
      }
      if (ended_) return false;
      at_ = 0;
      end_ = ReadInput(input_, block_.data(), block_.size(), failure_);
      if (end_ == 0) {
        ended_ = true;
        if (held_.empty() && !tooLong_) return false;
        line = held_;
        tooLong = tooLong_;
        return true;
      }
    }
  }

  IoFailure Failure() const { return failure_; }

 private:
  void Hold(std::string_view part) {
    const std::size_t room = kLongestLine - held_.size();
    if (part.size() > room) {
      tooLong_ = true;
      part = part.substr(0, room);
    }
    held_ += part;
  }

  Input& input_;
  std::string block_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::string held_;
  bool tooLong_ = false;
  IoFailure failure_;
};

struct Options {
  std::optional<char> separator;
  bool wholeLine = false;
  std::size_t column = 0;  // 0: the whole line is the value
  char delimiter = ';';
  bool delimiterGiven = false;
  bool list = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> positionals;
};

// The options, or the usage problem.
std::optional<std::string> ParseOptions(const std::vector<std::string>& arguments,
                                        Options& options) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument == "-" || !argument.starts_with("-") ||
        (argument.size() > 1 && argument[1] != '-' && argument != "-h")) {
      // A value such as "-5" or "-,5" is no option.
      options.positionals.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = argument;
    std::optional<std::string> value;
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--list") {
      options.list = true;
    } else if (name == "--line") {
      options.wholeLine = true;
    } else if (name == "--separator") {
      const std::optional<std::string> separator = takeValue();
      if (!separator || (*separator != "," && *separator != ".")) {
        return "--separator przyjmuje „,” albo „.”";
      }
      options.separator = (*separator)[0];
    } else if (name == "--column") {
      const std::optional<std::string> column = takeValue();
      std::size_t number = 0;
      bool digits = column && !column->empty() && column->size() <= 6;
      for (const char c : column.value_or("")) {
        digits = digits && c >= '0' && c <= '9';
        number = number * 10 + static_cast<std::size_t>(c - '0');
      }
      if (!digits || number == 0) return "--column przyjmuje numer pola: 1, 2, 3…";
      options.column = number;
    } else if (name == "--delimiter") {
      const std::optional<std::string> delimiter = takeValue();
      if (delimiter == "tab") {
        options.delimiter = '\t';
      } else if (delimiter && delimiter->size() == 1 &&
                 static_cast<unsigned char>((*delimiter)[0]) < 0x80 && (*delimiter)[0] != '\n') {
        options.delimiter = (*delimiter)[0];
      } else {
        return "--delimiter przyjmuje jeden znak (np. „;”, „,”) albo „tab”";
      }
      options.delimiterGiven = true;
    } else {
      return "nieznana opcja " + calculator::PrintableText(argument);
    }
  }
  return std::nullopt;
}

// The separator from the option, else from the user's settings, handed to the engine, whose
// rule decides what a locale's text gives.
void LoadSeparator(const Options& options) {
  if (options.separator) {
    SetDecimalSeparator(std::string_view(&*options.separator, 1));
    return;
  }
  const UserSeparator user = UserDecimalSeparator();
  if (!user.missingLocale.empty()) {
    Complain("ustawień regionalnych „" + calculator::PrintableText(user.missingLocale) +
             "” nie ma w systemie; separator dziesiętny to „.” (zmienia go --separator)");
  }
  SetDecimalSeparator(user.separator);
}

// One line of many: its output line, and its problem reported with its number.
void ConvertLine(std::string_view line, bool tooLong, std::size_t number, const Options& options,
                 UnitPair pair, Output& output, bool& failed) {
  const auto report = [&](std::string_view problem) {
    Complain("wiersz " + std::to_string(number) + ": " + std::string(problem));
    failed = true;
  };
  if (!tooLong && !line.empty() && line.back() == '\r') line.remove_suffix(1);  // CR LF
  if (options.column == 0) {
    // A line cut at kLongestLine is far beyond the entry's limit, which says so.
    if (calculator::IsBlankValue(line)) return output.Line({});
    const ConvertedValue value = calculator::ConvertValue(line, pair, options.wholeLine);
    if (!value.converted) report(value.problem);
    return output.Line(value.text);
  }
  if (tooLong) {
    report("wiersz ma ponad 1\u00A0048\u00A0576 bajtów");
    return output.Line({});
  }
  if (calculator::IsBlankValue(line)) return output.Line({});
  // Field N runs from the delimiter before it to the next.
  std::size_t start = 0;
  for (std::size_t field = 1; field < options.column; ++field) {
    start = line.find(options.delimiter, start);
    if (start == std::string_view::npos) {
      report("brak pola " + std::to_string(options.column) + " (wiersz przepisany bez zmian)");
      return output.Line(line);
    }
    ++start;
  }
  std::size_t end = line.find(options.delimiter, start);
  if (end == std::string_view::npos) end = line.size();
  const std::string_view field = line.substr(start, end - start);
  if (calculator::IsBlankValue(field)) return output.Line(line);
  const ConvertedValue value = calculator::ConvertValue(field, pair, options.wholeLine);
  if (!value.converted) report(value.problem);
  std::string out;
  out.reserve(line.size() + value.text.size());
  out.append(line.substr(0, start)).append(value.text).append(line.substr(end));
  output.Line(out);
}

int ConvertMany(std::string_view path, const Options& options, UnitPair pair) {
  Input input;
  const IoFailure opened = OpenInput(path, input);
  const std::string shownPath = path == "-" ? std::string("standardowe wejście")
                                            : "„" + calculator::PrintableText(path) + "”";
  if (opened.problem != IoProblem::None) {
    CloseInput(input);
    return UsageError("nie można czytać: " + shownPath + ": " + ProblemText(opened));
  }
  Output output;
  LineReader reader(input);
  std::string_view line;
  bool tooLong = false;
  bool failed = false;
  std::size_t number = 0;
  while (!output.Failed() && reader.Next(line, tooLong)) {
    ConvertLine(line, tooLong, ++number, options, pair, output, failed);
  }
  CloseInput(input);
  if (!output.Flush()) return output.FailureStatus();
  if (reader.Failure().problem != IoProblem::None) {
    Complain("błąd odczytu po wierszu " + std::to_string(number) + ": " + shownPath + ": " +
             ProblemText(reader.Failure()));
    return kUsage;
  }
  return failed ? kSomeFailed : kAllConverted;
}

int ConvertOne(std::string_view value, const Options& options, UnitPair pair) {
  const ConvertedValue converted = calculator::ConvertValue(value, pair, options.wholeLine);
  if (!converted.converted) {
    Complain(converted.problem);
    return kSomeFailed;
  }
  Output output;
  output.Line(converted.text);
  return output.Flush() ? kAllConverted : output.FailureStatus();
}

int WriteText(const std::string& text) {
  Output output;
  output.Line(std::string_view(text).substr(0, text.size() - 1));  // without its last LF
  return output.Flush() ? kAllConverted : output.FailureStatus();
}

}  // namespace

int RunConvert(const std::vector<std::string>& arguments) {
  Options options;
  if (const std::optional<std::string> problem = ParseOptions(arguments, options)) {
    return UsageError(*problem);
  }
  if (options.help) return WriteText(HelpText());
  if (options.version) return WriteText(VersionText());
  if (options.list) return WriteText(calculator::UnitListing());

  const std::vector<std::string>& p = options.positionals;
  // Three words: FROM TO FILE when the first two are units, else VALUE FROM TO.
  const bool one = p.size() == 3 && !(calculator::UnitNamed(p[0]) && calculator::UnitNamed(p[1]));
  if (p.size() < 2 || p.size() > 3) {
    return UsageError(p.size() < 2 ? "za mało argumentów" : "za dużo argumentów");
  }
  if (p.size() == 2 && !calculator::UnitNamed(p[0]) && calculator::UnitNamed(p[1])) {
    return UsageError("za mało argumentów: po wartości podaje się dwie jednostki (WARTOŚĆ Z NA)");
  }
  const std::size_t from = one ? 1 : 0;
  const calculator::UnitPairChoice choice = calculator::UnitPairNamed(p[from], p[from + 1]);
  if (!choice.pair) {
    Complain(choice.problem);
    WriteAll(Stream::Error, "Listę jednostek wypisuje: dralvo-convert --list\n");
    return kUsage;
  }
  if (one && (options.column != 0 || options.delimiterGiven)) {
    return UsageError("--column i --delimiter dotyczą wielu wartości (Z NA [PLIK])");
  }
  LoadSeparator(options);
  if (one) return ConvertOne(p[0], options, *choice.pair);
  return ConvertMany(p.size() == 3 ? std::string_view(p[2]) : std::string_view("-"), options,
                     *choice.pair);
}

}  // namespace dralvo::cli
