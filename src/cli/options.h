#pragma once
// The command line's options, written once: the table from which the parser, the help text,
// the manual pages' option lists and the shell completions are made.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dralvo::cli {

// Whether an option takes a value: none (a value is refused: "--line=x"), one (after '=' or as
// the next argument), or one that may follow '=' only ("--header" or "--header=2").
enum class OptionValue { None, Required, Optional };

struct OptionSpec {
  std::string_view name;   // "--column"
  std::string_view alias;  // another spelling ("-h"), or empty
  OptionValue value;
  std::string_view valuePl;  // the value's name in the Polish texts: "LISTA"
  std::string_view valueEn;  // and in the English manual page: "list"
  std::string_view choices;  // the values to complete, space-separated ("tab ; ,"), or empty
  std::string_view helpPl;   // what it does, in Polish (lines joined by '\n')
  std::string_view helpEn;   // in English, for the English manual page
};

// Every option, in the order the help lists them.
std::span<const OptionSpec> OptionTable();

// The fields to convert, as cut takes them: "2", "2,4", "2-4", "3-" (from 3 to the last).
class FieldList {
 public:
  // The list, or nullopt for one that makes no sense ("0", "3-2", "2,2", "x").
  static std::optional<FieldList> Parse(std::string_view text);
  // Whether field `field` (from 1) is listed.
  bool Has(std::size_t field) const;
  // The fields a record must have: every listed one but those an open range adds.
  std::size_t Needed() const { return needed_; }
  // Whether more than one field is listed.
  bool Several() const { return several_; }

 private:
  std::vector<std::pair<std::size_t, std::size_t>> ranges_;  // inclusive; SIZE_MAX: to the last
  std::size_t needed_ = 0;
  bool several_ = false;
};

struct Options {
  std::optional<char> separator;
  bool wholeLine = false;
  std::optional<FieldList> columns;  // none: the whole line is the value
  char delimiter = ';';
  bool delimiterGiven = false;
  std::size_t header = 0;  // lines passed through before the values
  bool headerGiven = false;
  bool list = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> positionals;
};

// The options and the other arguments, or the usage problem (Polish).
std::optional<std::string> ParseOptions(const std::vector<std::string>& arguments,
                                        Options& options);

// The help text of --help, its options from the table.
std::string HelpText();

}  // namespace dralvo::cli
