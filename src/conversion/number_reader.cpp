// NumberFromText: one left-to-right pass over the text, then one correctly rounded conversion.
//
// The scan keeps the significant digits (bounded) and the decimal exponent (64-bit), so neither
// a megabyte of digits nor a long run of zeros costs more than linear time or can overflow.
// The double is then made by std::from_chars from a short normalised text (by strtod where the
// library has no floating-point from_chars: correctly rounded in glibc and musl, and the text
// holds no radix character, so the C library's locale plays no part).

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

#include "dralvo/errors.h"
#include "dralvo/number_text.h"
#include "extended_limit.h"

namespace dralvo {
namespace {

// Digits beyond this many only matter as "something nonzero follows": the exact decimal value
// of any double or of any halfway point between two doubles has fewer than 800 significant
// digits, so 800 digits and a sticky nonzero digit round exactly as the whole text would.
constexpr std::size_t kRoundingDigits = 800;
// Enough to compare a text with the 4933-digit limit of the extended format exactly.
constexpr std::size_t kKeptDigits = 4940;
constexpr std::int64_t kLimitExponent = 4933;  // the limit is 0.118973… × 10^4933

// 0.D × 10^exponent, D being the significant digits (no leading zeros).
struct Decimal {
  std::array<char, kKeptDigits> digits;
  std::uint64_t leading = 0;     // the first 19 digits as an integer
  std::size_t count = 0;         // digits kept
  bool nonzero_dropped = false;  // a nonzero digit came after the kept ones
  std::int64_t exponent = 0;

  void Add(char digit) {
    if (count < 19) leading = leading * 10 + static_cast<std::uint64_t>(digit - '0');
    if (count < kKeptDigits) {
      digits[count++] = digit;
    } else if (digit != '0') {
      nonzero_dropped = true;
    }
  }
  bool IsZero() const { return count == 0; }
};

[[noreturn]] void Invalid(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw EConvertError(message);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when 0.D × 10^4933 >= 2^16384 - 2^16319, i.e. the value overflows the extended format.
bool AtOrAboveExtendedLimit(const Decimal& d) {
  const std::string_view limit = ExtendedOverflowDigits();
  for (std::size_t i = 0; i < limit.size(); ++i) {
    const char digit = i < d.count ? d.digits[i] : '0';
    if (digit != limit[i]) return digit > limit[i];
  }
  for (std::size_t i = limit.size(); i < d.count; ++i) {
    if (d.digits[i] != '0') return true;
  }
  return true;  // equal, or above by dropped digits: both overflow (the tie rounds up to even)
}

// The common case of a short entry: an integer below 2^53 times or over a power of ten up to
// 10^22, both exact doubles, so one correctly rounded operation gives the correctly rounded
// value. Only where double arithmetic is really done in double (not in x87 registers).
bool FastPath(const Decimal& d, double& value) {
#if FLT_EVAL_METHOD == 0
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (d.count > 19 || d.leading > (std::uint64_t{1} << 53)) return false;
  const std::int64_t power = d.exponent - static_cast<std::int64_t>(d.count);
  if (power < -22 || power > 22) return false;
  const double m = static_cast<double>(d.leading);
  value = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
  return true;
#else
  (void)d;
  (void)value;
  return false;
#endif
}

double Magnitude(const Decimal& d) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double fast = 0;
  if (FastPath(d, fast)) return fast;
  if (d.exponent > 310) return kInfinity;  // at least 10^309
  if (d.exponent < -330) return 0.0;       // below 10^-330, far under half the least subnormal
  // "<digits>[1]e<exponent - digits>" for from_chars, which rounds correctly.
  std::array<char, kRoundingDigits + 32> text;  // room for the exponent and a NUL
  std::size_t used = d.count < kRoundingDigits ? d.count : kRoundingDigits;
  std::copy_n(d.digits.begin(), used, text.begin());
  bool sticky = d.nonzero_dropped;
  for (std::size_t i = used; i < d.count && !sticky; ++i) sticky = d.digits[i] != '0';
  if (sticky) text[used++] = '1';
  char* end = text.data() + used;
  *end++ = 'e';
  end = std::to_chars(end, text.data() + text.size(), d.exponent - static_cast<std::int64_t>(used))
            .ptr;
#if defined(__cpp_lib_to_chars)
  double value = 0;
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec == std::errc::result_out_of_range) return d.exponent > 0 ? kInfinity : 0.0;
  return value;
#else
  // strtod gives infinity beyond the range and the rounded subnormal or zero below it.
  *end = '\0';
  return std::strtod(text.data(), nullptr);
#endif
}

}  // namespace

double NumberFromText(std::string_view text) {
  const char separator = DecimalSeparator();
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  Decimal decimal;
  const std::size_t mantissa_start = i;
  for (; i < n && IsDigit(text[i]); ++i) {
    if (decimal.IsZero() && text[i] == '0') continue;  // leading zeros
    decimal.Add(text[i]);
    ++decimal.exponent;
  }
  if (i < n && text[i] == separator) {
    for (++i; i < n && IsDigit(text[i]); ++i) {
      if (decimal.IsZero() && text[i] == '0') {
        --decimal.exponent;  // a zero between the separator and the first significant digit
        continue;
      }
      decimal.Add(text[i]);
    }
  }
  if (i == mantissa_start) Invalid(text);  // neither a digit nor the separator

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    // The exponent's digits stop once the running value reaches 500; any left over are an error.
    int exponent = 0;
    for (; i < n && IsDigit(text[i]) && exponent < 500; ++i)
      exponent = exponent * 10 + (text[i] - '0');
    decimal.exponent += exponent_negative ? -exponent : exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) Invalid(text);

  if (decimal.IsZero()) return negative ? -0.0 : 0.0;
  if (decimal.exponent > kLimitExponent ||
      (decimal.exponent == kLimitExponent && AtOrAboveExtendedLimit(decimal))) {
    Invalid(text);
  }
  const double magnitude = Magnitude(decimal);
  return negative ? -magnitude : magnitude;
}

}  // namespace dralvo
