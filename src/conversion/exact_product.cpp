// Exact products and their two roundings, in integer arithmetic only.

#include "dralvo/exact_product.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "wide_multiply.h"

namespace dralvo {
namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7ff} << 52;

// Rounds value >> shift to nearest, ties to even (1 <= shift <= 64). sticky says whether
// nonzero bits lie below value's lowest bit, so a tie seen in value alone may be above half.
std::uint64_t ShiftRoundEven(std::uint64_t value, int shift, bool sticky) {
  assert(shift >= 1 && shift <= 64);
  if (shift == 64) {
    const bool above_half = (value > kSignBit) || (value == kSignBit && sticky);
    return above_half ? 1 : 0;  // a tie rounds to the even result 0
  }
  const std::uint64_t kept = value >> shift;
  const std::uint64_t rest = value & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) return kept + 1;
  return kept;
}

}  // namespace

double ExtendedProduct(double value, Factor factor) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t sign = bits & kSignBit;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) return value;               // inf and NaN are not ours to round
  if (biased == 0 && mantissa == 0) return value;  // ±0 keeps its sign
  int exponent = 0;
  if (biased == 0) {
    exponent = -1074;
  } else {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const int shift = std::countl_zero(mantissa);
  mantissa <<= shift;
  exponent -= shift;

  // 1. The exact product of two normalised 64-bit significands: 127 or 128 bits.
  const U128 product = MultiplyWide(mantissa, factor.significand);
  int scale = exponent + factor.exponent;  // product = (hi:lo) × 2^scale

  // 2. Round to 64 significant bits, nearest-even: the extended-precision product.
  std::uint64_t extended = 0;
  if ((product.hi & kSignBit) != 0) {
    extended = product.hi;
    const std::uint64_t rest = product.lo;
    if (rest > kSignBit || (rest == kSignBit && (extended & 1) != 0)) ++extended;
    scale += 64;
  } else {
    extended = (product.hi << 1) | (product.lo >> 63);
    const std::uint64_t rest = product.lo << 1;  // the 63 bits below, top-aligned
    if (rest > kSignBit || (rest == kSignBit && (extended & 1) != 0)) ++extended;
    scale += 63;
  }
  if (extended == 0) {  // the increment carried out of bit 63
    extended = kSignBit;
    ++scale;
  }
  // extended × 2^scale, leading bit at 2^(scale + 63). Results beyond the extended exponent
  // range would be below the smallest subnormal double or above the largest double anyway, so
  // they round to zero or overflow below exactly as an x87 register would make them.
  const int lead = scale + 63;

  // 3. Round the 64-bit value (not the exact product) to a double, nearest-even.
  if (lead > 1023) return std::bit_cast<double>(sign | kInfinityBits);
  if (lead >= -1022) {
    const std::uint64_t rounded = ShiftRoundEven(extended, 11, false);  // in [2^52, 2^53]
    // Adding the hidden bit's worth into the exponent field makes a carry to 2^53 step the
    // exponent, and a carry at the top of the range land exactly on the infinity pattern.
    const std::uint64_t pattern = (static_cast<std::uint64_t>(lead + 1022) << 52) + rounded;
    return std::bit_cast<double>(sign | pattern);
  }
  const int drop = 11 + (-1022 - lead);               // fewer bits are left on the subnormal grid
  if (drop > 64) return std::bit_cast<double>(sign);  // below half the smallest subnormal
  // A carry to 2^52 gives the pattern of the smallest normal double, which is right.
  return std::bit_cast<double>(sign | ShiftRoundEven(extended, drop, false));
}

long double ToLongDouble(Factor factor) {
  return std::ldexp(static_cast<long double>(factor.significand), factor.exponent);
}

}  // namespace dralvo
