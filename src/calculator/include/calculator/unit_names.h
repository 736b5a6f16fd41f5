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

// Whether a pressure is named as gauge ("barg", over the atmosphere's) or absolute ("bara").
enum class PressureReference { None, Gauge, Absolute };

struct NamedUnit {
  UnitRef unit;
  PressureReference reference = PressureReference::None;
};

// The unit a typed name stands for. Case, a caret before a power digit and a raised power digit
// do not count, and a water column's O may be typed as the list's zero. The litres and cubic
// metres are of air at normal conditions, so their normal names ("Nm3/h", "Nl/min") name them
// too; a pressure unit's tag may end in "g" (gauge) or "a" (absolute):
//   "bar" -> {0, 1}   "MPA" -> {0, 6}   "kg/cm^2" -> {0, 9}   "mmH20" -> {0, 12}
//   "m3/godz" -> {1, 4}   "m^3/h" -> {1, 4}   "Nm³/h" -> {1, 4}   "l/h" -> {1, 2}
//   "psig" -> {0, 11} gauge   "kPaa" -> {0, 5} absolute   "bars" -> none
std::optional<NamedUnit> UnitNamedWithReference(std::string_view name);
// The same, the mark left out.
std::optional<UnitRef> UnitNamed(std::string_view name);

// The unit's tag as the result line writes it, and as the units are listed and completed:
//   {0, 7} -> "g/cm2"   {1, 4} -> "m3/h"
std::string_view UnitTag(UnitRef unit);
// The tag with the mark of a gauge or absolute pressure:  ({0, 1}, Gauge) -> "barg"
std::string UnitTagWithReference(UnitRef unit, PressureReference reference);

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
// closest tags), an actual flow (ACFM, ICFM: it needs its pressure and temperature), a pressure
// unit with a flow unit, or a gauge pressure with an absolute one (they differ by the
// atmosphere's pressure, which the calculator does not assume). Two gauge or two absolute units,
// or either with a plain one, convert as the plain units: a difference of pressures converts by
// the same factor.
struct UnitPairChoice {
  std::optional<UnitPair> pair;
  PressureReference reference = PressureReference::None;  // the pair's mark, where one has it
  std::string problem;
};
UnitPairChoice UnitPairNamed(std::string_view source, std::string_view target);

// Every unit, one a line: the tag, a tab, the quantity's Polish name, a tab, the list's label, a
// tab, its other names, space-separated.
//   "atm\tciśnienie\tatm [atm]\tatmg atma\n" … "m3/h\twydajność\tm3/godz [m3/godz]\tNm3/h\n"
std::string UnitListing();

}  // namespace dralvo::calculator
