#pragma once
// The smallest magnitude that no longer fits the x87 extended format once rounded to a 64-bit
// significand: 2^16384 - 2^16319, halfway between the largest extended value and 2^16384.

#include <string_view>

namespace dralvo {

// Its exact decimal digits (an integer of 4933 digits, "118973149535723176505…"), built once.
std::string_view ExtendedOverflowDigits();

}  // namespace dralvo
