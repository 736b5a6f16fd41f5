#pragma once
// Units by the names people type: the tag of the list's brackets, the tag of the result line and
// the spellings typed beside them, without regard to case; the quantity worked out from the
// units; the closest tags for a name no unit has; the units listed one a line. Texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dralvo::calculator {

// One unit: its quantity mode (0 pressure, 1 flow) and its row in the mode's lists.
struct UnitRef {
  int mode = 0;
  int row = 0;
  friend bool operator==(const UnitRef&, const UnitRef&) = default;
};

// The unit a typed name stands for. Case, a caret before a power digit and a raised power digit
// do not count, and a water column's O may be typed as the list's zero:
//   "bar" -> {0, 1}   "MPA" -> {0, 6}   "kg/cm^2" -> {0, 9}   "mmH20" -> {0, 12}
//   "m3/godz" -> {1, 4}   "m^3/h" -> {1, 4}   "m³/h" -> {1, 4}   "l/h" -> {1, 2}   "bars" -> none
std::optional<UnitRef> UnitNamed(std::string_view name);

// The unit's tag as the result line writes it, and as the units are listed and completed:
//   {0, 7} -> "g/cm2"   {1, 4} -> "m3/h"
std::string_view UnitTag(UnitRef unit);

// The tags nearest to a name no unit has (fewest letters typed wrong, missing or extra; case does
// not count), best first, at most three; none when no tag is near.
//   "bra" -> {"bar"}   "kpas" -> {"kPa", ...}   "xyzzy" -> {}
std::vector<std::string_view> ClosestTags(std::string_view name);

// A pair of units of one quantity, as the lists would hold it.
struct UnitPair {
  int mode = 0;
  int sourceRow = 0;
  int targetRow = 0;
  friend bool operator==(const UnitPair&, const UnitPair&) = default;
};

// The pair two typed names give, or the Polish reason there is none: a name no unit has (with the
// closest tags), or a pressure unit with a flow unit.
struct UnitPairChoice {
  std::optional<UnitPair> pair;
  std::string problem;
};
UnitPairChoice UnitPairNamed(std::string_view source, std::string_view target);

// Every unit, one a line: the tag, a tab, the quantity's Polish name, a tab, the list's label.
//   "atm\tciśnienie\tatm [atm]\n" … "SCFM\twydajność\tstopa^3 na min [SCFM]\n"
std::string UnitListing();

}  // namespace dralvo::calculator
