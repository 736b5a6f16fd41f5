#pragma once
// Compile-time construction of factors; included by exact_product.h only.

#include <bit>
#include <cassert>
#include <cstdint>

namespace dralvo {

constexpr Factor Factor::FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  // Positive (sign bit clear), finite (exponent not all ones) and non-zero.
  assert((bits >> 63) == 0 && biased != 0x7ff && (biased != 0 || significand != 0));
  int exponent = 0;
  if (biased == 0) {
    exponent = -1074;  // subnormal: no hidden bit
  } else {
    significand |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  // Move the leading one to bit 63 so every factor has the same shape as an x87 value.
  const int shift = std::countl_zero(significand);
  return Factor{significand << shift, exponent - shift};
}

}  // namespace dralvo
