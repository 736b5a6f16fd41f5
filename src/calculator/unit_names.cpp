/*
 * Turns unit names people type into places in the unit catalogue, and says in Polish why two units
 * cannot be converted. Typed names and catalogue tags are folded to one spelling and compared,
 * first as plain names, then, for pressures, with a trailing gauge or absolute letter cut off. A
 * name that still matches nothing is measured against the tags by typing distance, to suggest near
 * ones. The pair check builds on these steps and stops at the first obstacle. No state is kept
 * between calls.
 */
#include "calculator/unit_names.h"

#include <algorithm>
#include <cstddef>

#include "calculator/error_box.h"
#include "dralvo/unit_catalogue.h"

namespace dralvo::calculator {
namespace {

constexpr int kModes = 2;
constexpr std::string_view kQuantityNames[kModes] = {"ciśnienie", "wydajność"};
// The genitive that "nie można przeliczyć" takes; after "na" the message uses kQuantityNames,
// whose form is also the accusative.
constexpr std::string_view kMeasures[kModes] = {"ciśnienia", "wydajności"};

// Neither the mode nor the row is checked here, so the unit must lie within the catalogue, as
// those from ForEachUnit do.
const UnitEntry& EntryOf(UnitRef unit) {
  return UnitsOf(static_cast<QuantityMode>(unit.mode))[static_cast<std::size_t>(unit.row)];
}

// The tag inside the label's last brackets or parentheses: "kg na cm^2 [kg/cm^2]" -> "kg/cm^2".
std::string_view ListTag(std::string_view label) {
  const std::size_t open = label.find_last_of("[(");
  // A label with nothing after its bracket is returned whole, which also keeps the length below
  // from wrapping under zero. In "kg na cm^2 [kg/cm^2]" the bracket is at 11 of 20 bytes, so 7
  // bytes are taken from 12.
  if (open == std::string_view::npos || label.size() < open + 2) return label;
  return label.substr(open + 1, label.size() - open - 2);
}

// A name as it is compared: lower case, no caret, raised digits as plain ones, a water column's
// zero as the letter O.  "mmH20" -> "mmh2o"   "m^3/H" -> "m3/h"   "m³/h" -> "m3/h"
std::string Folded(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size(); ++at) {
    const char c = name[at];
    if (c == '^') continue;
    // The raised 2 and 3 are two bytes in UTF-8, C2 B2 and C2 B3, so the second byte is skipped as
    // well.
    if (c == '\xC2' && at + 1 < name.size() && (name[at + 1] == '\xB2' || name[at + 1] == '\xB3')) {
      out += name[at + 1] == '\xB2' ? '2' : '3';
      ++at;
      continue;
    }
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // Runs after the lowering, so "H20" is found too; the changed text no longer matches, so the
  // search moves on.
  for (std::size_t at = out.find("h20"); at != std::string::npos; at = out.find("h20", at)) {
    out[at + 2] = 'o';
  }
  return out;
}

// Further names of the trade: the lists' litres and cubic metres are of air at normal
// conditions (0 °C, 1 atm), so the normal units are the same units. By mode and row.
constexpr std::string_view kOtherNames[2][14] = {
    {},
    {"Nl/s", "Nl/min", "Nl/h", "Nm3/min", "Nm3/h"},
};

// Pressure rows come first, then flow rows, each in list order. Lookups and suggestions settle
// ties by this order.
template <typename Visit>
void ForEachUnit(Visit visit) {
  for (int mode = 0; mode < kModes; ++mode) {
    const auto units = UnitsOf(static_cast<QuantityMode>(mode));
    for (std::size_t row = 0; row < units.size(); ++row)
      visit(UnitRef{mode, static_cast<int>(row)});
  }
}

// Letters typed wrong, missing, extra or swapped with their neighbour.
std::size_t TypingDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i bytes of a and the first j bytes of b.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap of neighbours costs one step, not two: "bra" against "bar" gives d[1][1] + 1 = 1,
      // which keeps "bar" within the limit of ClosestTags.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string Quoted(std::string_view name) {
  return "„" + PrintableText(name) + "”";
}

// Rows without a further name give an empty text. The table holds 14 rows a mode, so a longer list
// needs a wider table.
std::string_view OtherName(UnitRef unit) {
  return kOtherNames[unit.mode][unit.row];
}

// The unit a name stands for by its tags and other names alone.
std::optional<UnitRef> PlainUnitNamed(std::string_view name) {
  const std::string folded = Folded(name);
  std::optional<UnitRef> found;
  ForEachUnit([&](UnitRef unit) {
    // The first match wins. Without the check for an empty other name, an empty input would match
    // the first pressure unit.
    if (!found &&
        (folded == Folded(UnitTag(unit)) || folded == Folded(ListTag(EntryOf(unit).label)) ||
         (!OtherName(unit).empty() && folded == Folded(OtherName(unit))))) {
      found = unit;
    }
  });
  return found;
}

// A pressure unit's name with a gauge ("barg", "psig") or absolute ("bara", "kPaa") mark.
std::optional<NamedUnit> MarkedPressureNamed(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  const char mark = name.back();
  const PressureReference reference = (mark == 'g' || mark == 'G')   ? PressureReference::Gauge
                                      : (mark == 'a' || mark == 'A') ? PressureReference::Absolute
                                                                     : PressureReference::None;
  if (reference == PressureReference::None) return std::nullopt;
  const std::optional<UnitRef> unit = PlainUnitNamed(name.substr(0, name.size() - 1));
  // Only pressures carry a mark: "l/hg" leaves "l/h", a flow unit, and is refused.
  if (!unit || unit->mode != 0) return std::nullopt;
  return NamedUnit{*unit, reference};
}

}  // namespace

std::optional<NamedUnit> UnitNamedWithReference(std::string_view name) {
  // The plain reading goes first, since a plain tag may itself end in a mark's letter: "kPa" is
  // {0, 5} unmarked, and "kPaa" reaches the second reading.
  if (const std::optional<UnitRef> unit = PlainUnitNamed(name)) {
    return NamedUnit{*unit, PressureReference::None};
  }
  return MarkedPressureNamed(name);
}

std::optional<UnitRef> UnitNamed(std::string_view name) {
  const std::optional<NamedUnit> named = UnitNamedWithReference(name);
  if (!named) return std::nullopt;
  return named->unit;
}

std::string UnitTagWithReference(UnitRef unit, PressureReference reference) {
  std::string tag(UnitTag(unit));
  if (reference == PressureReference::Gauge) tag += 'g';
  if (reference == PressureReference::Absolute) tag += 'a';
  return tag;
}

std::string_view UnitTag(UnitRef unit) {
  std::string_view tag = EntryOf(unit).outputTag;  // " [m3/h]"
  // Drops the leading space and bracket and the closing bracket: " [m3/h]" has 7 bytes, so 4 are
  // taken from 2.
  return tag.substr(2, tag.size() - 3);
}

std::vector<std::string_view> ClosestTags(std::string_view name) {
  const std::string folded = Folded(name);
  struct Near {
    std::size_t distance;
    std::string_view tag;
  };
  std::vector<Near> near;
  ForEachUnit([&](UnitRef unit) {
    const std::string tag = Folded(UnitTag(unit));
    const std::size_t distance = TypingDistance(folded, tag);
    // The limit is half the shorter length, but at least 1: "kpas" and "kpa" allow 3 / 2 = 1, and
    // their distance is 1.
    if (distance <= std::max<std::size_t>(1, std::min(folded.size(), tag.size()) / 2)) {
      // Keeps the tag from UnitTag, not the folded copy, which ends with this call and would leave
      // the view dangling.
      near.push_back({distance, UnitTag(unit)});
    }
  });
  // Stable, so equally near tags stay in list order.
  std::stable_sort(near.begin(), near.end(),
                   [](const Near& a, const Near& b) { return a.distance < b.distance; });
  std::vector<std::string_view> tags;
  for (std::size_t i = 0; i < near.size() && i < 3; ++i) tags.push_back(near[i].tag);
  return tags;
}

UnitPairChoice UnitPairNamed(std::string_view source, std::string_view target) {
  UnitPairChoice choice;
  const std::optional<NamedUnit> from = UnitNamedWithReference(source);
  const std::optional<NamedUnit> to = UnitNamedWithReference(target);
  // The source is checked first, so when both names are unknown the message is about the source.
  for (const auto& [unit, name] : {std::pair{from, source}, std::pair{to, target}}) {
    if (unit) continue;
    const std::string folded = Folded(name);
    if (folded == "acfm" || folded == "icfm") {
      choice.problem =
          Quoted(name) +
          " to wydajność rzeczywista, w warunkach wlotu: do przeliczenia potrzeba jej ciśnienia "
          "i temperatury, a kalkulator liczy litry i metry sześcienne w warunkach normalnych "
          "(0 °C, 1 atm) i SCFM w standardowych";
      return choice;
    }
    choice.problem = "nieznana jednostka " + Quoted(name);
    const std::vector<std::string_view> closest = ClosestTags(name);
    for (std::size_t i = 0; i < closest.size(); ++i) {
      choice.problem += (i == 0 ? "; najbliższe: " : ", ") + std::string(closest[i]);
    }
    return choice;
  }
  // Past the loop both names have a unit, so from and to can be read without a check.
  if (from->unit.mode != to->unit.mode) {
    choice.problem = "nie można przeliczyć " +
                     std::string(kMeasures[static_cast<std::size_t>(from->unit.mode)]) + " (" +
                     Quoted(source) + ") na " +
                     std::string(kQuantityNames[static_cast<std::size_t>(to->unit.mode)]) + " (" +
                     Quoted(target) + ")";
    return choice;
  }
  const PressureReference a = from->reference;
  const PressureReference b = to->reference;
  if (a != PressureReference::None && b != PressureReference::None && a != b) {
    const bool gaugeFirst = a == PressureReference::Gauge;
    choice.problem = std::string("nie można przeliczyć ciśnienia ") +
                     (gaugeFirst ? "względnego" : "bezwzględnego") + " (" + Quoted(source) +
                     ") na " + (gaugeFirst ? "bezwzględne" : "względne") + " (" + Quoted(target) +
                     "): różnią się o ciśnienie atmosferyczne, którego kalkulator nie zakłada";
    return choice;
  }
  choice.pair = UnitPair{from->unit.mode, from->unit.row, to->unit.row};
  // A mark on either side marks the pair: "bar" to "psig" gives {0, 1, 11} with Gauge.
  choice.reference = a != PressureReference::None ? a : b;
  return choice;
}

std::string UnitListing() {
  std::string out;
  ForEachUnit([&](UnitRef unit) {
    out += UnitTag(unit);
    out += '\t';
    out += kQuantityNames[static_cast<std::size_t>(unit.mode)];
    out += '\t';
    out += EntryOf(unit).label;
    out += '\t';
    if (unit.mode == 0) {
      out += UnitTagWithReference(unit, PressureReference::Gauge) + ' ' +
             UnitTagWithReference(unit, PressureReference::Absolute);
    } else {
      // A flow unit without a further name leaves this field empty, but its tab is already
      // written, so each line keeps four fields.
      out += OtherName(unit);
    }
    out += '\n';
  });
  return out;
}

}  // namespace dralvo::calculator
