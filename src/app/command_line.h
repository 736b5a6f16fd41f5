#pragma once
// The two command-line options a Linux user expects: --help and --version print a text and
// end the program before any window or display is needed. Every other argument is left to Qt
// and otherwise ignored: the window opens as usual.

#include <cstdio>
#include <optional>
#include <string_view>

namespace dralvo::app {

// The texts the two options print (UTF-8, each ending in a newline).
//   VersionText() -> "Dralvo Calc 2.0.9.2\n"
std::string_view VersionText();
std::string_view HelpText();  // Polish: name, what the program is, the two options

// Looks through argv[1] to argv[argc - 1] for --help or --version (the first one found wins)
// and writes its text to out. Gives the code the program exits with, 0, or 1 when the text
// could not be written; gives nothing when no such option is there and the window is to
// open. Needs no QCoreApplication.
//   {"dralvo-calc", "--version"}  -> prints VersionText(), gives 0
//   {"dralvo-calc", "-x"}         -> prints nothing, gives nothing
// Without out, the text goes to CommandLineOutput().
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out = nullptr);

// Where the options' texts go: standard output. A Windows program with a window has no console
// of its own; started from a console with its output not redirected, it writes to that
// console (in UTF-8), so `dralvo-calc.exe --version` prints there too.
std::FILE* CommandLineOutput();

}  // namespace dralvo::app
