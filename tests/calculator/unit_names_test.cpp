// Units by the names people type, the quantity worked out from them, the closest tags of an
// unknown name and the listing, by table.

#include "calculator/unit_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dralvo::calculator {
namespace {

// A UnitRef is the quantity (0 pressure, 1 flow) and the unit's row in that quantity's list.
// Lookup ignores case but wants the whole name: "bars" and " bar" find nothing, and neither does a
// full list label such as "stopa^3 na min [SCFM]".
TEST(UnitNames, EveryTagAndTypedSpellingFindsItsUnit) {
  const struct {
    const char* name;
    std::optional<UnitRef> unit;
  } cases[] = {
      {"atm", UnitRef{0, 0}},
      {"bar", UnitRef{0, 1}},
      {"BAR", UnitRef{0, 1}},
      {"mbar", UnitRef{0, 2}},
      {"Pa", UnitRef{0, 3}},
      {"hPa", UnitRef{0, 4}},
      {"kpa", UnitRef{0, 5}},
      {"MPa", UnitRef{0, 6}},
      {"mpa", UnitRef{0, 6}},  // case does not count, and no unit is the millipascal
      {"g/cm2", UnitRef{0, 7}},
      {"g/cm^2", UnitRef{0, 7}},
      {"kg/m^2", UnitRef{0, 8}},
      {"kg/cm2", UnitRef{0, 9}},
      {"kg/cm^2", UnitRef{0, 9}},
      {"kg/cm²", UnitRef{0, 9}},
      {"mmHg", UnitRef{0, 10}},
      {"PSI", UnitRef{0, 11}},
      {"mmH2O", UnitRef{0, 12}},
      {"mmH20", UnitRef{0, 12}},  // the list's digit zero
      {"mmh2o", UnitRef{0, 12}},
      {"cmH20", UnitRef{0, 13}},
      {"l/s", UnitRef{1, 0}},
      {"l/min", UnitRef{1, 1}},
      {"l/h", UnitRef{1, 2}},
      {"l/godz", UnitRef{1, 2}},
      {"m3/min", UnitRef{1, 3}},
      {"m^3/min", UnitRef{1, 3}},
      {"m3/h", UnitRef{1, 4}},
      {"m3/godz", UnitRef{1, 4}},
      {"M^3/H", UnitRef{1, 4}},
      {"m³/h", UnitRef{1, 4}},
      {"SCFM", UnitRef{1, 5}},
      {"scfm", UnitRef{1, 5}},
      // The lists' litres and cubic metres are normal ones, so the normal names find them.
      {"Nl/s", UnitRef{1, 0}},
      {"nl/min", UnitRef{1, 1}},
      {"NL/H", UnitRef{1, 2}},
      {"Nm3/min", UnitRef{1, 3}},
      {"Nm3/h", UnitRef{1, 4}},
      {"Nm³/h", UnitRef{1, 4}},
      {"Nm^3/h", UnitRef{1, 4}},
      {"Nscfm", std::nullopt},
      // A gauge or absolute mark on any pressure unit, and on no flow unit.
      {"barg", UnitRef{0, 1}},
      {"psia", UnitRef{0, 11}},
      {"kPag", UnitRef{0, 5}},
      {"kPaa", UnitRef{0, 5}},
      {"kg/cm²g", UnitRef{0, 9}},
      {"mmHgg", UnitRef{0, 10}},
      {"l/sg", std::nullopt},
      {"ba", std::nullopt},
      {"g", std::nullopt},
      {"ACFM", std::nullopt},
      {"", std::nullopt},
      {"bars", std::nullopt},
      {" bar", std::nullopt},
      {"m3", std::nullopt},
      {"cfm", std::nullopt},  // SCFM's factor is for standard cubic feet only
      {"stopa^3 na min [SCFM]", std::nullopt},
  };
  for (const auto& c : cases) {
    // The name is added to a failure's report, since all rows share the same check.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnitNamed(c.name), c.unit);
  }
}

// The mark is the letter left over after a complete unit name. "kPa" is a unit by itself, so its
// last letter is no mark, while "kPaa" has one letter more and is absolute.
TEST(UnitNames, GaugeAndAbsoluteMarks) {
  const struct {
    const char* name;
    PressureReference reference;
  } cases[] = {
      {"bar", PressureReference::None},
      {"BARG", PressureReference::Gauge},
      {"psig", PressureReference::Gauge},
      {"bara", PressureReference::Absolute},
      {"mmH2Oa", PressureReference::Absolute},
      {"kPa", PressureReference::None},  // the pascal's a is no mark
      {"Pa", PressureReference::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This has to be an ASSERT, because the next line dereferences the optional. A name that is
    // not found ends the whole test here, so the rows after it and the tag checks below do not
    // run.
    ASSERT_TRUE(UnitNamedWithReference(c.name));
    EXPECT_EQ(UnitNamedWithReference(c.name)->reference, c.reference);
  }
  // The way back from a unit and its reference to a name: the mark is put straight after the tag,
  // and None adds nothing, which is also what a flow unit gets.
  EXPECT_EQ(UnitTagWithReference({0, 11}, PressureReference::Gauge), "psig");
  EXPECT_EQ(UnitTagWithReference({0, 5}, PressureReference::Absolute), "kPaa");
  EXPECT_EQ(UnitTagWithReference({1, 4}, PressureReference::None), "m3/h");
}

// Tags and lookup must agree in both directions: the tag written for a unit, typed back in, has to
// find that same quantity and row.
TEST(UnitNames, EveryUnitIsFoundByItsOwnTag) {
  for (int mode = 0; mode < 2; ++mode) {
    // The row counts are written out, 14 pressure and 6 flow units. A unit added at the end of a
    // list is not covered here until its count is raised.
    for (int row = 0; row < (mode == 0 ? 14 : 6); ++row) {
      EXPECT_EQ(UnitNamed(UnitTag({mode, row})), (UnitRef{mode, row})) << UnitTag({mode, row});
    }
  }
  // The loop would pass with any spelling that lookup accepts, so these lines fix the exact one: a
  // plain 2 or 3 instead of a raised digit, and the letter O in mmH2O.
  EXPECT_EQ(UnitTag({0, 7}), "g/cm2");
  EXPECT_EQ(UnitTag({0, 12}), "mmH2O");
  EXPECT_EQ(UnitTag({1, 4}), "m3/h");
}

// The order of the suggestions is part of the result, because whole vectors are compared: "bars"
// must give bar before mbar. A name close to nothing, and the empty name, give an empty list.
TEST(UnitNames, ClosestTagsOfAnUnknownName) {
  const struct {
    const char* name;
    // The views in this table point at string literals, which live as long as the program.
    std::vector<std::string_view> tags;
  } cases[] = {
      {"bra", {"bar"}},    {"bars", {"bar", "mbar"}},
      {"kpas", {"kPa"}},   {"cfm", {"SCFM"}},
      {"m3/hr", {"m3/h"}}, {"mmH2", {"mmHg", "mmH2O", "cmH2O"}},
      {"xyzzy", {}},       {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClosestTags(c.name), c.tags);
  }
}

// Each row expects either a pair and an empty problem, or no pair and a reason. Both fields are
// checked, so a pair that arrives with a message fails as well. The order of the names counts: psi
// to bar would be {0, 11, 1}, not {0, 1, 11}.
TEST(UnitNames, PairOfOneQuantityOrTheReasonThereIsNone) {
  const struct {
    const char* source;
    const char* target;
    std::optional<UnitPair> pair;
    const char* problem;
  } cases[] = {
      {"bar", "psi", UnitPair{0, 1, 11}, ""},
      {"m3/godz", "L/MIN", UnitPair{1, 4, 1}, ""},
      {"psi", "psi", UnitPair{0, 11, 11}, ""},
      {"bra", "psi", std::nullopt, "nieznana jednostka „bra”; najbliższe: bar"},
      {"bar", "xyzzy", std::nullopt, "nieznana jednostka „xyzzy”"},
      {"b\x1b[2Jr", "psi", std::nullopt, "nieznana jednostka „b␛[2Jr”"},
      {"bar", "l/s", std::nullopt, "nie można przeliczyć ciśnienia („bar”) na wydajność („l/s”)"},
      {"SCFM", "kPa", std::nullopt,
       "nie można przeliczyć wydajności („SCFM”) na ciśnienie („kPa”)"},
      {"Nm3/h", "SCFM", UnitPair{1, 4, 5}, ""},
      // A difference of pressures converts by the plain factor; gauge and absolute differ by
      // the atmosphere's pressure.
      {"psig", "barg", UnitPair{0, 11, 1}, ""},
      {"bara", "kPaa", UnitPair{0, 1, 5}, ""},
      {"barg", "psi", UnitPair{0, 1, 11}, ""},
      {"bar", "psia", UnitPair{0, 1, 11}, ""},
      {"barg", "psia", std::nullopt,
       "nie można przeliczyć ciśnienia względnego („barg”) na bezwzględne („psia”): różnią się o "
       "ciśnienie atmosferyczne, którego kalkulator nie zakłada"},
      {"kPaa", "psig", std::nullopt,
       "nie można przeliczyć ciśnienia bezwzględnego („kPaa”) na względne („psig”): różnią się o "
       "ciśnienie atmosferyczne, którego kalkulator nie zakłada"},
      {"icfm", "l/s", std::nullopt,
       "„icfm” to wydajność rzeczywista, w warunkach wlotu: do przeliczenia potrzeba jej ciśnienia "
       "i "
       "temperatury, a kalkulator liczy litry i metry sześcienne w warunkach normalnych (0 °C, 1 "
       "atm) i SCFM w standardowych"},
  };
  for (const auto& c : cases) {
    // The first name is made a std::string because two C strings cannot be joined with +.
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    const UnitPairChoice choice = UnitPairNamed(c.source, c.target);
    EXPECT_EQ(choice.pair, c.pair);
    EXPECT_EQ(choice.problem, c.problem);
  }
}

TEST(UnitNames, ListingHasEveryUnitOneALine) {
  const std::string listing = UnitListing();
  // 14 pressure and 6 flow units make 20 line ends, so there is no heading line and the last
  // unit's line is ended too.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 20);
  // Position 0 means that the listing starts directly with the first unit. The columns, split by
  // tabs, are the tag, the quantity, the list's label and the other accepted names.
  EXPECT_EQ(listing.find("atm\tciśnienie\tatm [atm]\tatmg atma\n"), 0u);
  // The leading line break ties the match to the start of a line. The tag has the letter O while
  // the label keeps its digit zero, so the two columns differ here.
  EXPECT_NE(listing.find("\nmmH2O\tciśnienie\tmm słupa wody [mmH20]\tmmH2Og mmH2Oa\n"),
            std::string::npos);
  EXPECT_NE(listing.find("\nm3/h\twydajność\tm3/godz [m3/godz]\tNm3/h\n"), std::string::npos);
  // SCFM has no other names, yet the tab before the empty last column stays, so every line checked
  // here splits into four columns.
  EXPECT_TRUE(listing.ends_with("\nSCFM\twydajność\tstopa^3 na min [SCFM]\t\n"));
}

}  // namespace
}  // namespace dralvo::calculator
