#pragma once
// The calculator's behaviour as one function of plain values. A face reads its controls into a
// Form, hands it with a command to Apply, and draws the Reaction: it writes back what changed,
// refills the lists where the mode changed, shows the line, reports the error, copies the value.
// The faces keep no state besides their controls; the core keeps none at all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/keys.h"
#include "dralvo/convert_entry.h"

namespace dralvo::calculator {

// What the main window's controls hold at one moment.
struct Form {
  std::string entry;       // the entry field's text
  int mode = 0;            // the quantity selector's item: 0 pressure, 1 flow
  int sourceRow = -1;      // the source list's row; -1 while it shows no row (its prompt)
  std::string sourceText;  // what the source list shows
  int targetRow = -1;
  std::string targetText;
  friend bool operator==(const Form&, const Form&) = default;
};

// What the lists show when no row is chosen.
inline constexpr std::string_view kSourcePrompt = "przelicz z";
inline constexpr std::string_view kTargetPrompt = "przelicz na";

// Whether a selector item is a quantity: 0 (pressure) and 1 (flow); any other has no units.
bool IsQuantityMode(int mode);

// The rows both unit lists hold in a mode, in catalogue order; none for an unknown mode.
std::vector<std::string_view> ListRows(int mode);

// What a unit list's row means beyond its label: the conditions a flow unit's volume is taken
// at. Litres and cubic metres are normal volumes, at 0 °C and 1 atm; SCFM is a standard volume,
// at 60 °F and 1 atm. Empty for pressure units, an unknown mode and no row (-1).
//   (1, 0) -> "warunki normalne: 0 °C, 1 atm (101,325 kPa)"
//   (1, 5) -> "warunki standardowe: 60 °F (15,6 °C), 1 atm (14,696 psi)"   (0, 1) -> ""
std::string_view UnitNote(int mode, int row);

// A preset's quantity mode and its rows in the source and target unit lists.
struct Preset {
  int mode;
  int sourceRow;
  int targetRow;
};

// Preset number 0 … 9 (F1 … F10).  PresetOf(2) -> {0, 5, 1} (kilopascal to bar)
Preset PresetOf(int number);

// The form after its selector moved to `mode`: a change refills both lists (no row, prompts);
// the same mode keeps everything.
Form WithMode(Form form, int mode);

// The form after a list chose a row: the row and its label (a row already chosen stays).
Form WithSourceRow(Form form, int row);
Form WithTargetRow(Form form, int row);

// The form a face starts with when it kept the mode and both rows of an earlier run: the entry
// empty, the mode and rows restored where they are a quantity's and its rows. An unknown mode
// gives the start form (pressure, no rows); a row the mode's lists do not hold stays unchosen.
//   (1, 1, 4) -> {"", 1, 1, "l/min [l/min]", 4, "m3/godz [m3/godz]"}
//   (7, 0, 1) -> {"", 0, -1, "przelicz z", -1, "przelicz na"}
Form RestoredForm(int mode, int sourceRow, int targetRow);

// The compute of a form: ConvertEntry on its entry, mode and both lists. An unknown quantity
// has no units: the entry is still read first, then the source unit is missing. Throws the
// engine's errors (a text that is no number, a value beyond the double range).
ConversionOutcome ConvertForm(const Form& form);

struct Reaction {
  Form form;              // the controls after the command
  bool refilled = false;  // the mode changed: both lists were refilled before rows were chosen
  // A compute's line, prompt or result. A result has emptied the entry and puts its valueText
  // on the clipboard.
  std::optional<ConversionOutcome> outcome;
  // A failed compute: the error box's text (with its full stop). The form keeps what the
  // command changed before the compute (a preset's mode and rows).
  std::optional<std::string> error;
  // A result raised a digit: the focus moves to the entry field, as after every raised digit.
  bool focusEntry = false;
};

// One command on a form, with the decimal separator in force.
//   Form{"12,5", 1, 1, "l/min [l/min]", 4, "m3/godz [m3/godz]"} + {Compute}
//     -> entry "", outcome "12,5 [l/min] = 0,75 [m3/h]", valueText "0,75", focusEntry
Reaction Apply(const Form& form, Command command, char separator);

}  // namespace dralvo::calculator
