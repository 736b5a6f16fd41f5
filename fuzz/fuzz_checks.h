#pragma once
// Checks shared by the harnesses: each failure is reported by abort(), which libFuzzer turns
// into a crash report with the input that caused it.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "dralvo/errors.h"
#include "dralvo/number_text.h"

namespace dralvo::fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The conversion error carries the text exactly as passed in, NUL bytes included.
inline void CheckConvertMessage(const EConvertError& e, std::string_view text) {
  const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
  Check(e.message() == expected, "EConvertError message");
}

inline void CheckOverflowMessage(const EOverflow& e) {
  Check(e.message() == "Floating point overflow", "EOverflow message");
}

// A written value reads back without error, close to the value (15 digits), except at the very
// top where rounding to 15 digits passes the largest double and reads back as infinity.
inline void CheckReadsBack(double value) {
  const std::string written = NumberToText(value);
  double back = 0;
  try {
    back = NumberFromText(written);
  } catch (const Exception&) {
    Fail("written text does not read back");
  }
  Check(!std::isnan(back), "read back NaN");
  if (std::isinf(back)) {
    Check(std::fabs(value) > 1.797693134862315e308, "read back infinite");
  } else if (std::fabs(value) >= 2.2250738585072014e-308) {
    Check(std::fabs(back - value) <= 1e-14 * std::fabs(value), "read back far off");
  }
}

}  // namespace dralvo::fuzz
