// ExtendedProduct against the x87 itself: (double)((long double)v * factor), bit for bit, over
// random pairs chosen to reach every rounding path. Runs where long double is the 80-bit type
// and the FPU is set to a 64-bit significand (the default on x86 Linux); the control word is
// read, never changed.
//
//   exact_product_differential_test [pairs]     (default 1000000; or DRALVO_PAIRS)

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "dralvo/exact_product.h"
#include "dralvo/ieee_double.h"
#include "dralvo/unit_catalogue.h"
#include "long_double_factor.h"

namespace dralvo {
namespace {

long long g_pairs = 1000000;

bool X87WithFullPrecision(std::string& why) {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
  if (LDBL_MANT_DIG != 64) {
    why = "long double is not the 80-bit type";
    return false;
  }
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  if (((control >> 8) & 3) != 3 || ((control >> 10) & 3) != 0) {
    why = "the x87 is not set to 64-bit precision, round to nearest";
    return false;
  }
  return true;
#else
  why = "not an x86 with the x87 unit";
  return false;
#endif
}

double Reference(double value, Factor factor) {
  return static_cast<double>(static_cast<long double>(value) * ToLongDouble(factor));
}

class PairSource {
 public:
  explicit PairSource(std::uint64_t seed) : random_(seed) {
    for (const auto mode : {QuantityMode::Pressure, QuantityMode::Flow}) {
      for (const UnitEntry& u : UnitsOf(mode)) {
        catalogue_.push_back(u.toBase);
        catalogue_.push_back(u.fromBase);
      }
    }
  }

  // One (value, factor) pair of a randomly chosen kind.
  std::pair<double, Factor> Next() {
    switch (Below(6)) {
      case 0:  // any finite double, any factor of modest size
        return {AnyDouble(), RandomFactor(Range(-200, 200))};
      case 1:  // every catalogue factor, values of every magnitude
        return {AnyDouble(), catalogue_[Below(catalogue_.size())]};
      case 2:  // products landing in the subnormal range or just above DBL_MIN
        return Aimed(Range(-1090, -1010));
      case 3:  // products near DBL_MAX
        return Aimed(Range(1018, 1025));
      case 4:  // the bits beyond the 64th are exactly 100…0: a tie of the first rounding
        return FirstRoundingTie();
      default:  // a 64-bit product exactly halfway between two doubles (normal or subnormal)
        return SecondRoundingTie();
    }
  }

 private:
  std::uint64_t Bits() { return random_(); }
  // A number below n; as a size_t, which it always fits, so it indexes on 32-bit targets too.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Bits() % n); }
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Below(static_cast<std::size_t>(hi - lo + 1)));
  }
  double Sign(double v) { return (Bits() & 1) != 0 ? -v : v; }

  double AnyDouble() {
    for (;;) {
      const double v = BitCast<double>(Bits());
      if (std::isfinite(v)) return v;
    }
  }
  // A 53-bit significand with the given leading-bit exponent (may be subnormal or zero).
  double WithExponent(std::uint64_t mantissa53, int lead) {
    return Sign(std::ldexp(static_cast<double>(mantissa53 | (std::uint64_t{1} << 52)), lead - 52));
  }
  Factor RandomFactor(int lead) { return Factor{Bits() | (std::uint64_t{1} << 63), lead - 63}; }

  std::pair<double, Factor> Aimed(int productLead) {
    const Factor f = RandomFactor(Range(-80, 80));
    const int valueLead = productLead - (f.exponent + 63);
    if (valueLead < -1022 || valueLead > 1023) return {AnyDouble(), f};
    return {WithExponent(Bits() >> 11, valueLead), f};
  }

  std::pair<double, Factor> FirstRoundingTie() {
    // Chooses the factor's low bits so that the product of an odd 53-bit significand m ends in
    // [11 bits p][100…0, k bits]: a tie of the 64-bit rounding (k = 52 or 53, the bits dropped
    // from a 116- or 117-bit product), with p = 011…1 or 100…0 making the double rounding after
    // it a tie too, or p random.
    const std::uint64_t mantissa = (Bits() >> 11) | (std::uint64_t{1} << 52) | 1;
    for (;;) {
      const int k = Range(52, 53);
      const std::uint64_t p = Below(3) == 0 ? 0x3ff : Below(2) == 0 ? 0x400 : Bits() & 0x7ff;
      const std::uint64_t target = (p << k) | (std::uint64_t{1} << (k - 1));
      const std::uint64_t mask =
          k + 11 == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (k + 11)) - 1;
      std::uint64_t inverse = mantissa;  // Newton steps: inverse of m modulo 2^64
      for (int i = 0; i < 5; ++i) inverse *= 2 - mantissa * inverse;
      const std::uint64_t sig =
          ((Bits() | (std::uint64_t{1} << 63)) & ~mask) | ((target * inverse) & mask);
      if (sig >> 63 == 0) continue;
      __extension__ using u128 = unsigned __int128;
      const bool long_product = ((u128{mantissa} * sig) >> 116) != 0;
      if (long_product != (k == 53)) continue;
      const int lead = Below(4) == 0 ? Range(-1090, -1000) : Range(-40, 40);
      return {WithExponent(mantissa, Range(-30, 30)), Factor{sig, lead - 63}};
    }
  }

  std::pair<double, Factor> SecondRoundingTie() {
    // value = ±2^e makes the 64-bit product the factor's significand itself; its low d bits
    // 100…0 (or one off) put it on, just below or just above a double midpoint. d = 11 is the
    // normal range, larger d the subnormal grid of the product's binade.
    const int drop = Below(2) == 0 ? 11 : Range(12, 64);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const std::uint64_t mask = drop == 64 ? ~std::uint64_t{0} : (half << 1) - 1;
    std::uint64_t sig = ((Bits() | (std::uint64_t{1} << 63)) & ~mask) | half;
    sig += static_cast<std::uint64_t>(Range(-1, 1));
    sig |= std::uint64_t{1} << 63;
    const int productLead = drop == 11 ? Range(-1022, 1023) : -1011 - drop;
    const int valueLead = Range(-20, 20);
    return {Sign(std::ldexp(1.0, valueLead)), Factor{sig, productLead - valueLead - 63}};
  }

  std::mt19937_64 random_;
  std::vector<Factor> catalogue_;
};

TEST(ExtendedProductDifferential, MatchesX87BitForBit) {
  std::string why;
  if (!X87WithFullPrecision(why)) GTEST_SKIP() << why;
  PairSource pairs(20240501);
  long long mismatches = 0;
  long long subnormal = 0, overflow = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long long i = 0; i < g_pairs; ++i) {
    const auto [value, factor] = pairs.Next();
    const double ours = ExtendedProduct(value, factor);
    const double x87 = Reference(value, factor);
    if (BitCast<std::uint64_t>(ours) != BitCast<std::uint64_t>(x87)) {
      if (++mismatches <= 10) {
        ADD_FAILURE() << std::hexfloat << value << " × " << std::hex << factor.significand << "p"
                      << std::dec << factor.exponent << ": " << ours << " vs x87 " << x87;
      }
    }
    if (std::isinf(x87)) ++overflow;
    if (x87 != 0 && std::fabs(x87) < DBL_MIN) ++subnormal;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld pairs, %lld mismatches, %lld subnormal and %lld overflowing results, %.2f s\n",
              g_pairs, mismatches, subnormal, overflow, seconds);
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(subnormal, g_pairs / 100);  // the paths of interest were really reached
  EXPECT_GT(overflow, g_pairs / 100);
}

}  // namespace
}  // namespace dralvo

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* env = std::getenv("DRALVO_PAIRS")) dralvo::g_pairs = std::atoll(env);
  if (argc > 1) dralvo::g_pairs = std::atoll(argv[1]);
  return RUN_ALL_TESTS();
}
