// Reading numbers: the grammar, the separator, the value's rounding and the two overflow limits.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dralvo/errors.h"
#include "dralvo/ieee_double.h"
#include "dralvo/number_text.h"

namespace dralvo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class NumberReader : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
  void TearDown() override { SetDecimalSeparator("."); }
};

// The exact message, which the user sees with the text exactly as typed.
std::string ErrorOf(const std::string& text) {
  try {
    NumberFromText(text);
  } catch (const EConvertError& e) {
    return e.message();
  }
  return "(read)";
}

std::string Invalid(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

TEST_F(NumberReader, ReadsTheGrammar) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12,5", 12.5},
      {",", 0},
      {",5", 0.5},
      {"12,", 12},
      {" 7 ", 7},
      {"+5", 5},
      {"-,5", -0.5},
      {"1e3", 1000},
      {"1E", 1},
      {",E5", 0},
      {"1E-", 1},
      {"1E+2", 100},
      {"0,05", 0.05},
      {"007", 7},
      {"   1,5e-1  ", 0.15},
      {"1E0500", kInf},  // the exponent's digits stop at 500, all of them used
      {"1E1234", kInf},  // 1234 is reached on its last digit
      {"1E400", kInf},
      {"1E4932", kInf},
      {"-1E400", -kInf},
      {"1E-400", 0},
      {"0,1", 0.1},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"2,2250738585072011e-308", 0x0.fffffffffffffp-1022},  // subnormal
      {"4,9406564584124654e-324", 0x0.0000000000001p-1022},
      {"2,4703282292062327e-324", 0},  // just below half the least subnormal
      {"1,7976931348623157e308", DBL_MAX},
      {"1,7976931348623159e308", kInf},  // rounds above the largest double
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberFromText(c.text), c.value);
  }
}

TEST_F(NumberReader, MinusZeroKeepsItsSign) {
  for (const char* text : {"-0", "-,", "-0,000", "-0E12", "-1E-999"}) {
    SCOPED_TRACE(text);
    const double v = NumberFromText(text);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(std::signbit(v));
  }
  EXPECT_FALSE(std::signbit(NumberFromText("0")));
}

TEST_F(NumberReader, RejectsWithTheTextAsPassed) {
  for (const char* text : {"",       "+",   "-",      "E5",     "- 5",     "1.5", "1 000", "1,2,3",
                           "\t1",    "1\t", "2E4932", "1E5000", "1E50000", "+-1", "1e5 x", "1E 5",
                           "12,5,3", "abc", "1EE",    ",,",     "1e--2",   "  ",  "\xff"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf(text), Invalid(text));
  }
  // Untrimmed blanks stay in the message.
  EXPECT_EQ(ErrorOf("  1,5x "), "'  1,5x ' is not a valid floating point value");
  // A NUL byte does not cut the message short.
  const std::string with_nul(
      "1\0"
      "2",
      3);
  EXPECT_EQ(ErrorOf(with_nul), Invalid(with_nul));
}

TEST_F(NumberReader, OnlyTheCurrentSeparatorCounts) {
  SetDecimalSeparator(".");
  EXPECT_EQ(NumberFromText("1.5"), 1.5);
  EXPECT_EQ(NumberFromText("."), 0);
  EXPECT_EQ(ErrorOf("1,5"), Invalid("1,5"));
  SetDecimalSeparator(",");
  EXPECT_EQ(ErrorOf("1.5"), Invalid("1.5"));
}

TEST_F(NumberReader, SeparatorFallsBackToFullStop) {
  const struct {
    const char* set;
    char held;
  } cases[] = {{",", ','},  {".", '.'},        {"", '.'},
               {",,", '.'}, {"\xd9\xab", '.'}, {"\xc2\xa0", '.'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    SetDecimalSeparator(c.set);
    EXPECT_EQ(DecimalSeparator(), c.held);
  }
}

// The largest extended value reads (and overflows the double); 2^16384 - 2^16319, halfway to
// the next power of two, and anything above it is not a number at all.
TEST_F(NumberReader, ExtendedRangeLimitIsExact) {
  EXPECT_EQ(NumberFromText("1,18973149535723176502E4932"), kInf);
  EXPECT_EQ(NumberFromText("-1,1897314953572317650E4932"), -kInf);
  EXPECT_NE(ErrorOf("1,18973149535723176509E4932"), "(read)");
  EXPECT_NE(ErrorOf("11897314953572317651E4913"), "(read)");
  EXPECT_EQ(NumberFromText("0,000118973149535723176502E4936"), kInf);
}

// Where long double is the x87 type, strtold tells exactly which texts near the limit round to
// infinity in extended precision: those must be the invalid ones, whatever their length.
TEST_F(NumberReader, ExtendedLimitAgreesWithStrtold) {
  if (LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384) GTEST_SKIP() << "no x87 long double";
  SetDecimalSeparator(".");
  std::mt19937_64 random(7);
  const std::string prefix = "11897314953572317650";
  for (int i = 0; i < 2000; ++i) {
    std::string digits = prefix.substr(0, 14 + random() % 7);
    const std::size_t tail = random() % 4950;
    for (std::size_t k = 0; k < tail; ++k) digits += static_cast<char>('0' + random() % 10);
    const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "E4932";
    const bool overflows = std::isinf(std::strtold(text.c_str(), nullptr));
    SCOPED_TRACE(text.substr(0, 40));
    if (overflows) {
      EXPECT_EQ(ErrorOf(text), Invalid(text));
    } else {
      EXPECT_EQ(NumberFromText(text), kInf);
    }
  }
}

std::string AllDigits(long double value) {
  std::vector<char> buffer(6000);
  std::snprintf(buffer.data(), buffer.size(), "%.0Lf", value);
  return buffer.data();
}

std::string Sum(const std::string& a, const std::string& b) {  // decimal integers, a longer
  std::string sum = a;
  int carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const std::size_t ia = sum.size() - 1 - i;
    const int digit = (sum[ia] - '0') + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + carry;
    sum[ia] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  return sum;
}

// The limit itself, all 4933 digits: the largest extended value plus half its last unit.
TEST_F(NumberReader, ExtendedLimitDigitByDigit) {
  if (LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384) GTEST_SKIP() << "no x87 long double";
  const std::string limit = Sum(AllDigits(LDBL_MAX), AllDigits(std::ldexp(1.0L, 16319)));
  ASSERT_EQ(limit.size(), 4933u);
  std::string below = limit;
  --below.back();  // the limit is 2^16319 times an odd number: it ends in a nonzero digit
  EXPECT_EQ(ErrorOf(limit), Invalid(limit));
  EXPECT_EQ(ErrorOf(limit + ",0000"), Invalid(limit + ",0000"));
  EXPECT_EQ(NumberFromText(below), kInf);
  EXPECT_EQ(NumberFromText(below + "," + std::string(3000, '9')), kInf);
  EXPECT_EQ(NumberFromText("0," + below + "E4933"), kInf);
  EXPECT_EQ(ErrorOf("0," + limit + "E4933"), Invalid("0," + limit + "E4933"));
}

// Long digit strings round correctly: the reference is glibc's strtod on the same digits.
TEST_F(NumberReader, LongDigitStringsRoundLikeStrtod) {
  SetDecimalSeparator(".");
  std::mt19937_64 random(11);
  for (int i = 0; i < 3000; ++i) {
    std::string text = std::to_string(random() % 10);
    text += '.';
    const std::size_t length = 1 + random() % 1500;
    for (std::size_t k = 0; k < length; ++k) text += static_cast<char>('0' + random() % 10);
    text += 'e';
    text += std::to_string(static_cast<int>(random() % 700) - 350);
    SCOPED_TRACE(text.substr(0, 40));
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(BitCast<std::uint64_t>(NumberFromText(text)), BitCast<std::uint64_t>(expected));
  }
}

TEST_F(NumberReader, ExactMidpointsBetweenDoublesRoundToEven) {
  SetDecimalSeparator(".");
  // 1 + 2^-53 is halfway between 1 and the next double: ties to even gives 1; a nonzero digit
  // hundreds of places further tips it up.
  const std::string half = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(NumberFromText(half), 1.0);
  EXPECT_EQ(NumberFromText(half + std::string(900, '0') + "1"), 1.0 + DBL_EPSILON);
  EXPECT_EQ(NumberFromText(half + std::string(5000, '0')), 1.0);
}

TEST_F(NumberReader, MegabyteTextsAreAnswered) {
  const std::string digits(1 << 20, '7');
  EXPECT_EQ(ErrorOf(digits), Invalid(digits));  // about 10^1048576: beyond any range
  EXPECT_EQ(NumberFromText("0," + digits), 0.7777777777777778);
  std::string tiny = ",";
  tiny.append(1 << 20, '0').append("1");
  EXPECT_EQ(NumberFromText(tiny), 0);
  const std::string blanks(1 << 20, ' ');
  EXPECT_EQ(NumberFromText(blanks + "5" + blanks), 5);
  EXPECT_EQ(ErrorOf(digits + "x"), Invalid(digits + "x"));
}

}  // namespace
}  // namespace dralvo
