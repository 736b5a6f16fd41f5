#pragma once
// A double taken apart into the fields of its IEEE 754 binary64 pattern, and put back together.
// The one place that knows the layout: 1 sign bit, 11 exponent bits, 52 stored significand bits.

#include <bit>
#include <cstdint>
#include <version>

namespace dralvo {

// The bits of one object read as another type of the same size. std::bit_cast where the standard
// library has it; otherwise the compiler builtin that it is made of (older libraries, such as the
// WebAssembly toolchain's, lack the library function but not the builtin).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

class IeeeDouble {
 public:
  static constexpr int kStoredSignificandBits = 52;  // the leading 1 of a normal value is implied
  static constexpr int kSignificandBits = kStoredSignificandBits + 1;
  static constexpr int kExponentBias = 1023;
  static constexpr int kSpecialBiasedExponent = 0x7ff;  // all ones: infinity or NaN
  // The leading bit of a normal double lies at 2^kMinLead … 2^kMaxLead.
  static constexpr int kMinLead = 1 - kExponentBias;  // -1022
  static constexpr int kMaxLead = kExponentBias;      // 1023
  // A subnormal's significand counts units of 2^kSubnormalExponent.
  static constexpr int kSubnormalExponent = kMinLead - kStoredSignificandBits;  // -1074

  static constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kStoredSignificandBits;
  static constexpr std::uint64_t kStoredSignificandMask = kHiddenBit - 1;
  static constexpr std::uint64_t kInfinityBits = std::uint64_t{kSpecialBiasedExponent}
                                                 << kStoredSignificandBits;

  constexpr explicit IeeeDouble(double value) : bits_(BitCast<std::uint64_t>(value)) {}

  constexpr std::uint64_t Bits() const { return bits_; }
  constexpr std::uint64_t SignBit() const { return bits_ & kSignBit; }
  constexpr bool IsNegative() const { return SignBit() != 0; }
  constexpr bool IsSpecial() const { return BiasedExponent() == kSpecialBiasedExponent; }
  constexpr bool IsZero() const { return (bits_ & ~kSignBit) == 0; }

  // For a finite value: |value| = Significand() × 2^Exponent(), the implied leading 1 included
  // for a normal value (so a normal significand lies in [2^52, 2^53)).
  constexpr std::uint64_t Significand() const {
    const std::uint64_t stored = bits_ & kStoredSignificandMask;
    return BiasedExponent() == 0 ? stored : stored | kHiddenBit;
  }
  constexpr int Exponent() const {
    const int biased = BiasedExponent();
    return biased == 0 ? kSubnormalExponent : biased - kExponentBias - kStoredSignificandBits;
  }

  // The double whose pattern is the given bits.
  static constexpr double FromBits(std::uint64_t bits) { return BitCast<double>(bits); }

  // The pattern of the normal double 2^lead × (1 + f), given the significand 2^52 × (1 + f) with
  // its leading 1 at bit 52 (kMinLead <= lead <= kMaxLead). A significand of exactly 2^53 (a
  // rounding that carried) steps into the next binade, and from the top binade onto infinity.
  static constexpr std::uint64_t NormalBits(int lead, std::uint64_t significand) {
    // The leading 1 adds one to the exponent field, so the field is given one less.
    return (static_cast<std::uint64_t>(lead + kExponentBias - 1) << kStoredSignificandBits) +
           significand;
  }

 private:
  constexpr int BiasedExponent() const {
    return static_cast<int>((bits_ >> kStoredSignificandBits) & kSpecialBiasedExponent);
  }

  std::uint64_t bits_;
};

}  // namespace dralvo
