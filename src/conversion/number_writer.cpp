// NumberToText: at most 15 significant digits, reached in two rounding steps.
//
// Step 1 rounds the exact value to 18 significant digits (std::to_chars with a precision is
// exact; where the library has no floating-point to_chars, the C library's "%.17e", which is
// exact in glibc and musl alike). Step 2 keeps 15 of them and lets the 16th digit alone decide,
// ignoring the 17th and 18th: so …499|5… rounds up where a single rounding would round down. That
// is the behaviour users have always seen, and the results must not change by a last digit.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <version>

#include "dralvo/number_text.h"

namespace dralvo {
namespace {

constexpr int kKeptDigits = 15;

// A decimal form 0.D × 10^exponent with 1 to 15 digits, no leading or trailing zeros.
struct Rounded {
  char digits[kKeptDigits];
  int count;
  int exponent;
};

// The exact value of a positive finite double rounded to 18 significant digits, nearest-even:
// d1.d2…d18 × 10^exponent.
struct Digits18 {
  char digits[18];
  int exponent;
};

Digits18 EighteenDigits(double magnitude) {
  // "d.ddddddddddddddddde±xx": the digits, the radix character, 'e', the exponent.
  char text[40];
#if defined(__cpp_lib_to_chars)
  const char* end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17).ptr;
#else
  const int length = std::snprintf(text, sizeof text, "%.17e", magnitude);
  const char* end = text + (length > 0 ? length : 0);
#endif
  // Only ASCII digits are taken before the 'e', so whichever radix character the C library's
  // current locale writes plays no part.
  Digits18 d{};
  const char* p = text;
  for (int n = 0; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && n < 18) d.digits[n++] = *p;
  }
  const bool negative = p + 1 < end && p[1] == '-';
  std::from_chars(p + 2, end, d.exponent);
  if (negative) d.exponent = -d.exponent;
  return d;
}

Rounded RoundTwice(double magnitude) {
  const Digits18 d = EighteenDigits(magnitude);
  Rounded r{};
  for (int i = 0; i < kKeptDigits; ++i) r.digits[i] = d.digits[i];
  const char sixteenth = d.digits[kKeptDigits];
  r.exponent = d.exponent + 1;
  r.count = kKeptDigits;

  if (sixteenth >= '5') {
    int i = kKeptDigits - 1;
    while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
    if (i < 0) {  // 999…9 became 1000…0
      r.digits[0] = '1';
      r.count = 1;
      ++r.exponent;
      return r;
    }
    ++r.digits[i];
  }
  while (r.count > 1 && r.digits[r.count - 1] == '0') --r.count;
  return r;
}

}  // namespace

std::string NumberToText(double value) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  const char separator = DecimalSeparator();
  const Rounded r = RoundTwice(std::fabs(value));
  const char* digits = r.digits;
  std::string text;
  text.reserve(24);
  if (value < 0) text += '-';

  if (r.exponent > 15 || r.exponent < -3) {
    text += digits[0];
    if (r.count > 1) {
      text += separator;
      text.append(digits + 1, static_cast<std::size_t>(r.count - 1));
    }
    text += 'E';
    const int shown = r.exponent - 1;
    char exponent_text[8];
    char* end = std::to_chars(exponent_text, exponent_text + sizeof exponent_text, shown).ptr;
    text.append(exponent_text,
                static_cast<std::size_t>(end - exponent_text));  // to_chars writes '-' and no '+'
  } else if (r.exponent <= 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-r.exponent), '0');
    text.append(digits, static_cast<std::size_t>(r.count));
  } else if (r.count <= r.exponent) {
    text.append(digits, static_cast<std::size_t>(r.count));
    text.append(static_cast<std::size_t>(r.exponent - r.count), '0');
  } else {
    text.append(digits, static_cast<std::size_t>(r.exponent));
    text += separator;
    text.append(digits + r.exponent, static_cast<std::size_t>(r.count - r.exponent));
  }
  return text;
}

}  // namespace dralvo
