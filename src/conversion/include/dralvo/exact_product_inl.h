#pragma once
// Compile-time construction of factors; included by exact_product.h only.

#include <bit>
#include <cassert>
#include <cstdint>

#include "dralvo/ieee_double.h"

namespace dralvo {

constexpr Factor Factor::FromDouble(double value) {
  const IeeeDouble parts(value);
  // Positive, finite and non-zero.
  assert(!parts.IsNegative() && !parts.IsSpecial() && !parts.IsZero());
  // Move the leading one to bit 63 so every factor has the same shape as an x87 value.
  const std::uint64_t significand = parts.Significand();
  const int shift = std::countl_zero(significand);
  return Factor{significand << shift, parts.Exponent() - shift};
}

}  // namespace dralvo
