#include "calculator/form.h"

#include <array>
#include <cstddef>

#include "calculator/entry.h"
#include "calculator/error_box.h"
#include "dralvo/conversion.h"

namespace dralvo::calculator {
namespace {

// F3/F4 use kilopascal (row 5) and F5/F6 gram per cm² (row 7).
constexpr std::array<Preset, 10> kPresets{{
    {0, 0, 1},  // F1  atm -> bar
    {0, 1, 0},  // F2  bar -> atm
    {0, 5, 1},  // F3  kPa -> bar
    {0, 1, 5},  // F4  bar -> kPa
    {0, 7, 1},  // F5  g/cm2 -> bar
    {0, 1, 7},  // F6  bar -> g/cm2
    {1, 0, 1},  // F7  l/s -> l/min
    {1, 1, 0},  // F8  l/min -> l/s
    {1, 1, 4},  // F9  l/min -> m3/h
    {1, 4, 1},  // F10 m3/h -> l/min
}};

// The row and its label, or the form unchanged for a row the lists do not hold.
void ChooseRow(const Form& form, int row, int& chosen, std::string& text) {
  const std::vector<std::string_view> rows = ListRows(form.mode);
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || row == chosen) return;
  chosen = row;
  text = std::string(rows[static_cast<std::size_t>(row)]);
}

void Compute(Reaction& reaction) {
  Form& form = reaction.form;
  try {
    ConversionOutcome outcome = ConvertForm(form);
    if (outcome.kind == ConversionOutcome::Kind::Result) {
      form.entry.clear();
      reaction.focusEntry = outcome.inputEmphasis > 0 || outcome.outputEmphasis > 0;
    }
    reaction.outcome = std::move(outcome);
  } catch (...) {
    reaction.error = ErrorBoxText(CurrentErrorMessage());
  }
}

}  // namespace

bool IsQuantityMode(int mode) {
  return mode == 0 || mode == 1;
}

std::vector<std::string_view> ListRows(int mode) {
  std::vector<std::string_view> rows;
  if (!IsQuantityMode(mode)) return rows;
  for (const UnitEntry& unit : UnitsOf(static_cast<QuantityMode>(mode))) rows.push_back(unit.label);
  return rows;
}

std::string_view UnitNote(int mode, int row) {
  // The flow factors hold 1 l/s = 2.2392 SCFM, where the plain volume ratio is
  // 60 / 28.316846592 = 2.11888 ft3/min. The 1.05678 between them is the gas's expansion from
  // 273.15 K to 288.66 K (15.5 °C) at equal pressure: litres at 0 °C against cubic feet at
  // 60 °F (15.56 °C), within 0.02 %.
  if (mode != static_cast<int>(QuantityMode::Flow) || row < 0) return {};
  const std::vector<std::string_view> rows = ListRows(mode);
  if (static_cast<std::size_t>(row) >= rows.size()) return {};
  if (rows[static_cast<std::size_t>(row)].ends_with("[SCFM]")) {
    return "warunki standardowe: 60 °F (15,6 °C), 1 atm (14,696 psi)";
  }
  return "warunki normalne: 0 °C, 1 atm (101,325 kPa)";
}

ConversionOutcome ConvertForm(const Form& form) {
  const bool known = IsQuantityMode(form.mode);
  return ConvertEntry(
      form.entry, known ? static_cast<QuantityMode>(form.mode) : QuantityMode::Pressure,
      known ? form.sourceRow : -1, form.sourceText, form.targetRow, form.targetText);
}

Preset PresetOf(int number) {
  return kPresets.at(static_cast<std::size_t>(number));
}

Form WithMode(Form form, int mode) {
  if (form.mode == mode) return form;
  form.mode = mode;
  form.sourceRow = -1;
  form.targetRow = -1;
  form.sourceText = kSourcePrompt;
  form.targetText = kTargetPrompt;
  return form;
}

Form WithSourceRow(Form form, int row) {
  ChooseRow(form, row, form.sourceRow, form.sourceText);
  return form;
}

Form WithTargetRow(Form form, int row) {
  ChooseRow(form, row, form.targetRow, form.targetText);
  return form;
}

Form RestoredForm(int mode, int sourceRow, int targetRow) {
  const Form start{"", 0, -1, std::string(kSourcePrompt), -1, std::string(kTargetPrompt)};
  if (!IsQuantityMode(mode)) return start;
  return WithTargetRow(WithSourceRow(WithMode(start, mode), sourceRow), targetRow);
}

Reaction Apply(const Form& form, Command command, char separator) {
  Reaction reaction;
  reaction.form = form;
  switch (command.action) {
    case Action::Nothing:
      break;
    case Action::Digit:
    case Action::Decimal:
    case Action::RemoveLast:
    case Action::Clear:
      reaction.form.entry = EntryAfter(form.entry, command, separator);
      break;
    case Action::Compute:
      Compute(reaction);
      break;
    case Action::Preset: {
      if (command.value < 0 || command.value >= static_cast<int>(kPresets.size())) break;
      // The mode first (a change refills both lists), then both rows, then the compute.
      const Preset preset = PresetOf(command.value);
      reaction.form = WithMode(reaction.form, preset.mode);
      reaction.refilled = reaction.form.mode != form.mode;
      reaction.form =
          WithTargetRow(WithSourceRow(reaction.form, preset.sourceRow), preset.targetRow);
      Compute(reaction);
      break;
    }
    case Action::Mode:
      if (!IsQuantityMode(command.value)) break;
      reaction.form = WithMode(reaction.form, command.value);
      reaction.refilled = reaction.form.mode != form.mode;
      break;
  }
  return reaction;
}

}  // namespace dralvo::calculator
