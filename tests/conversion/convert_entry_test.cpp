// One compute from entry text to outcome: the result lines with their raised digits, the order
// of the prompts, and the two errors.

#include "dralvo/convert_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "dralvo/errors.h"
#include "dralvo/number_text.h"

namespace dralvo {
namespace {

using Kind = ConversionOutcome::Kind;
constexpr auto kPressure = QuantityMode::Pressure;
constexpr auto kFlow = QuantityMode::Flow;

// The decimal separator is held between calls rather than passed to ConvertEntry, so it has to be
// set before each test and put back after it. A test that left its own separator behind would
// change how later ones read "1,5" and write their results.
class ConvertEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
  void TearDown() override { SetDecimalSeparator("."); }

  // Both lists showing a unit, as the window passes them.
  static ConversionOutcome Convert(const std::string& entry, QuantityMode mode, int from, int to) {
    // Only a negative index gets the empty text. An index past the end, such as flow row 6, still
    // arrives with text, so its refusal has to come from the index and not from a blank list.
    return ConvertEntry(entry, mode, from, from >= 0 ? "shown" : "", to, to >= 0 ? "shown" : "");
  }
};

TEST_F(ConvertEntryTest, ResultLinesWithTheirRaisedDigits) {
  const struct {
    const char* entry;
    QuantityMode mode;
    // Rows of UnitsOf(mode), so reordering a catalogue list breaks these cases. Pressure rows run
    // from 0 to 13 and flow rows from 0 to 5.
    int from, to;
    // The entry is repeated as typed, blanks and trailing zeros included, while the result is
    // written afresh: "1,50" stays "1,50" on the left and becomes "1,5" on the right.
    const char* line;
    // Zero-based positions in the line of the digit to raise, one for each unit, with 0 for none.
    // In "2 [bar] = 2040 [g/cm2]" the 2 of cm2 is at 20. The 2 in mmH2O is not an exponent, so it
    // gives 0. Position 0 is free for this use because the entry comes first.
    int input, output;
    const char* value;
  } cases[] = {
      {"1", kPressure, 0, 1, "1 [atm] = 1,01325 [bar]", 0, 0, "1,01325"},
      {"2", kPressure, 1, 7, "2 [bar] = 2040 [g/cm2]", 0, 20, "2040"},
      {"7", kPressure, 9, 8, "7 [kg/cm2] = 70000,0000000003 [kg/m2]", 8, 35, "70000,0000000003"},
      {"7", kPressure, 8, 8, "7 [kg/m2] = 7,00000000000003 [kg/m2]", 7, 34, "7,00000000000003"},
      {"1,50", kPressure, 1, 1, "1,50 [bar] = 1,5 [bar]", 0, 0, "1,5"},
      {"1", kPressure, 12, 12, "1 [mmH2O] = 0,99932188874 [mmH2O]", 0, 0, "0,99932188874"},
      {"1", kFlow, 3, 0, "1 [m3/min] = 16,6666666666667 [l/s]", 4, 0, "16,6666666666667"},
      {"100", kFlow, 1, 4, "100 [l/min] = 6 [m3/h]", 0, 18, "6"},
      {"3", kFlow, 4, 3, "3 [m3/h] = 0,05 [m3/min]", 4, 18, "0,05"},
      {"1", kFlow, 0, 5, "1 [l/s] = 2,2392 [SCFM]", 0, 0, "2,2392"},
      {",", kPressure, 0, 1, ", [atm] = 0 [bar]", 0, 0, "0"},
      {"9", kPressure, 11, 11, "9 [psi] = 9,00000000000001 [psi]", 0, 0, "9,00000000000001"},
      {"2", kPressure, 10, 10, "2 [mmHg] = 2 [mmHg]", 0, 0, "2"},
      {" -1e2 ", kPressure, 7, 9, " -1e2  [g/cm2] = -0,0999721777622971 [kg/cm2]", 12, 43,
       "-0,0999721777622971"},
      {"1E-320", kPressure, 3, 1, "1E-320 [Pa] = 0 [bar]", 0, 0, "0"},  // underflow is no error
      {"-0", kPressure, 1, 3, "-0 [bar] = 0 [Pa]", 0, 0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ConversionOutcome out = Convert(c.entry, c.mode, c.from, c.to);
    EXPECT_EQ(out.kind, Kind::Result);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(out.inputEmphasis, c.input);
    EXPECT_EQ(out.outputEmphasis, c.output);
    EXPECT_EQ(out.valueText, c.value);
  }
}

// A unit converted to itself goes through the base unit and back; only the pairs that are not
// reciprocal show it at 15 digits.
TEST_F(ConvertEntryTest, EveryUnitIntoItself) {
  for (const auto mode : {kPressure, kFlow}) {
    const auto units = UnitsOf(mode);
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
      SCOPED_TRACE(std::string(units[static_cast<std::size_t>(i)].label));
      // An error in the last places can vanish at 15 digits. Row 10 turns 1 into
      // 0,999999999999998, but 2 into about 1,999999999999996, which rounds to the plain "2"
      // expected in the table above.
      std::string expected = "1";
      if (mode == kPressure && i == 12) expected = "0,99932188874";
      if (mode == kPressure && i == 13) expected = "1,00062";
      if (mode == kPressure && i == 10) expected = "0,999999999999998";
      EXPECT_EQ(Convert("1", mode, i, i).valueText, expected);
    }
  }
}

// The entry is checked first, then the source, then the target, and only the first gap is
// reported. A unit counts as chosen when its index is in the list and its text is not empty;
// either one alone still prompts.
TEST_F(ConvertEntryTest, PromptsInTheirOrder) {
  const std::string kValue = "Wprowadź wartość";
  const std::string kSource = "Wybierz jednostkę początkową";
  const std::string kTarget = "Wybierz jednostkę końcową";
  const struct {
    const char* entry;
    int from;
    const char* fromText;
    int to;
    const char* toText;
    // A reference to one of the three strings above, which outlive the table.
    const std::string& prompt;
  } cases[] = {
      {"", -1, "", -1, "", kValue},
      {"", 0, "atm [atm]", 1, "bar [bar]", kValue},
      {"5", -1, "", -1, "", kSource},
      {"5", 0, "", 1, "bar [bar]", kSource},
      {"5", -1, "atm [atm]", 1, "x", kSource},
      {"5", 0, "atm [atm]", -1, "", kTarget},
      {"5", 0, "atm [atm]", 1, "", kTarget},
      {"5", 14, "?", 1, "bar [bar]", kSource},
      {"5", 0, "atm [atm]", 14, "?", kTarget},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.from) + " " + std::to_string(c.to));
    const ConversionOutcome out =
        ConvertEntry(c.entry, kPressure, c.from, c.fromText, c.to, c.toText);
    EXPECT_EQ(out.kind, Kind::Prompt);
    EXPECT_EQ(out.line, c.prompt);
    EXPECT_EQ(out.inputEmphasis, 0);
    EXPECT_EQ(out.outputEmphasis, 0);
    EXPECT_EQ(out.valueText, "");
  }
  // An index the flow list does not have is no unit (the pressure list has it).
  EXPECT_EQ(Convert("5", kFlow, 6, 0).line, kSource);
}

// Names the exception type as well as its message, so a case fails if the right text comes from
// the wrong class. A prompt also returns "(no error)", since it is an outcome and not an
// exception.
std::string FailureOf(const std::string& entry, QuantityMode mode, int from, int to) {
  try {
    ConvertEntry(entry, mode, from, from >= 0 ? "x" : "", to, to >= 0 ? "x" : "");
  } catch (const EConvertError& e) {
    return std::string("EConvertError: ") + e.what();
  } catch (const EOverflow& e) {
    return std::string("EOverflow: ") + e.what();
  }
  return "(no error)";
}

// With both units missing, "1.5" and "1E400" still raise their errors instead of asking for a
// source unit. The overflow can also come later: 1,78E308 atm fits a double, but times 1,01325 it
// is about 1,8036E308, above the limit of about 1,7977E308.
TEST_F(ConvertEntryTest, ErrorsComeBeforeMissingUnits) {
  const std::string kOverflow = "EOverflow: Floating point overflow";
  const struct {
    const char* entry;
    QuantityMode mode;
    int from, to;
    std::string failure;
  } cases[] = {
      {"1.5", kPressure, -1, -1, "EConvertError: '1.5' is not a valid floating point value"},
      {" 12,5,3", kPressure, 0, 1, "EConvertError: ' 12,5,3' is not a valid floating point value"},
      {"2E4932", kFlow, 0, 1, "EConvertError: '2E4932' is not a valid floating point value"},
      {"1E400", kPressure, -1, -1, kOverflow},  // the value read is beyond the double range
      {"-1E4932", kPressure, 1, 1, kOverflow},
      {"1,78E308", kPressure, 0, 1, kOverflow},  // the base value overflows
      {"1E308", kPressure, 1, 3, kOverflow},     // the converted value overflows
      {"1E308", kFlow, 3, 0, kOverflow},
      {"1,7E308", kPressure, 1, 1, "(no error)"},  // factor one: unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(FailureOf(c.entry, c.mode, c.from, c.to), c.failure);
  }
  // Both are the calculator's own exceptions, caught by the one error report.
  EXPECT_THROW(Convert("x", kPressure, 0, 1), Exception);
  EXPECT_THROW(Convert("1E400", kPressure, 0, 1), Exception);
}

TEST_F(ConvertEntryTest, FullStopLocaleWritesFullStops) {
  // Replaces the comma from SetUp for both reading and writing; "1.5" is an invalid number under
  // the comma.
  SetDecimalSeparator(".");
  EXPECT_EQ(Convert("1.5", kPressure, 6, 1).line, "1.5 [MPa] = 15 [bar]");
  EXPECT_EQ(Convert("1", kFlow, 3, 0).valueText, "16.6666666666667");
}

TEST_F(ConvertEntryTest, MegabyteEntryIsAnswered) {
  const std::string entry = "0," + std::string(1 << 20, '3');
  const ConversionOutcome out = Convert(entry, kPressure, 7, 7);
  EXPECT_EQ(out.valueText, "0,333333333333333");
  // The whole entry is repeated in the line, and in " [g/cm2]" after it the 2 is at offset 6,
  // which is 11 - 5. The six-character entry " -1e2 " above gives 12 in the same way.
  EXPECT_EQ(out.inputEmphasis, static_cast<int>(entry.size()) + 11 - 5);
}

}  // namespace
}  // namespace dralvo
