// Builds the decimal digits of 2^16384 - 2^16319 with a small base-10^9 big integer. Only a text
// with about 4933 integer digits needs them, so they are made on first use.

#include "extended_limit.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace dralvo {
namespace {

using Limbs = std::vector<std::uint32_t>;  // base 10^9, least significant first
constexpr std::uint64_t kBase = 1000000000;

void MultiplyByPowerOfTwo(Limbs& number, int bits) {
  while (bits > 0) {
    const int step = bits < 29 ? bits : 29;  // 10^9 × 2^29 still fits in 64 bits
    std::uint64_t carry = 0;
    for (auto& limb : number) {
      const std::uint64_t v = (std::uint64_t{limb} << step) + carry;
      limb = static_cast<std::uint32_t>(v % kBase);
      carry = v / kBase;
    }
    while (carry != 0) {
      number.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
    bits -= step;
  }
}

std::string Build() {
  Limbs low{1};
  MultiplyByPowerOfTwo(low, 16319);
  Limbs high = low;
  MultiplyByPowerOfTwo(high, 65);
  // high - low, with high > low.
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < high.size(); ++i) {
    std::int64_t v = std::int64_t{high[i]} - borrow - (i < low.size() ? std::int64_t{low[i]} : 0);
    borrow = v < 0 ? 1 : 0;
    if (v < 0) v += static_cast<std::int64_t>(kBase);
    high[i] = static_cast<std::uint32_t>(v);
  }
  while (high.size() > 1 && high.back() == 0) high.pop_back();
  std::string digits = std::to_string(high.back());
  char chunk[16];
  for (std::size_t i = high.size() - 1; i-- > 0;) {
    std::snprintf(chunk, sizeof chunk, "%09u", static_cast<unsigned>(high[i]));
    digits += chunk;
  }
  return digits;
}

}  // namespace

std::string_view ExtendedOverflowDigits() {
  static const std::string digits = Build();
  return digits;
}

}  // namespace dralvo
