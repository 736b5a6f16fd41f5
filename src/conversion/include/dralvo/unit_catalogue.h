#pragma once
// The fixed tables of every unit the calculator knows, one ordered list per quantity.

#include <cstdint>
#include <span>
#include <string_view>

#include "dralvo/exact_product.h"

namespace dralvo {

// The quantity; its value is the item index of the quantity selector.
enum class QuantityMode : int { Pressure = 0, Flow = 1 };

// One unit of one mode. The position of a row in its list is the unit index used by both
// drop-down lists and by the presets.
struct UnitEntry {
  std::string_view label;      // item text of both drop-down lists (UTF-8)
  std::string_view inputTag;   // appended after the entry text, e.g. " [bar] = "
  std::string_view outputTag;  // appended after the value text, e.g. " [bar]"
  Factor toBase;               // value in this unit × toBase = value in the base unit
  Factor fromBase;             // value in the base unit × fromBase = value in this unit
  int inputEmphasisFromEnd;    // k > 0: raise the k-th character from the end after inputTag
                               // (k = 1: the last); 0 = none
  int outputEmphasisFromEnd;   // the same after the value text and outputTag; 0 = none
};

// The ordered rows of a mode: 14 for Pressure (base unit bar, row 1),
// 6 for Flow (base unit l/s, row 0). Valid for the whole run.
std::span<const UnitEntry> UnitsOf(QuantityMode mode);

}  // namespace dralvo
