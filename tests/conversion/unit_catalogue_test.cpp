// The unit lists: texts, factors (as exact binary values) and emphasis offsets of every row.

#include "dralvo/unit_catalogue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "long_double_factor.h"

namespace dralvo {
namespace {

struct Row {
  const char* label;
  const char* inputTag;
  const char* outputTag;
  Factor toBase;
  Factor fromBase;
  int inputFromEnd;
  int outputFromEnd;
};

// Factors written as hexadecimal doubles: the nearest doubles to the decimals the calculator
// uses, worked out independently of the catalogue's own decimal literals.
constexpr Factor H(double exact) {
  return Factor::FromDouble(exact);
}

const std::vector<Row> kPressure = {
    {"atm [atm]", " [atm] = ", " [atm]", H(0x1.03645a1cac083p+0), H(0x1.f94e01a469dcap-1), 0, 0},
    {"bar [bar]", " [bar] = ", " [bar]", H(1), H(1), 0, 0},
    {"milibar [mbar]", " [mbar] = ", " [mbar]", H(0x1.0624dd2f1a9fcp-10), H(1000), 0, 0},
    {"paskal [Pa]", " [Pa] = ", " [Pa]", H(0x1.4f8b588e368f1p-17), H(100000), 0, 0},
    {"hektopaskal (hPa)", " [hPa] = ", " [hPa]", H(0x1.0624dd2f1a9fcp-10), H(1000), 0, 0},
    {"kilopaskal [kPa]", " [kPa] = ", " [kPa]", H(0x1.47ae147ae147bp-7), H(100), 0, 0},
    {"megapaskal [MPa]", " [MPa] = ", " [MPa]", H(10), H(0x1.999999999999ap-4), 0, 0},
    {"gram na cm^2 [g/cm^2]", " [g/cm2] = ", " [g/cm2]", H(0x1.0101010101010p-10), H(1020), 5, 2},
    {"kg na m^2 [kg/m^2]", " [kg/m2] = ", " [kg/m2]", H(0x1.9b521a418ff5dp-14),
     H(0x1.3ea94c0bbbb2ep+13), 5, 2},
    {"kg na cm^2 [kg/cm^2]", " [kg/cm2] = ", " [kg/cm2]", H(0x1.f619b90d083bap-1),
     H(0x1.050c1f2aca188p+0), 5, 2},
    {"mm słupa rtęci [mmHg]", " [mmHg] = ", " [mmHg]", H(0x1.5d867c3ece296p-10), H(750), 0, 0},
    {"funt na cal^2 [psi]", " [psi] = ", " [psi]", H(0x1.1a68c3a34d6e0p-4), H(0x1.d01eecb5c2139p+3),
     0, 0},
    {"mm słupa wody [mmH20]", " [mmH2O] = ", " [mmH2O]", H(0x1.9b0ab2e1693c0p-14),
     H(0x1.3ea94c0ad03dap+13), 0, 0},
    {"cm słupa wody [cmH20]", " [cmH2O] = ", " [cmH2O]", H(0x1.0129cbab649d4p-10), H(1020), 0, 0},
};

// The flow list's toBase factors are extended values; they are checked against x87 division
// below, so here only the fromBase side and the texts are listed.
const std::vector<Row> kFlow = {
    {"l/s [l/s]", " [l/s] = ", " [l/s]", H(1), H(1), 0, 0},
    {"l/min [l/min]", " [l/min] = ", " [l/min]", {}, H(60), 0, 0},
    {"l/godz [l/godz]", " [l/h] = ", " [l/h]", {}, H(3600), 0, 0},
    {"m3/min [m3/min]", " [m3/min] = ", " [m3/min]", {}, H(0x1.eb851eb851eb8p-5), 9, 6},
    {"m3/godz [m3/godz]", " [m3/h] = ", " [m3/h]", {}, H(0x1.ccccccccccccdp+1), 7, 4},
    {"stopa^3 na min [SCFM]", " [SCFM] = ", " [SCFM]", {}, H(0x1.1e9e1b089a027p+1), 0, 0},
};

void ExpectSame(Factor actual, Factor expected) {
  EXPECT_EQ(actual.significand, expected.significand);
  EXPECT_EQ(actual.exponent, expected.exponent);
}

void ExpectRows(QuantityMode mode, const std::vector<Row>& expected, bool checkToBase) {
  const auto units = UnitsOf(mode);
  ASSERT_EQ(units.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i) + " " + expected[i].label);
    const UnitEntry& u = units[i];
    EXPECT_EQ(u.label, expected[i].label);
    EXPECT_EQ(u.inputTag, expected[i].inputTag);
    EXPECT_EQ(u.outputTag, expected[i].outputTag);
    if (checkToBase || i == 0) ExpectSame(u.toBase, expected[i].toBase);
    ExpectSame(u.fromBase, expected[i].fromBase);
    EXPECT_EQ(u.inputEmphasisFromEnd, expected[i].inputFromEnd);
    EXPECT_EQ(u.outputEmphasisFromEnd, expected[i].outputFromEnd);
    // The output tag is the input tag without its " = ".
    EXPECT_EQ(std::string(u.inputTag), std::string(u.outputTag) + " = ");
    // Every factor is normalised: the top bit of its significand is set.
    EXPECT_NE(u.toBase.significand >> 63, 0u);
  }
}

TEST(UnitCatalogue, PressureRowsInOrder) {
  ExpectRows(QuantityMode::Pressure, kPressure, true);
}

TEST(UnitCatalogue, FlowRowsInOrder) {
  ExpectRows(QuantityMode::Flow, kFlow, false);
}

TEST(UnitCatalogue, EmphasisOffsetsPointAtThePowerDigit) {
  for (const auto mode : {QuantityMode::Pressure, QuantityMode::Flow}) {
    for (const UnitEntry& u : UnitsOf(mode)) {
      SCOPED_TRACE(std::string(u.label));
      if (u.inputEmphasisFromEnd > 0) {
        const char in =
            u.inputTag[u.inputTag.size() - static_cast<std::size_t>(u.inputEmphasisFromEnd)];
        const char out =
            u.outputTag[u.outputTag.size() - static_cast<std::size_t>(u.outputEmphasisFromEnd)];
        EXPECT_TRUE(in == '2' || in == '3');
        EXPECT_EQ(in, out);
      }
    }
  }
}

// The flow factors into l/s are the x87 quotients 1 / fromBase (and 1/60, 1/3600), rounded to
// a 64-bit significand. Checked where long double is that format.
TEST(UnitCatalogue, FlowToBaseEqualsExtendedReciprocals) {
  if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the x87 extended type here";
  const auto flow = UnitsOf(QuantityMode::Flow);
  const long double expected[] = {1.0L,
                                  1.0L / 60,
                                  1.0L / 3600,
                                  1.0L / static_cast<long double>(0.06),
                                  1.0L / static_cast<long double>(3.6),
                                  1.0L / static_cast<long double>(2.2392)};
  for (std::size_t i = 0; i < flow.size(); ++i) {
    SCOPED_TRACE(std::string(flow[i].label));
    EXPECT_EQ(ToLongDouble(flow[i].toBase), expected[i]);
  }
}

}  // namespace
}  // namespace dralvo
