// The two unit lists. Factors are kept exactly as the calculator has always used them, including
// the pairs that are not reciprocal (mmH2O, cmH2O, mmHg), so results match to the last digit.

#include "dralvo/unit_catalogue.h"

#include <array>

namespace dralvo {
namespace {

constexpr Factor D(double value) {
  return Factor::FromDouble(value);
}

// Flow factors into l/s: the nearest 64-bit-significand values to these quotients, as an x87
// division of 1 by the stored fromBase gives them (so 1/0.06 is 16.66…672836, not …666667).
constexpr Factor kPerMinute{0x8888888888888889u, -69};       // 1/60 = 0.0166666666666666666675
constexpr Factor kPerHour{0x91a2b3c4d5e6f809u, -75};         // 1/3600 = 0.000277777777777777777775
constexpr Factor kCubicPerMinute{0x85555555555556b9u, -59};  // 1/0.06 = 16.6666666666666672836
constexpr Factor kCubicPerHour{0x8e38e38e38e38d3cu, -65};    // 1/3.6 = 0.277777777777777770923
constexpr Factor kScfm{0xe4a730ee87e9556au, -65};            // 1/2.2392 = 0.446588067166845330378

constexpr std::array<UnitEntry, 14> kPressure{{
    {"atm [atm]", " [atm] = ", " [atm]", D(1.01325), D(0.986923266716013), 0, 0},
    {"bar [bar]", " [bar] = ", " [bar]", D(1), D(1), 0, 0},
    {"milibar [mbar]", " [mbar] = ", " [mbar]", D(0.001), D(1000), 0, 0},
    {"paskal [Pa]", " [Pa] = ", " [Pa]", D(0.00001), D(100000), 0, 0},
    {"hektopaskal (hPa)", " [hPa] = ", " [hPa]", D(0.001), D(1000), 0, 0},
    {"kilopaskal [kPa]", " [kPa] = ", " [kPa]", D(0.01), D(100), 0, 0},
    {"megapaskal [MPa]", " [MPa] = ", " [MPa]", D(10), D(0.1), 0, 0},
    {"gram na cm^2 [g/cm^2]", " [g/cm2] = ", " [g/cm2]", D(0.000980392156862745), D(1020), 5, 2},
    {"kg na m^2 [kg/m^2]", " [kg/m2] = ", " [kg/m2]", D(0.0000980664999810066), D(10197.1621317543),
     5, 2},
    {"kg na cm^2 [kg/cm^2]", " [kg/cm2] = ", " [kg/cm2]", D(0.980664999810066), D(1.01971621317543),
     5, 2},
    {"mm słupa rtęci [mmHg]", " [mmHg] = ", " [mmHg]", D(0.00133333333333333), D(750), 0, 0},
    {"funt na cal^2 [psi]", " [psi] = ", " [psi]", D(0.068947567186878), D(14.5037749814952), 0, 0},
    // The labels say "H20" with a zero while the tags say "H2O": both are kept as they are.
    {"mm słupa wody [mmH20]", " [mmH2O] = ", " [mmH2O]", D(0.000098), D(10197.16213), 0, 0},
    {"cm słupa wody [cmH20]", " [cmH2O] = ", " [cmH2O]", D(0.000981), D(1020), 0, 0},
}};

constexpr std::array<UnitEntry, 6> kFlow{{
    {"l/s [l/s]", " [l/s] = ", " [l/s]", D(1), D(1), 0, 0},
    {"l/min [l/min]", " [l/min] = ", " [l/min]", kPerMinute, D(60), 0, 0},
    {"l/godz [l/godz]", " [l/h] = ", " [l/h]", kPerHour, D(3600), 0, 0},
    {"m3/min [m3/min]", " [m3/min] = ", " [m3/min]", kCubicPerMinute, D(0.06), 9, 6},
    {"m3/godz [m3/godz]", " [m3/h] = ", " [m3/h]", kCubicPerHour, D(3.6), 7, 4},
    {"stopa^3 na min [SCFM]", " [SCFM] = ", " [SCFM]", kScfm, D(2.2392), 0, 0},
}};

}  // namespace

std::span<const UnitEntry> UnitsOf(QuantityMode mode) {
  if (mode == QuantityMode::Flow) return kFlow;
  return kPressure;
}

}  // namespace dralvo
