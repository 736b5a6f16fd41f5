// Hand-picked products: signs, zeros, the double-rounding difference, subnormals and overflow.

#include "dralvo/exact_product.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "dralvo/ieee_double.h"

namespace dralvo {
namespace {

constexpr double kMinSub = 0x0.0000000000001p-1022;
constexpr Factor F(double exact) {
  return Factor::FromDouble(exact);
}

TEST(ExtendedProduct, RoundsTwiceAndHandlesTheEdges) {
  const struct {
    const char* name;
    double value;
    Factor factor;
    double expected;
  } cases[] = {
      {"header example", 3.0, F(0.1), 0.30000000000000004},
      {"factor one is exact", 0x1.3d9209ab8d214p+0, F(1.0), 0x1.3d9209ab8d214p+0},
      // Rounding the exact product once would give …bcb / …a91 / …32d; through 64 bits it
      // lands on a tie between doubles and goes to the even neighbour.
      {"double rounding down", 0x1.3d9209ab8d214p+0, F(0x1.c1aee864a4e12p+0), 0x1.16eb0e40d3bcap+1},
      {"double rounding up", 0x1.5dbd5f02a3534p+0, F(0x1.f30d4bd24ecc6p+0), 0x1.54e52532e1a92p+1},
      {"negative value", -0x1.2d2c21f0af81ep+0, F(0x1.356239af41de9p+0), -0x1.6bf9d3b98432cp+0},
      {"largest double kept", DBL_MAX, F(1.0), DBL_MAX},
      {"overflow", DBL_MAX, F(2.0), HUGE_VAL},
      // × (1 + 2^-55) stays below the midpoint to 2^1024; × (1 + 2^-54) reaches it exactly in
      // 64 bits, and the tie goes to the even side: infinity.
      {"just below overflow", DBL_MAX, Factor{0x8000000000000100, -63}, DBL_MAX},
      {"overflow through the tie", DBL_MAX, Factor{0x8000000000000200, -63}, HUGE_VAL},
      {"negative overflow", -DBL_MAX, F(1.01325), -HUGE_VAL},
      {"into the subnormals", DBL_MIN, F(0.5), DBL_MIN / 2},
      {"least subnormal halved ties to zero", kMinSub, F(0.5), 0.0},
      {"three halves ties to even", 3 * kMinSub, F(0.5), 2 * kMinSub},
      {"just above the tie", kMinSub, F(0.5000000000000001), kMinSub},
      {"subnormal value", kMinSub * 12345, F(1000.0), kMinSub * 12345000},
      {"far below the subnormals", kMinSub, F(1e-300), 0.0},
      {"subnormal back to normal", DBL_MIN / 2, F(2.0), DBL_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double got = ExtendedProduct(c.value, c.factor);
    EXPECT_EQ(BitCast<std::uint64_t>(got), BitCast<std::uint64_t>(c.expected))
        << std::hexfloat << got << " vs " << c.expected;
  }
}

TEST(ExtendedProduct, ZeroKeepsItsSign) {
  const Factor f = Factor::FromDouble(3.6);
  EXPECT_EQ(BitCast<std::uint64_t>(ExtendedProduct(0.0, f)), 0u);
  EXPECT_EQ(BitCast<std::uint64_t>(ExtendedProduct(-0.0, f)), std::uint64_t{1} << 63);
  EXPECT_TRUE(std::signbit(ExtendedProduct(-kMinSub, Factor::FromDouble(0.25))));
}

TEST(Factor, FromDoubleIsNormalisedAndExact) {
  const Factor one = Factor::FromDouble(1.0);
  EXPECT_EQ(one.significand, std::uint64_t{1} << 63);
  EXPECT_EQ(one.exponent, -63);
  const Factor tiny = Factor::FromDouble(kMinSub);
  EXPECT_EQ(tiny.significand, std::uint64_t{1} << 63);
  EXPECT_EQ(tiny.exponent, -1074 - 63);
  const Factor tenth = Factor::FromDouble(0.1);
  EXPECT_EQ(tenth.significand, std::uint64_t{0x1999999999999a} << 11);
  EXPECT_EQ(std::ldexp(static_cast<double>(tenth.significand >> 11), tenth.exponent + 11), 0.1);
}

// The fields of a double, at the edges of each kind; |x| = Significand() × 2^Exponent().
TEST(IeeeDouble, TakesADoubleApartAndPutsItBack) {
  const struct {
    double value;
    std::uint64_t significand;
    int exponent;
  } cases[] = {
      {1.0, std::uint64_t{1} << 52, -52},
      {-1.5, std::uint64_t{3} << 51, -52},
      {DBL_MIN, std::uint64_t{1} << 52, -1074},
      {DBL_MAX, (std::uint64_t{1} << 53) - 1, 971},
      {kMinSub, 1, -1074},
      {DBL_MIN - kMinSub, (std::uint64_t{1} << 52) - 1, -1074},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const IeeeDouble parts(c.value);
    EXPECT_EQ(parts.Significand(), c.significand);
    EXPECT_EQ(parts.Exponent(), c.exponent);
    EXPECT_EQ(parts.IsNegative(), c.value < 0);
    EXPECT_FALSE(parts.IsSpecial() || parts.IsZero());
    EXPECT_EQ(std::ldexp(static_cast<double>(parts.Significand()), parts.Exponent()),
              std::fabs(c.value));
  }
  EXPECT_TRUE(IeeeDouble(-0.0).IsZero() && IeeeDouble(-0.0).IsNegative());
  EXPECT_TRUE(IeeeDouble(HUGE_VAL).IsSpecial() && IeeeDouble(std::nan("")).IsSpecial());
  // A rounding that carried to 2^53 steps into the next binade, and from the top onto infinity.
  EXPECT_EQ(IeeeDouble::FromBits(IeeeDouble::NormalBits(0, std::uint64_t{1} << 53)), 2.0);
  EXPECT_EQ(IeeeDouble::FromBits(IeeeDouble::NormalBits(1023, std::uint64_t{1} << 53)), HUGE_VAL);
  EXPECT_EQ(IeeeDouble::FromBits(IeeeDouble::NormalBits(-1022, std::uint64_t{1} << 52)), DBL_MIN);
}

}  // namespace
}  // namespace dralvo
