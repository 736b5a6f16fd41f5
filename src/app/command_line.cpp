/*
 * Answers a text-only option from string literals and turns the result of the write into an exit
 * code; an empty optional tells the caller to go on with the start.
 */
#include "app/command_line.h"

#include <cstring>

#include "dralvo/version.h"

namespace dralvo::app {

// DRALVO_VERSION must be a string literal, joined to its neighbours at compile time, so the
// returned view stays valid for the whole run.
std::string_view VersionText() {
  return "Dralvo Calc " DRALVO_VERSION "\n";
}

std::string_view HelpText() {
  return "Dralvo Calc " DRALVO_VERSION
         " – kalkulator jednostek ciśnienia i wydajności\n"
         "sprężonego powietrza.\n"
         "\n"
         "Użycie: dralvo-calc [OPCJA]\n"
         "\n"
         "Bez opcji program otwiera okno kalkulatora.\n"
         "\n"
         "Opcje:\n"
         "  --help     wyświetla ten opis i kończy działanie\n"
         "  --version  wyświetla nazwę i wersję programu i kończy działanie\n";
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view text;
    if (std::strcmp(argv[i], "--help") == 0) {
      text = HelpText();
    } else if (std::strcmp(argv[i], "--version") == 0) {
      text = VersionText();
    } else {
      continue;
    }
    // Looked up only after an option matched, since on Windows CommandLineOutput() can attach a
    // console, which an ordinary start must not do.
    if (out == nullptr) out = CommandLineOutput();
    // A full disk or a closed pipe shows only at the flush: both count as a failure.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return written && std::fflush(out) == 0 ? 0 : 1;
  }
  return std::nullopt;
}

}  // namespace dralvo::app
