// NumberFromText on any bytes, under both separators: a value or EConvertError with its exact
// message, never anything else; a value read is written and read back.
//   byte 0: bit 0 chooses ',' or '.' as the separator; the rest is the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dralvo/errors.h"
#include "dralvo/number_text.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dralvo;
  if (size == 0) return 0;
  SetDecimalSeparator((data[0] & 1) != 0 ? "," : ".");
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  double value = 0;
  try {
    value = NumberFromText(text);
  } catch (const EConvertError& e) {
    fuzz::CheckConvertMessage(e, text);
    return 0;
  }
  fuzz::Check(!std::isnan(value), "NaN read");
  if (std::isfinite(value)) fuzz::CheckReadsBack(value);
  return 0;
}
