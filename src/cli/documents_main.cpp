// dralvo-convert-documents: the documents around dralvo-convert made from its option table at
// build time, so that the manual pages and the shell completions name the options the program
// takes and no other:
//   dralvo-convert-documents names                   the options and their aliases, one a line
//   dralvo-convert-documents man en|pl TEMPLATE OUT  the page with its OPTIONS entries in place
//                                                    of the line @DRALVO_CONVERT_OPTIONS@
//   dralvo-convert-documents bash|zsh|fish OUT       the shell's completion script

#include <cctype>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace {

using dralvo::cli::OptionSpec;
using dralvo::cli::OptionTable;
using dralvo::cli::OptionValue;

// Man compares this with the whole line, so a space before or after it in the template keeps it
// from matching.
constexpr std::string_view kPlaceholder = "@DRALVO_CONVERT_OPTIONS@";

// The pieces one after another.
std::string Cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view piece : pieces) out += piece;
  return out;
}

// The cast keeps bytes of UTF-8 text, negative where char is signed, within the range isalpha
// accepts.
bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The lines of a help text joined into one.
std::string Joined(std::string_view text) {
  std::string joined(text);
  for (char& c : joined) {
    if (c == '\n') c = ' ';
  }
  return joined;
}

// Text as roff reads it: a minus sign (what is typed: "--column", "3-", "2-4") as \-, a hyphen
// between letters ("comma-delimited") as it is, a backslash as \e, the option names in bold,
// the superscript digits as roff's own glyphs, one sentence a line, and a line that would begin
// with a control character guarded with \&.
std::string Roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    lineStart = false;
    const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '(';
    // A name counts as an option only at the start of a word and with a letter after the two
    // hyphens, so a bare "--" falls through to the single-hyphen case below.
    if (c == '-' && wordStart && text.substr(i).starts_with("--") && i + 2 < text.size() &&
        IsLetter(text[i + 2])) {
      std::size_t end = i + 2;
      while (end < text.size() && (IsLetter(text[end]) || text[end] == '-')) ++end;
      out += "\\fB";
      for (const char n : text.substr(i, end - i)) out += n == '-' ? "\\-" : std::string(1, n);
      out += "\\fR";
      // The loop's own ++i then lands on the first character after the name. In "--column=3" the
      // scan stops at "=", which the next round copies outside the bold.
      i = end - 1;
    } else if (c == '-') {
      // Both neighbours must exist and be letters: the hyphen in "comma-delimited" stays, while in
      // "2-4" or at either end of the text it becomes \-.
      const bool hyphen =
          i > 0 && IsLetter(text[i - 1]) && i + 1 < text.size() && IsLetter(text[i + 1]);
      out += hyphen ? "-" : "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else if (text.substr(i).starts_with("\u00B2")) {
      out += "\\(S2";
      // The superscript digit is two bytes in UTF-8: this passes the first and the loop's ++i the
      // second. Without it the second byte would be copied out after the glyph.
      i += 1;
    } else if (text.substr(i).starts_with("\u00B3")) {
      out += "\\(S3";
      i += 1;
    } else if (c == '\n' || (c == ' ' && i > 0 && text[i - 1] == '.' && i + 1 < text.size() &&
                             !std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      // The space after a full stop is replaced, not kept: "One. Two" becomes two lines. A digit
      // after the space leaves the line whole. Setting lineStart puts the next character under the
      // \& guard, since roff would take a leading "." or "'" for a request.
      out += '\n';
      lineStart = true;
    } else {
      out += c;
    }
  }
  return out;
}

// The terse Polish help of --help as a man page's sentence: capitalised, with its full stop.
//   "wyświetla nazwę i wersję programu" -> "Wyświetla nazwę i wersję programu."
std::string Sentence(std::string_view help) {
  std::string text(help);
  // Only one byte is changed. In the C locale, which this program never leaves, toupper does not
  // touch the lead byte of a longer UTF-8 letter, so the character stays intact.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (!text.empty() && std::string_view(".!?").find(text.back()) == std::string_view::npos) {
    text += '.';
  }
  return text;
}

// Names are typed literally, so every hyphen becomes \-, even one between letters, which Roff
// leaves alone in ordinary words: "--list" gives "\-\-list".
std::string RoffName(std::string_view name) {
  std::string out;
  for (const char c : name) out += c == '-' ? "\\-" : std::string(1, c);
  return out;
}

// The OPTIONS section's entries: ".TP", the option as typed, what it does.
std::string ManOptions(bool polish) {
  std::string out;
  for (const OptionSpec& option : OptionTable()) {
    const std::string_view value = polish ? option.valuePl : option.valueEn;
    out += Cat({".TP\n\\fB", RoffName(option.name), "\\fR"});
    // A required value is shown as a separate word, an optional one as [=VALUE], because only a
    // required value may be the next argument; ValueTakers draws the same line for the
    // completions.
    if (option.value == OptionValue::Required) out += Cat({" \\fI", Roff(value), "\\fR"});
    if (option.value == OptionValue::Optional) out += Cat({"[=\\fI", Roff(value), "\\fR]"});
    if (!option.alias.empty()) out += Cat({", \\fB", RoffName(option.alias), "\\fR"});
    // The help begins a new output line, as Roff assumes of the first character it gets. Sentence
    // runs before Roff, so it sees the plain text and not the escapes.
    out += Cat({"\n", Roff(polish ? Sentence(option.helpPl) : option.helpEn), "\n"});
  }
  return out;
}

// Returns false for a template that cannot be opened or has no placeholder line; main then exits
// with 1 before it opens the output file, so an earlier page is left as it was.
bool Man(bool polish, const std::string& templatePath, std::ostream& out) {
  std::ifstream in(templatePath);
  if (!in) {
    std::cerr << "dralvo-convert-documents: cannot read " << templatePath << "\n";
    return false;
  }
  bool placed = false;
  for (std::string line; std::getline(in, line);) {
    if (line == kPlaceholder) {
      // The entries bring their own final newline. A second placeholder line would receive the
      // whole list again.
      out << ManOptions(polish);
      placed = true;
    } else {
      out << line << "\n";
    }
  }
  if (!placed)
    std::cerr << "dralvo-convert-documents: " << templatePath << " has no " << kPlaceholder
              << " line\n";
  return placed;
}

// The names the options are typed by, aliases included, space-separated.
std::string TypedNames() {
  // Bash puts this list unquoted into a "for name in" loop, so the table's names must hold no
  // spaces or shell special characters.
  std::string names;
  for (const OptionSpec& option : OptionTable()) {
    if (!names.empty()) names += ' ';
    names += option.name;
    if (!option.alias.empty()) names.append(" ").append(option.alias);
  }
  return names;
}

// The options whose value may be the next argument, as a case pattern: "--separator | --column".
std::string ValueTakers(std::string_view separator) {
  std::string names;
  for (const OptionSpec& option : OptionTable()) {
    // An optional value can only be attached with "=", so the word after such an option is an
    // ordinary argument and must not be skipped. At least one option has to require a value: an
    // empty list would leave bash a case arm without a pattern, a syntax error.
    if (option.value != OptionValue::Required) continue;
    if (!names.empty()) names += separator;
    names += option.name;
  }
  return names;
}

// A shell word in single quotes ("'" written as '\'' in sh, as \' in fish).
std::string Quoted(std::string_view text, bool fish) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // In sh nothing can be escaped inside single quotes, so the quote is closed, an escaped one
      // added and the string reopened: it's -> 'it'\''s'. Fish takes the escape inside: 'it\'s'.
      out += fish ? "\\'" : "'\\''";
    } else if (c == '\\' && fish) {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

// A word as a shell reads it back: its special characters after a backslash (";" -> "\\;").
std::string ShellWord(std::string_view word) {
  std::string out;
  for (const char c : word) {
    if (std::string_view(";&|<>()$`\\\"' \t*?[]#~").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// The script is raw literals with table-made parts streamed between them. A literal ends at the
// first ")" followed directly by a double quote, so the shell text must not contain that pair. The
// ")" that opens some of the literals belongs to the script: it closes the case pattern
// ValueTakers has just written.
void Bash(std::ostream& out) {
  out << R"(# shellcheck shell=bash
# Bash completion of dralvo-convert, made from the program's option table at build time: its
# options and their values, the units (the tags and the other names the program lists itself,
# dralvo-convert --list, matched without regard to case as the program matches them), and after
# two units a file. Installed as /usr/share/bash-completion/completions/dralvo-convert.
_dralvo_convert() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev='' option='' prefix=''
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  # An option's value: "--separator ," or "--separator=,", which reaches here as three words
  # where COMP_WORDBREAKS holds '=' (bash's default) and as one where it does not.
  if [[ $cur == = ]]; then
    option=$prev cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}
  else
    case $prev in
      )"
      << ValueTakers(" | ") << R"() option=$prev ;;
    esac
  fi
  if [ -n "$option" ]; then
    local choices=() choice
    case $option in
)";
  for (const OptionSpec& option : OptionTable()) {
    // An option with a value but no listed choices still gets an arm, with an empty array: the
    // script then offers nothing and returns, instead of going on to suggest units.
    if (option.value == OptionValue::None) continue;
    out << "      " << option.name << ") choices=(";
    std::istringstream words{std::string(option.choices)};
    bool first = true;
    for (std::string word; words >> word; first = false) {
      // Two layers of quoting: ShellWord for the command line the choice is inserted into, Quoted
      // for this script. A ";" becomes \; and then '\;', so the array element holds \; as the
      // user's shell needs it.
      out << (first ? "" : " ") << Quoted(ShellWord(word), false);
    }
    out << ") ;;\n";
  }
  // In the unit count below, the spaces around both the known names and $word make the match
  // whole-word, so "bar" is not found inside "mbar". A word after an option that takes a value is
  // passed over, so that value never counts as a unit.
  out << R"(    esac
    # A value, never a file name; each choice is written as the shell must read it (\; for ;).
    compopt +o default 2>/dev/null
    for choice in "${choices[@]}"; do
      [[ $choice == "$cur"* ]] && COMPREPLY+=("$prefix$choice")
    done
    return 0
  fi
  if [[ $cur == -* ]]; then
    local name
    for name in )"
      << TypedNames() << R"(; do
      [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
    done
    return 0
  fi
  local names=() tag others more word units=0 i
  while IFS=$'\t' read -r tag _ _ others; do
    read -ra more <<<"$others"
    names+=("$tag" "${more[@]}")
  done < <("${COMP_WORDS[0]}" --list 2>/dev/null)
  # After two units comes a file: bash's own file names (-o default).
  local known=" ${names[*],,} "
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i - 1]} in )"
      << ValueTakers(" | ") << R"() continue ;; esac
    word=${COMP_WORDS[i],,}
    [[ $known == *" $word "* ]] && units=$((units + 1))
  done
  [ "$units" -ge 2 ] && return 0
  for tag in "${names[@]}"; do
    [[ ${tag,,} == "${cur,,}"* ]] && COMPREPLY+=("$tag")
  done
  return 0
}
complete -o default -F _dralvo_convert dralvo-convert
)";
}

// A description in _arguments' brackets: ']' and '[' and ':' quoted.
std::string ZshDescription(std::string_view text) {
  std::string out;
  // Line breaks are joined first, so each option's entry stays on a single line of the script.
  for (const char c : Joined(text)) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void Zsh(std::ostream& out) {
  // The opening literal ends inside the _arguments command, whose line is continued by a
  // backslash; the loop below adds one continued line for each option.
  out << R"(#compdef dralvo-convert
# Zsh completion of dralvo-convert, made from the program's option table at build time: its
# options and their values, the units (the tags and the other names the program lists itself,
# dralvo-convert --list, matched without regard to case), and after two units a file.
# Installed as /usr/share/zsh/vendor-completions/_dralvo-convert.

# The units as --list gives them: the tag and the other names, each with the list's label.
_dralvo_convert_units() {
  local -a lines fields names
  local line other
  lines=("${(@f)$(${words[1]} --list 2>/dev/null)}")
  for line in $lines; do
    fields=("${(@ps:\t:)line}")
    names+=("${fields[1]}:${fields[3]}")
    for other in ${=fields[4]}; do
      names+=("$other:${fields[3]}")
    done
  done
  _describe -t units 'jednostka' names -M 'm:{a-zA-Z}={A-Za-z}'
}

# A unit until two are given, then a file.
_dralvo_convert_argument() {
  local -a known
  local line word i units=0
  for line in "${(@f)$(${words[1]} --list 2>/dev/null)}"; do
    known+=(${(L)${(@ps:\t:)line}[1]} ${(L)=${(@ps:\t:)line}[4]})
  done
  for ((i = 2; i < CURRENT; i++)); do
    case ${words[i - 1]} in
      )"
      << ValueTakers(" | ") << R"() continue ;;
    esac
    word=${(L)words[i]}
    (( ${known[(Ie)$word]} )) && (( units++ ))
  done
  if (( units >= 2 )); then
    _files
  else
    _dralvo_convert_units
  fi
}

_arguments -S \
)";
  for (const OptionSpec& option : OptionTable()) {
    // The names as shell text, "--help" and "-h" by brace expansion, excluding each other.
    std::string names(option.name);
    // The braces must stay outside the quotes to be expanded, so only the exclusion list is quoted
    // here and the rest of the entry later: '(--help -h)'{--help,-h}'[...]' expands to two
    // entries, one for each name.
    if (!option.alias.empty()) {
      names =
          Cat({"'(", option.name, " ", option.alias, ")'{", option.name, ",", option.alias, "}"});
    }
    std::string entry;
    // For _arguments "=" allows the value after an equals sign or as the next word, while "=-"
    // allows it only after the equals sign.
    if (option.value == OptionValue::Required) entry += "=";
    if (option.value == OptionValue::Optional) entry += "=-";
    entry += Cat({"[", ZshDescription(option.helpPl), "]"});
    std::string value(option.valuePl);
    // A colon separates the parts of an _arguments entry, so one inside the value's name would end
    // that part early.
    for (char& c : value) {
      if (c == ':') c = ' ';
    }
    std::string choices;
    std::istringstream words{std::string(option.choices)};
    for (std::string word; words >> word;) {
      if (!choices.empty()) choices += ' ';
      // The list in parentheses is evaluated as shell words, where a bare ";" would end the
      // command.
      choices += word == ";" ? "\\;" : word;
    }
    if (option.value == OptionValue::Required) {
      // With choices "a b" and the value name N this adds ":N:(a b)"; without choices it adds ":N:
      // ", whose single space makes zsh show the name and offer no matches.
      entry +=
          Cat({":", value, choices.empty() ? ": " : ":(", choices, choices.empty() ? "" : ")"});
    }
    if (option.value == OptionValue::Optional) entry += Cat({"::", value, ": "});
    out << "  " << names << Quoted(entry, false) << " \\\n";
  }
  // This line has no trailing backslash and so ends the _arguments command: it must stay after the
  // loop. It sends the words that are not options to the unit-or-file function.
  out << "  '*: :_dralvo_convert_argument'\n";
}

void Fish(std::ostream& out) {
  // The script counts units among the words before the cursor. After "--column 2 bar", --column
  // sets skip, 2 is passed over and bar makes the count 1, so a unit is still offered; at two, the
  // last complete line turns file names back on.
  out << R"(# Fish completion of dralvo-convert, made from the program's option table at build time: its
# options and their values, the units (the tags and the other names the program lists itself,
# dralvo-convert --list), and after two units a file.
# Installed as /usr/share/fish/vendor_completions.d/dralvo-convert.fish.

# The units as --list gives them: the tag and the other names, each with the list's label.
function __dralvo_convert_units
    set -l program (commandline -opc)[1]
    $program --list 2>/dev/null | while read -l -d \t tag quantity label others
        printf '%s\t%s\n' $tag $label
        for other in (string split -n ' ' -- $others)
            printf '%s\t%s\n' $other $label
        end
    end
end

# Whether a unit comes next: fewer than two are given.
function __dralvo_convert_wants_unit
    set -l words (commandline -opc)
    set -l known (__dralvo_convert_units | string replace -r '\t.*' '' | string lower)
    set -l units 0
    set -l skip 0
    for word in $words[2..-1]
        if test $skip = 1
            set skip 0
            continue
        end
        switch $word
            case )"
      << ValueTakers(" ") << R"(
                set skip 1
                continue
        end
        if contains -- (string lower -- $word) $known
            set units (math $units + 1)
        end
    end
    test $units -lt 2
end

complete -c dralvo-convert -f
complete -c dralvo-convert -n __dralvo_convert_wants_unit -a '(__dralvo_convert_units)'
complete -c dralvo-convert -n 'not __dralvo_convert_wants_unit' -F
)";
  for (const OptionSpec& option : OptionTable()) {
    // Fish's -l wants the name without its hyphens, so each name in the table must start with
    // "--".
    out << "complete -c dralvo-convert -l " << option.name.substr(2);
    // Fish's -s takes a single letter, so only an alias such as "-h" is written.
    if (option.alias.size() == 2) out << " -s " << option.alias.substr(1);
    // -x says that a value must follow and that file names are no candidates for it.
    if (option.value == OptionValue::Required) out << " -x";
    if (!option.choices.empty()) {
      std::string choices;
      std::istringstream words{std::string(option.choices)};
      for (std::string word; words >> word;) {
        if (!choices.empty()) choices += ' ';
        // Fish reads the -a text again as shell words when it completes, so ";" needs a backslash,
        // which Quoted then doubles: the script holds '\\;'.
        choices += word == ";" ? "\\;" : word;
      }
      out << " -a " << Quoted(choices, true);
    }
    out << " -d " << Quoted(Joined(option.helpPl), true) << "\n";
  }
}

int Usage() {
  // Wrong arguments give status 2, apart from the 1 for a file that cannot be read or written.
  std::cerr << "usage: dralvo-convert-documents names | man en|pl TEMPLATE OUT | bash|zsh|fish "
               "OUT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "names") {
    for (const OptionSpec& option : OptionTable()) {
      std::cout << option.name << "\n";
      if (!option.alias.empty()) std::cout << option.alias << "\n";
    }
    return 0;
  }
  // The document is built in memory first, and the output file is opened, and thereby emptied,
  // only once that has succeeded.
  std::ostringstream text;
  std::string path;
  if (args.size() == 4 && args[0] == "man" && (args[1] == "en" || args[1] == "pl")) {
    if (!Man(args[1] == "pl", args[2], text)) return 1;
    path = args[3];
  } else if (args.size() == 2 && (args[0] == "bash" || args[0] == "zsh" || args[0] == "fish")) {
    if (args[0] == "bash") Bash(text);
    if (args[0] == "zsh") Zsh(text);
    if (args[0] == "fish") Fish(text);
    path = args[1];
  } else {
    return Usage();
  }
  // Binary mode keeps each "\n" as a single byte on every platform; a carriage return would break
  // the shell scripts.
  std::ofstream out(path, std::ios::binary);
  out << text.str();
  // Closing flushes what is still buffered, so the check has to come after it: a full disk may
  // show only at this point.
  out.close();
  if (!out) {
    std::cerr << "dralvo-convert-documents: cannot write " << path << "\n";
    return 1;
  }
  return 0;
}
