// Writing numbers: 15 significant digits reached in two roundings, and the plain and scientific
// layouts with the current separator.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "dralvo/ieee_double.h"
#include "dralvo/number_text.h"

namespace dralvo {
namespace {

class NumberWriter : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
  void TearDown() override { SetDecimalSeparator("."); }
};

TEST_F(NumberWriter, WritesFifteenDigitsInBothLayouts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1, "1"},
      {0.5, "0,5"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {16.666666666666668, "16,6666666666667"},
      {0.1, "0,1"},
      {0.15, "0,15"},
      {-2.5, "-2,5"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.0001, "0,0001"},
      {0.00012, "0,00012"},
      {0.00001, "1E-5"},
      {-0.00001, "-1E-5"},
      {0.000012345, "1,2345E-5"},
      {12.5, "12,5"},
      {1000, "1000"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},  // the thresholds apply after rounding
      {0.000099999999999999995, "0,0001"},
      {1234567890123456, "1,23456789012346E15"},
      {1e100, "1E100"},
      {1e-100, "1E-100"},
      {DBL_MAX, "1,79769313486232E308"},
      {-DBL_MAX, "-1,79769313486232E308"},
      {0x0.0000000000001p-1022, "4,94065645841247E-324"},  // least subnormal
      {DBL_MIN, "2,2250738585072E-308"},
      {70000.0000000003, "70000,0000000003"},
      {100000000000000.5, "100000000000001"},  // an exact tie at the 16th digit rounds up
      // …4999 beyond the 15th digit: 18 digits give …500, and the 16th digit then rounds up.
      {86.84924747100915, "86,8492474710092"},
      {210.7999999999995, "210,8"},
      {1.2345678901234549, "1,23456789012345"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberToText(c.value), c.text);
  }
}

TEST_F(NumberWriter, UsesTheCurrentSeparator) {
  SetDecimalSeparator(".");
  EXPECT_EQ(NumberToText(12.5), "12.5");
  EXPECT_EQ(NumberToText(0.000012345), "1.2345E-5");
  EXPECT_EQ(NumberToText(0.05), "0.05");
}

TEST_F(NumberWriter, NonFiniteValuesAreNamed) {
  EXPECT_EQ(NumberToText(HUGE_VAL), "INF");
  EXPECT_EQ(NumberToText(-HUGE_VAL), "-INF");
  EXPECT_EQ(NumberToText(std::nan("")), "NAN");
}

// The digits, checked against glibc's exact printf over doubles of every magnitude: its 18
// digits rounded once more on the 16th digit must be the number we write.
TEST_F(NumberWriter, AgreesWithExactDigitsAtEveryMagnitude) {
  SetDecimalSeparator(".");
  std::mt19937_64 random(3);
  for (int i = 0; i < 200000; ++i) {
    const double x = BitCast<double>(random() & ~(std::uint64_t{1} << 63));
    if (!std::isfinite(x) || x == 0) continue;
    char digits18[40];
    std::snprintf(digits18, sizeof digits18, "%.17e", x);  // d.ddddddddddddddddde±x
    std::string kept = std::string(1, digits18[0]) + std::string(digits18 + 2, 14);
    long long exponent = std::strtoll(digits18 + 20, nullptr, 10);
    long long mantissa = std::stoll(kept);
    if (digits18[16] >= '5') ++mantissa;  // may become 10^15: still the same value below
    const std::string expected = std::to_string(mantissa) + "e" + std::to_string(exponent - 14);
    const std::string written = NumberToText(x);
    SCOPED_TRACE(digits18);
    ASSERT_EQ(std::strtod(written.c_str(), nullptr), std::strtod(expected.c_str(), nullptr))
        << written;
    ASSERT_LE(written.size(), 21u);  // sign, 15 digits, separator, E-308 at most
  }
}

}  // namespace
}  // namespace dralvo
