#pragma once
// Products of a double and a conversion factor, exact to the last bit on every platform.
//
// A product is formed exactly, rounded to nearest-even to a 64-bit significand (the x87
// extended format), and that is rounded again to nearest-even to a double. The two roundings
// are done with integer arithmetic, so neither the compiler's long double nor the FPU's
// control word plays any part.

#include <cstdint>

namespace dralvo {

// A positive factor with a 64-bit significand: significand × 2^exponent.
// significand has its top bit set (a normalised extended-precision value).
struct Factor {
  std::uint64_t significand;
  int exponent;

  // The factor holding exactly the given double (positive, finite, non-zero).
  static constexpr Factor FromDouble(double value);
};

// value × factor with the two roundings described above. Gives ±infinity when the result lies
// beyond the double range (the caller reports the overflow), a subnormal or a signed zero when
// it is too small. value must be finite.
//   ExtendedProduct(3.0, Factor::FromDouble(0.1)) -> 0.30000000000000004
double ExtendedProduct(double value, Factor factor);

}  // namespace dralvo

// FromDouble is defined in the implementation header below.
#include "dralvo/exact_product_inl.h"
