/*
 * Turns one value and a unit pair into either text to write or a problem to report. ConvertValue
 * checks the length, takes both labels from the mode's units and runs ConvertEntry; a prompt or an
 * engine error becomes the problem, and converted tells the caller which field to read. For a
 * whole line, LineWithRaisedDigits then replaces the emphasised digits.
 */
#include "calculator/converted_value.h"

#include <cstddef>

#include "calculator/entry.h"
#include "calculator/error_box.h"
#include "calculator/utf8.h"
#include "dralvo/unit_catalogue.h"

namespace dralvo::calculator {
namespace {

// ⁰ ¹ ² ³ ⁴ … ⁹: the Latin-1 three and the rest from the superscripts block.
constexpr std::string_view kRaised[10] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                          "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};

}  // namespace

bool IsBlankValue(std::string_view value) {
  return value.find_first_not_of(' ') == std::string_view::npos;
}

std::string LineWithRaisedDigits(const ConversionOutcome& outcome) {
  const std::string_view line = outcome.line;
  std::string out;
  // At most two digits are raised, and a superscript takes two or three bytes instead of one: 2 *
  // 2 = 4 more.
  out.reserve(line.size() + 4);
  int index = 0;
  for (std::size_t at = 0; at < line.size(); ++index) {
    const Utf8Character c = CharacterAt(line, at);
    at += c.bytes.size();
    // Emphasis positions count characters, not bytes, and 0 means none, so the first character
    // stays plain.
    const bool raised =
        index > 0 && (index == outcome.inputEmphasis || index == outcome.outputEmphasis);
    if (raised && c.codePoint >= U'0' && c.codePoint <= U'9') {
      out += kRaised[c.codePoint - U'0'];
    } else {
      out += c.bytes;
    }
  }
  return out;
}

ConvertedValue ConvertValue(std::string_view value, UnitPair pair, bool wholeLine) {
  ConvertedValue result;
  if (!EntryFits(Utf16Length(value))) {
    result.problem = "wartość ma ponad 10\u00A0000 znaków: tyle najwyżej mieści pole kalkulatora";
    return result;
  }
  const auto mode = static_cast<QuantityMode>(pair.mode);
  const auto units = UnitsOf(mode);
  try {
    // Both rows must be rows of this mode: they index units here, before ConvertEntry can judge
    // them.
    ConversionOutcome outcome = ConvertEntry(
        value, mode, pair.sourceRow, units[static_cast<std::size_t>(pair.sourceRow)].label,
        pair.targetRow, units[static_cast<std::size_t>(pair.targetRow)].label);
    if (outcome.kind == ConversionOutcome::Kind::Prompt) {
      result.problem = ShownErrorText(ErrorBoxText(outcome.line));
      return result;
    }
    result.converted = true;
    result.text = wholeLine ? LineWithRaisedDigits(outcome) : std::move(outcome.valueText);
  } catch (...) {
    result.problem = ShownErrorText(ErrorBoxText(CurrentErrorMessage()));
  }
  return result;
}

}  // namespace dralvo::calculator
