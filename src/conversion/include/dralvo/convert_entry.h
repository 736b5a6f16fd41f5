#pragma once
// One compute: from the entry text, the mode and the two chosen units to a prompt or a result.

#include <string>
#include <string_view>

#include "dralvo/unit_catalogue.h"

namespace dralvo {

struct ConversionOutcome {
  enum class Kind { Prompt, Result };
  Kind kind = Kind::Prompt;
  std::string line;  // the prompt text, or the result line (UTF-8)
  // Result: character index in line of the source unit's power digit; 0 = none.
  int inputEmphasis = 0;
  int outputEmphasis = 0;  // Result: the same for the target unit; 0 = none
  // Result: the converted value as NumberToText writes it (for the clipboard).
  std::string valueText;
};

// Positions in line count characters (Unicode code points), not bytes.
// sourceIndex/targetIndex are the lists' item indices (-1: none selected; an index the mode's
// list does not have counts as none too); sourceText/targetText are what the lists show (only
// whether they are empty matters).
// Throws EConvertError for an unreadable entry text and EOverflow for a value beyond the double
// range. The entry is read before the units are checked, so both errors come before a prompt
// for a missing unit.
//   ("1", Pressure, 0, "atm [atm]", 1, "bar [bar]") -> Result "1 [atm] = 1,01325 [bar]"
//   ("", ...) -> Prompt "Wprowadź wartość"
ConversionOutcome ConvertEntry(std::string_view entryText, QuantityMode mode, int sourceIndex,
                               std::string_view sourceText, int targetIndex,
                               std::string_view targetText);

}  // namespace dralvo
