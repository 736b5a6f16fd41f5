// One value converted for a text face: the window's value text and result line (power digits
// raised as characters), and the error box's text as a terminal shows it, by table.

#include "calculator/converted_value.h"

#include <gtest/gtest.h>

#include <string>

#include "calculator/error_box.h"
#include "dralvo/number_text.h"

namespace dralvo::calculator {
namespace {

// The decimal separator is a setting shared by the whole test program, so the comma set before
// each test goes back to the full stop afterwards. Without that, tests that run later and expect
// '.' would read numbers differently.
class ConvertedValueTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
  void TearDown() override { SetDecimalSeparator("."); }
};

TEST_F(ConvertedValueTest, ValueTextLineOrProblem) {
  // A pair is the quantity, then the source and target rows: {0, 1, 11} is pressure from bar to
  // psi, so "7,5" gives 108,778312361214.
  const struct {
    const char* value;
    UnitPair pair;
    bool line;
    bool converted;
    std::string text;  // the text written, or the problem
  } cases[] = {
      {"7,5", {0, 1, 11}, false, true, "108,778312361214"},
      {"1", {0, 0, 1}, true, true, "1 [atm] = 1,01325 [bar]"},
      {"7", {0, 9, 8}, true, true, "7 [kg/cm²] = 70000,0000000003 [kg/m²]"},
      {"2", {0, 1, 7}, true, true, "2 [bar] = 2040 [g/cm²]"},
      {"3", {1, 4, 3}, true, true, "3 [m³/h] = 0,05 [m³/min]"},
      {"1", {0, 12, 12}, true, true, "1 [mmH2O] = 0,99932188874 [mmH2O]"},  // H2O is no power
      {" 7 ", {0, 1, 1}, false, true, "7"},
      {"", {0, 1, 11}, false, false, "Wprowadź wartość."},
      {"1,2,3", {0, 1, 11}, false, false, "'1,2,3' is not a valid floating point value."},
      {"1.5", {0, 1, 11}, false, false, "'1.5' is not a valid floating point value."},
      {"1E400", {0, 1, 11}, false, false, "Floating point overflow."},
      {"7\t", {0, 1, 11}, false, false, "'7␉' is not a valid floating point value."},
      {"7\xff", {0, 1, 11}, false, false, "'7\uFFFD' is not a valid floating point value."},
      {"1\n2", {0, 1, 11}, false, false, "'1↵2' is not a valid floating point value."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const ConvertedValue result = ConvertValue(c.value, c.pair, c.line);
    EXPECT_EQ(result.converted, c.converted);
    // The expected outcome picks the field to compare, so a row that converts when it should fail
    // is reported for its missing problem text too.
    EXPECT_EQ(c.converted ? result.text : result.problem, c.text);
  }
}

TEST_F(ConvertedValueTest, NulBytesAndLengthsReachTheMessageWhole) {
  // The length is given because a NUL would end a plain C string after "1". The literal is split
  // because "\02" would be read as one octal escape.
  const std::string nul(
      "1\0"
      "2",
      3);
  EXPECT_EQ(ConvertValue(nul, {0, 1, 11}, false).problem,
            "'1␀2' is not a valid floating point value.");

  // The limit is inclusive: 10000 characters convert, and one more zero is refused although the
  // number is still 0.
  const std::string longest(10000, '0');
  EXPECT_TRUE(ConvertValue(longest, {0, 1, 1}, false).converted);
  const ConvertedValue tooLong = ConvertValue(longest + "0", {0, 1, 1}, false);
  EXPECT_FALSE(tooLong.converted);
  EXPECT_EQ(tooLong.problem,
            "wartość ma ponad 10\u00A0000 znaków: tyle najwyżej mieści pole kalkulatora");

  // A long wrong value is cut as the box cuts it.
  const ConvertedValue cut = ConvertValue(std::string(500, 'x'), {0, 1, 1}, false);
  // Of 500 characters 400 stay, and the ellipsis falls inside the closing quote, so the rest of
  // the message survives.
  EXPECT_EQ(cut.problem, "'" + std::string(400, 'x') + "…' is not a valid floating point value.");
}

// Only spaces, or nothing at all, count as blank; a tab does not.
TEST(ConvertedValue, BlankValues) {
  for (const char* blank : {"", " ", "    "}) EXPECT_TRUE(IsBlankValue(blank)) << blank;
  for (const char* value : {"0", " 1 ", "\t", ","}) EXPECT_FALSE(IsBlankValue(value)) << value;
}

// A valid two-byte C1 control becomes one replacement mark, while a cut-off sequence gets one for
// each stray byte, so "\xe2\x82" gives two.
TEST(ConvertedValue, PrintableText) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"zażółć 1,5 m³", "zażółć 1,5 m³"},
      {std::string("\0", 1), "␀"},
      {"\x1b[31m", "␛[31m"},
      {"\x7f", "\u2421"},
      {"\xc2\x85", "\uFFFD"},  // NEL, a C1 control
      {"\xe2\x82", "\uFFFD\uFFFD"},
      {"a\rb", "a␍b"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace dralvo::calculator
