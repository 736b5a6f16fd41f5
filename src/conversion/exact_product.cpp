// Exact products and their two roundings, in integer arithmetic only.

#include "dralvo/exact_product.h"

#include <bit>
#include <cassert>
#include <cstdint>

#include "dralvo/ieee_double.h"
#include "wide_multiply.h"

namespace dralvo {
namespace {

// The top bit of a 64-bit word: the leading bit of a normalised extended significand.
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
// Bits of an extended (64-bit) significand below a double's 53.
constexpr int kExtendedOnlyBits = 64 - IeeeDouble::kSignificandBits;

// Rounds value >> shift to nearest, ties to even (1 <= shift <= 64). sticky says whether
// nonzero bits lie below value's lowest bit, so a tie seen in value alone may be above half.
std::uint64_t ShiftRoundEven(std::uint64_t value, int shift, bool sticky) {
  assert(shift >= 1 && shift <= 64);
  if (shift == 64) {
    const bool above_half = (value > kTopBit) || (value == kTopBit && sticky);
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
  const IeeeDouble parts(value);
  if (parts.IsSpecial()) return value;  // inf and NaN are not ours to round
  if (parts.IsZero()) return value;     // ±0 keeps its sign
  const std::uint64_t sign = parts.SignBit();
  std::uint64_t mantissa = parts.Significand();
  int exponent = parts.Exponent();
  const int shift = std::countl_zero(mantissa);
  mantissa <<= shift;
  exponent -= shift;

  // 1. The exact product of two normalised 64-bit significands: 127 or 128 bits.
  const U128 product = MultiplyWide(mantissa, factor.significand);
  int scale = exponent + factor.exponent;  // product = (hi:lo) × 2^scale

  // 2. Round to 64 significant bits, nearest-even: the extended-precision product.
  std::uint64_t extended = 0;
  if ((product.hi & kTopBit) != 0) {
    extended = product.hi;
    const std::uint64_t rest = product.lo;
    if (rest > kTopBit || (rest == kTopBit && (extended & 1) != 0)) ++extended;
    scale += 64;
  } else {
    extended = (product.hi << 1) | (product.lo >> 63);
    const std::uint64_t rest = product.lo << 1;  // the 63 bits below, top-aligned
    if (rest > kTopBit || (rest == kTopBit && (extended & 1) != 0)) ++extended;
    scale += 63;
  }
  if (extended == 0) {  // the increment carried out of bit 63
    extended = kTopBit;
    ++scale;
  }
  // extended × 2^scale, leading bit at 2^(scale + 63). Results beyond the extended exponent
  // range would be below the smallest subnormal double or above the largest double anyway, so
  // they round to zero or overflow below exactly as an x87 register would make them.
  const int lead = scale + 63;

  // 3. Round the 64-bit value (not the exact product) to a double, nearest-even.
  if (lead > IeeeDouble::kMaxLead) return IeeeDouble::FromBits(sign | IeeeDouble::kInfinityBits);
  if (lead >= IeeeDouble::kMinLead) {
    // In [2^52, 2^53]: a carry to 2^53 steps the exponent, and at the top of the range lands
    // exactly on the infinity pattern.
    const std::uint64_t rounded = ShiftRoundEven(extended, kExtendedOnlyBits, false);
    return IeeeDouble::FromBits(sign | IeeeDouble::NormalBits(lead, rounded));
  }
  // Fewer bits are left on the subnormal grid.
  const int drop = kExtendedOnlyBits + (IeeeDouble::kMinLead - lead);
  if (drop > 64) return IeeeDouble::FromBits(sign);  // below half the smallest subnormal
  // A carry to 2^52 gives the pattern of the smallest normal double, which is right.
  return IeeeDouble::FromBits(sign | ShiftRoundEven(extended, drop, false));
}

}  // namespace dralvo
