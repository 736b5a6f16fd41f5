#include "cli/convert_command.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "calculator/converted_value.h"
#include "calculator/error_box.h"
#include "calculator/unit_names.h"
#include "cli/options.h"
#include "cli/records.h"
#include "cli/system_io.h"
#include "dralvo/number_text.h"
#include "dralvo/unit_catalogue.h"
#include "dralvo/version.h"

namespace dralvo::cli {
namespace {

using calculator::ConvertedValue;
using calculator::NamedUnit;
using calculator::PressureReference;
using calculator::UnitPair;

constexpr std::string_view kName = "dralvo-convert";

// A record is kept up to kLongestLine bytes, far beyond any value the entry takes, so memory
// stays flat whatever the input holds; the rest of a longer one is passed on in pieces.
constexpr std::size_t kLongestLine = 1024 * 1024;
// Output goes out in blocks of whole records (every record at once to a terminal).
constexpr std::size_t kOutputBlock = 64 * 1024;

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

// Standard output in blocks of whole records; the first failure stops all further writing.
class Output {
 public:
  Output() : terminal_(IsTerminal(Stream::Output)) { buffer_.reserve(2 * kOutputBlock); }

  void Write(std::string_view text) {
    if (failure_.problem != IoProblem::None) return;
    buffer_ += text;
    if (buffer_.size() >= kOutputBlock) Flush();
  }

  // Ends a record (or a piece of a long one): a terminal sees it at once.
  void EndRecord() {
    if (terminal_) Flush();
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

// An opened file or standard input as the records' source; a read failure ends it and is kept.
class InputSource : public ByteSource {
 public:
  explicit InputSource(Input& input) : input_(input) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (failure_.problem != IoProblem::None) return 0;
    return ReadInput(input_, buffer, size, failure_);
  }
  IoFailure Failure() const { return failure_; }

 private:
  Input& input_;
  IoFailure failure_;
};

// The separator from the option, else from the user's settings, handed to the engine, whose
// rule decides what a locale's text gives.
void LoadSeparator(const Options& options) {
  if (options.separator) {
    SetDecimalSeparator(std::string_view(&*options.separator, 1));
  } else {
    SetDecimalSeparator(UserDecimalSeparator());
  }
}

// Whether an argument reads as a value rather than a unit or a file: digits with at most a
// sign, separators, an exponent and spaces.  "7,5" "-1E3" -> yes   "bra" "dane.txt" -> no
bool LooksLikeValue(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos &&
         text.find_first_not_of("0123456789.,+-eE ") == std::string_view::npos;
}

// The tag in the last square brackets or parentheses of a header: its offset and length.
//   "ciśnienie [bar]" -> {11, 3}   "p (kPa)" -> {3, 3}   "temp" -> none
std::optional<std::pair<std::size_t, std::size_t>> HeaderTag(std::string_view header) {
  const std::size_t close = header.find_last_of("])");
  if (close == std::string_view::npos) return std::nullopt;
  const char opening = header[close] == ']' ? '[' : '(';
  const std::size_t open = header.rfind(opening, close);
  if (open == std::string_view::npos) return std::nullopt;
  return std::pair{open + 1, close - open - 1};
}

// The conversion of many values: one output record for each input record, in order.
class ManyValues {
 public:
  ManyValues(const Options& options, UnitPair pair, std::string_view target, Output& output)
      : options_(options), pair_(pair), target_(target), output_(output) {}

  void Take(RecordReader& reader, Record& record) {
    ++records_;
    WriteMark(reader);
    if (record.tooLong) return PassLong(reader, record);
    if (record.unclosedQuote) {
      Report(record.line, 0,
             "cudzysłów otwarty w polu nie zamyka się do końca wejścia (tekst przepisany bez "
             "zmian)");
      output_.Write(record.text);
      return output_.EndRecord();
    }
    const bool header = records_ <= options_.header;
    if (!options_.columns) {
      if (header) {
        output_.Write(record.text);
      } else if (!calculator::IsBlankValue(record.text)) {
        const ConvertedValue value = Convert(record.text, record.line, 0);
        if (value.converted) output_.Write(value.text);
      }
    } else if (header) {
      Header(record);
    } else {
      Fields(record);
    }
    EndLine(record.ending);
  }

  // After the last record: the mark of an input that held nothing else, and a header that
  // took the whole input.
  void Finish(const RecordReader& reader) {
    WriteMark(reader);
    if (options_.headerGiven && records_ < options_.header) {
      Complain("nagłówek ma " + std::to_string(options_.header) + " wiersz(e/y), a wejście " +
               std::to_string(records_) + ": nic nie przeliczono");
    }
  }

  bool Failed() const { return failed_; }

 private:
  // The input's byte-order mark, once, before anything else.
  void WriteMark(const RecordReader& reader) {
    if (!markWritten_ && reader.HadByteOrderMark()) output_.Write(kByteOrderMark);
    markWritten_ = true;
  }

  void Report(std::size_t line, std::size_t field, std::string_view problem) {
    std::string where = "wiersz " + std::to_string(line);
    if (field != 0) where += ", pole " + std::to_string(field);
    Complain(where + ": " + std::string(problem));
    failed_ = true;
  }

  void EndLine(std::string_view ending) {
    if (!ending.empty()) lastEnding_ = ending;
    output_.Write(ending.empty() ? lastEnding_ : ending);
    output_.EndRecord();
  }

  // One value, its failure reported (with a word on --header where line 1 may be a header).
  ConvertedValue Convert(std::string_view value, std::size_t line, std::size_t field) {
    ConvertedValue converted = calculator::ConvertValue(value, pair_, options_.wholeLine);
    if (!converted.converted) {
      std::string problem = converted.problem;
      if (line == 1 && !options_.headerGiven) {
        problem += " Jeśli to nagłówek, przepisze go bez zmian opcja --header.";
      }
      Report(line, field, problem);
    }
    return converted;
  }

  // A record past the limit passes through as it is, in pieces; in the one-value-a-line form
  // its line is the empty line of a value that failed.
  void PassLong(RecordReader& reader, Record& record) {
    const bool keep = options_.columns.has_value() || records_ <= options_.header;
    if (keep) {
      Report(record.line, 0, "rekord ma ponad 1\u00A0048\u00A0576 bajtów (przepisany bez zmian)");
      output_.Write(record.text);
    } else {
      Convert(record.text.substr(0, kLongestLine), record.line, 0);
    }
    std::string_view piece;
    while (reader.NextPiece(piece, record)) {
      if (keep) output_.Write(piece);
      output_.EndRecord();
    }
    if (record.unclosedQuote) {
      Report(record.line, 0, "cudzysłów otwarty w polu nie zamyka się do końca wejścia");
      return output_.EndRecord();
    }
    EndLine(record.ending);
  }

  void Fields(const Record& record) {
    const std::string_view text = record.text;
    if (calculator::IsBlankValue(text)) return output_.Write(text);
    SplitFields(text, options_.delimiter, fields_);
    const FieldList& columns = *options_.columns;
    if (fields_.size() < columns.Needed()) {
      std::size_t missing = fields_.size() + 1;
      while (!columns.Has(missing)) ++missing;
      Report(record.line, 0,
             "brak pola " + std::to_string(missing) + " (wiersz przepisany bez zmian)");
      return output_.Write(text);
    }
    out_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i > 0) out_ += options_.delimiter;
      const std::string_view raw = text.substr(fields_[i].begin, fields_[i].end - fields_[i].begin);
      if (!columns.Has(i + 1)) {
        out_ += raw;
        continue;
      }
      const std::string_view value = FieldValue(raw, value_);
      if (calculator::IsBlankValue(value)) {
        out_ += raw;
        continue;
      }
      const ConvertedValue converted = Convert(value, record.line, columns.Several() ? i + 1 : 0);
      if (!converted.converted) {
        out_ += raw;  // the cell keeps its text
        continue;
      }
      if (!raw.starts_with('"') && options_.delimiter == DecimalSeparator() && !warned_) {
        warned_ = true;
        Complain("wiersz " + std::to_string(record.line) + ": znak między polami „" +
                 std::string(1, options_.delimiter) +
                 "” jest też separatorem dziesiętnym, a pole " + std::to_string(i + 1) +
                 " nie jest w cudzysłowie: wartość z tym znakiem byłaby dwoma polami; wyniki "
                 "z nim są zapisywane w cudzysłowie");
      }
      AppendField(out_, converted.text, options_.delimiter);
    }
    output_.Write(out_);
  }

  // A header record: in the converted fields a tag that names the source unit becomes the
  // target as given; everything else stands.
  void Header(const Record& record) {
    const std::string_view text = record.text;
    SplitFields(text, options_.delimiter, fields_);
    out_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i > 0) out_ += options_.delimiter;
      const std::string_view raw = text.substr(fields_[i].begin, fields_[i].end - fields_[i].begin);
      std::string value = FieldValue(raw);
      const auto tag = HeaderTag(value);
      const std::optional<calculator::UnitRef> named =
          tag ? calculator::UnitNamed(std::string_view(value).substr(tag->first, tag->second))
              : std::nullopt;
      if (!options_.columns->Has(i + 1) || !named) {
        out_ += raw;
        continue;
      }
      if (*named != calculator::UnitRef{pair_.mode, pair_.sourceRow}) {
        Complain("wiersz " + std::to_string(record.line) + ": nagłówek pola " +
                 std::to_string(i + 1) + " „" + calculator::PrintableText(value) +
                 "” podaje inną jednostkę niż przeliczana (zostaje bez zmian)");
        out_ += raw;
        continue;
      }
      value.replace(tag->first, tag->second, target_);
      out_ += FieldOf(value, options_.delimiter, raw.starts_with('"'));
    }
    output_.Write(out_);
  }

  const Options& options_;
  UnitPair pair_;
  std::string target_;
  Output& output_;
  std::size_t records_ = 0;
  bool markWritten_ = false;
  bool failed_ = false;
  bool warned_ = false;
  std::string_view lastEnding_ = "\n";
  std::vector<FieldSpan> fields_;
  std::string out_;
  std::string value_;
};

int ConvertMany(std::string_view path, const Options& options, UnitPair pair,
                std::string_view target) {
  Input input;
  const IoFailure opened = OpenInput(path, input);
  const std::string shownPath = path == "-" ? std::string("standardowe wejście")
                                            : "„" + calculator::PrintableText(path) + "”";
  if (opened.problem != IoProblem::None) {
    CloseInput(input);
    return UsageError("nie można czytać: " + shownPath + ": " + ProblemText(opened));
  }
  Output output;
  InputSource source(input);
  RecordReader reader(source,
                      options.columns ? std::optional<char>(options.delimiter) : std::nullopt,
                      kLongestLine);
  ManyValues many(options, pair, target, output);
  Record record;
  std::size_t lastLine = 0;
  while (!output.Failed() && reader.Next(record)) {
    lastLine = record.line;
    many.Take(reader, record);
  }
  if (!output.Failed()) many.Finish(reader);
  CloseInput(input);
  if (!output.Flush()) return output.FailureStatus();
  if (source.Failure().problem != IoProblem::None) {
    Complain("błąd odczytu po wierszu " + std::to_string(lastLine) + ": " + shownPath + ": " +
             ProblemText(source.Failure()));
    return kUsage;
  }
  return many.Failed() ? kSomeFailed : kAllConverted;
}

int ConvertOne(std::string_view value, const Options& options, UnitPair pair) {
  const ConvertedValue converted = calculator::ConvertValue(value, pair, options.wholeLine);
  if (!converted.converted) {
    Complain(converted.problem);
    return kSomeFailed;
  }
  Output output;
  output.Write(converted.text + "\n");
  return output.Flush() ? kAllConverted : output.FailureStatus();
}

// The value in every unit of its quantity, in the lists' order: the tag, a tab, the value (or
// the result line alone with --line). A value that is no number fails once, before any line.
int ConvertToEvery(std::string_view value, const Options& options, NamedUnit source) {
  const auto mode = static_cast<QuantityMode>(source.unit.mode);
  const UnitPair itself{source.unit.mode, source.unit.row, source.unit.row};
  if (const ConvertedValue check = calculator::ConvertValue(value, itself, false);
      !check.converted) {
    Complain(check.problem);
    return kSomeFailed;
  }
  Output output;
  bool failed = false;
  for (std::size_t row = 0; row < UnitsOf(mode).size(); ++row) {
    const calculator::UnitRef unit{source.unit.mode, static_cast<int>(row)};
    const std::string tag = calculator::UnitTagWithReference(unit, source.reference);
    const ConvertedValue converted = calculator::ConvertValue(
        value, UnitPair{unit.mode, source.unit.row, unit.row}, options.wholeLine);
    if (!converted.converted) {
      Complain(tag + ": " + converted.problem);
      failed = true;
    }
    output.Write(options.wholeLine ? converted.text + "\n" : tag + "\t" + converted.text + "\n");
  }
  if (!output.Flush()) return output.FailureStatus();
  return failed ? kSomeFailed : kAllConverted;
}

int WriteText(const std::string& text) {
  Output output;
  output.Write(text);
  return output.Flush() ? kAllConverted : output.FailureStatus();
}

int UnitProblem(const std::string& problem) {
  Complain(problem);
  WriteAll(Stream::Error, "Listę jednostek wypisuje: dralvo-convert --list\n");
  return kUsage;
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
  if (p.size() < 2) return UsageError("za mało argumentów");
  if (p.size() > 3) return UsageError("za dużo argumentów");
  const auto unit = [&](std::size_t i) { return calculator::UnitNamed(p[i]).has_value(); };
  // Two words: FROM TO (values from standard input) when the first is a unit, else VALUE UNIT.
  // Three: FROM TO FILE when the first two are units; VALUE FROM TO when the first reads as a
  // value or the last two are units; else FROM TO FILE, so a typo names the unit it hides.
  const bool every = p.size() == 2 && !unit(0) && (unit(1) || LooksLikeValue(p[0]));
  const bool one =
      p.size() == 3 && !(unit(0) && unit(1)) && (LooksLikeValue(p[0]) || (unit(1) && unit(2)));
  const bool many = !every && !one;
  if (!many && (options.columns || options.delimiterGiven || options.headerGiven)) {
    return UsageError("--column, --delimiter i --header dotyczą wielu wartości (Z NA [PLIK])");
  }
  if (every) {
    const std::optional<NamedUnit> source = calculator::UnitNamedWithReference(p[1]);
    if (!source) return UnitProblem(calculator::UnitPairNamed(p[1], p[1]).problem);
    LoadSeparator(options);
    return ConvertToEvery(p[0], options, *source);
  }
  const std::size_t from = one ? 1 : 0;
  const calculator::UnitPairChoice choice = calculator::UnitPairNamed(p[from], p[from + 1]);
  if (!choice.pair) return UnitProblem(choice.problem);
  LoadSeparator(options);
  if (one) return ConvertOne(p[0], options, *choice.pair);
  return ConvertMany(p.size() == 3 ? std::string_view(p[2]) : std::string_view("-"), options,
                     *choice.pair, p[1]);
}

}  // namespace dralvo::cli
