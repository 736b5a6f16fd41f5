#pragma once
// One value converted between a pair of units for a face that writes text (the command line):
// the value text the window puts on the clipboard or its whole result line with the power
// digits raised as characters, else the text its error box shows.

#include <string>
#include <string_view>

#include "calculator/unit_names.h"
#include "dralvo/convert_entry.h"

namespace dralvo::calculator {

// Whether a value is blank: empty or spaces only. A blank line of many values stays blank.
bool IsBlankValue(std::string_view value);

// The result line with the digits at its emphasis positions raised as Unicode superscripts:
//   "7 [kg/cm2] = 70000,0000000003 [kg/m2]" (8, 35) -> "7 [kg/cm²] = 70000,0000000003 [kg/m²]"
std::string LineWithRaisedDigits(const ConversionOutcome& outcome);

// What converting one value gives: the text to write, or the problem to report.
struct ConvertedValue {
  bool converted = false;
  std::string text;     // the value text, or the result line when asked for
  std::string problem;  // the error box's text as a terminal shows it (see ShownErrorText)
};

// Converts `value` as the window's compute would with its lists on `pair` and the separator in
// force (the engine's). A value longer than the entry takes (kLongestEntry) is refused with
// the entry's limit; an empty value gets the window's prompt as its problem.
//   ("7,5", bar -> psi) -> "108,778312361214"   ("1,2,3", ...) -> problem
//   "'1,2,3' is not a valid floating point value."
ConvertedValue ConvertValue(std::string_view value, UnitPair pair, bool wholeLine);

}  // namespace dralvo::calculator
