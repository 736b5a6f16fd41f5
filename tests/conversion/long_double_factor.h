#pragma once
// Test-only: a factor as a long double, to compare with the x87 where long double is that type.

#include <cmath>

#include "dralvo/exact_product.h"

namespace dralvo {

inline long double ToLongDouble(Factor factor) {
  return std::ldexp(static_cast<long double>(factor.significand), factor.exponent);
}

}  // namespace dralvo
