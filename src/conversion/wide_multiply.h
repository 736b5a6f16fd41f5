#pragma once
// A 64 × 64 → 128-bit unsigned multiply from 32-bit halves: the same code on every compiler.

#include <cstdint>

namespace dralvo {

struct U128 {
  std::uint64_t hi;
  std::uint64_t lo;
};

// The full product a × b as hi × 2^64 + lo.
//   MultiplyWide(2^63, 4) -> {hi 2, lo 0}
constexpr U128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow = 0xffffffffu;
  const std::uint64_t a_lo = a & kLow, a_hi = a >> 32;
  const std::uint64_t b_lo = b & kLow, b_hi = b >> 32;
  const std::uint64_t ll = a_lo * b_lo;
  const std::uint64_t lh = a_lo * b_hi;
  const std::uint64_t hl = a_hi * b_lo;
  const std::uint64_t hh = a_hi * b_hi;
  // Sum of the middle column: at most 3 × (2^32 - 1), no overflow in 64 bits.
  const std::uint64_t middle = (ll >> 32) + (lh & kLow) + (hl & kLow);
  return U128{hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & kLow)};
}

}  // namespace dralvo
