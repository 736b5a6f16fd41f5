// Writes what dralvo-convert must print, worked out with ConvertEntry itself, for the inputs the
// engine's own tests find hard: hand-picked doubles and their neighbours (the writer's 18-digit
// rounding and its thresholds), exact midpoints between doubles and texts just beside them,
// 800- to 1500-digit texts, long runs of zeros, texts beyond the double and the extended range,
// and texts that are no number; over every unit pair of both quantities, with either separator.
//
//   digits_driver <output folder>
//
// The folder gets the values (one a line) and, for each run, the expected standard output;
// cases.txt names the runs, one a line: separator, "line" or "value", the two unit tags, the
// values file, the expected file and the expected exit status.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dralvo/conversion.h"

namespace dralvo {
namespace {

// SplitMix64: the same sequence on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  char Digit() { return static_cast<char>('0' + Next() % 10); }

 private:
  std::uint64_t state_;
};

// A double as a text that reads back as exactly that double, with '.' as the separator.
std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The exact decimal text of m × 2^e (m > 0), as "<digits>E<exponent>", in base-10^9 limbs.
std::string ExactText(std::uint64_t m, int e) {
  std::vector<std::uint32_t> n{static_cast<std::uint32_t>(m % 1000000000u),
                               static_cast<std::uint32_t>((m / 1000000000u) % 1000000000u),
                               static_cast<std::uint32_t>(m / 1000000000000000000u)};
  const auto multiply = [&n](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : n) {
      const std::uint64_t v = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(v % 1000000000u);
      carry = v / 1000000000u;
    }
    for (; carry != 0; carry /= 1000000000u)
      n.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
  };
  int power10 = 0;
  if (e >= 0) {
    for (int k = e; k > 0; k -= 16) multiply(std::uint32_t{1} << (k < 16 ? k : 16));
  } else {
    for (int k = -e; k > 0; k -= 13) {
      std::uint32_t p = 1;
      for (int j = 0; j < (k < 13 ? k : 13); ++j) p *= 5;
      multiply(p);
    }
    power10 = e;
  }
  while (n.size() > 1 && n.back() == 0) n.pop_back();
  std::string digits = std::to_string(n.back());
  char chunk[16];
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    std::snprintf(chunk, sizeof chunk, "%09u", static_cast<unsigned>(n[i]));
    digits += chunk;
  }
  return digits + "E" + std::to_string(power10);
}

std::vector<std::string> Values() {
  Random random(25);
  std::vector<std::string> values = {"1",
                                     "7",
                                     "1.50",
                                     ".",
                                     "-0",
                                     "0",
                                     "2",
                                     "9",
                                     "100",
                                     "3",
                                     "12.5",
                                     ".5",
                                     "12.",
                                     " 7 ",
                                     "+5",
                                     "-.5",
                                     "1e3",
                                     "1E",
                                     ".E5",
                                     "1E400",
                                     "1E4932",
                                     "2E4932",
                                     "1E5000",
                                     "1E-400",
                                     "+",
                                     "-",
                                     "E5",
                                     "- 5",
                                     "1,5",
                                     "1 000",
                                     "1.2.3",
                                     "\t1",
                                     "0x10",
                                     "1e+",
                                     "--1",
                                     "1E499",
                                     "1E0500",
                                     "1E308",
                                     "1E-308",
                                     "4.9406564584124654E-324",
                                     "2.4703282292062327E-324",
                                     "1.7976931348623157E308",
                                     "1.7976931348623158E308",
                                     "1.7976931348623159E308",
                                     "9007199254740993",
                                     "9007199254740993.0000000000000000001",
                                     "0.1",
                                     "0.2",
                                     "0.3",
                                     "zażółć",
                                     "1€"};
  // The writer's hard doubles, written exactly, and each power of ten with its neighbours.
  for (const double v :
       {86.84924747100915, 210.7999999999995, 999999999999999.9, 0.000099999999999999995,
        999999999999999.4, 0.99999999999999994, 9.9999999999999995e-5, 16.666666666666668, 1.0 / 3,
        2.0 / 3, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1234567890123456.0, 123456789012345.0}) {
    values.push_back(Exact(v));
    values.push_back(Exact(-v));
  }
  for (int e = -323; e <= 308; e += 7) {
    const double p = NumberFromText("1E" + std::to_string(e));
    values.push_back(Exact(std::nextafter(p, 0.0)));
    values.push_back(Exact(std::nextafter(p, HUGE_VAL)));
  }
  // Random doubles of every-day size and of every magnitude.
  for (int i = 0; i < 600; ++i) {
    const double mantissa = static_cast<double>(random.Next() >> 11) / 9007199254740992.0;
    values.push_back(Exact(std::ldexp(mantissa, random.Range(-20, 40))));
  }
  for (int i = 0; i < 200; ++i) {
    const double mantissa = static_cast<double>(random.Next() >> 11) / 9007199254740992.0;
    values.push_back(Exact(std::ldexp(mantissa, random.Range(-1070, 1020))));
  }
  // Exact midpoints between neighbouring doubles.
  for (int i = 0; i < 300; ++i) {
    const std::uint64_t m = (random.Next() >> 11) | (std::uint64_t{1} << 52);
    values.push_back(ExactText(2 * m + 1, random.Range(-1074, 971) - 1));
  }
  // Long texts: 800 to 1500 random digits with the separator somewhere, and runs of zeros.
  for (int i = 0; i < 40; ++i) {
    std::string text;
    const int length = random.Range(800, 1500);
    const int point = random.Range(0, length);
    for (int k = 0; k < length; ++k) {
      if (k == point) text += '.';
      text += random.Digit();
    }
    values.push_back(text + "E" + std::to_string(random.Range(-345, 330) - point));
  }
  for (int i = 0; i < 60; ++i) {
    std::string text = (i % 2 == 0) ? "0." : "";
    text.append(static_cast<std::size_t>(random.Range(0, 340)), '0');
    for (int k = random.Range(1, 25); k > 0; --k) text += random.Digit();
    text.append(static_cast<std::size_t>(random.Range(0, 400)), '0');
    values.push_back(text);
  }
  return values;
}

std::string Tag(std::span<const UnitEntry> units, int row) {
  const std::string_view tag = units[static_cast<std::size_t>(row)].outputTag;  // " [m3/h]"
  return std::string(tag.substr(2, tag.size() - 3));
}

// The same text with the other separator: '.' and ',' trade places.
std::string WithComma(std::string text) {
  for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
  return text;
}

// What dralvo-convert prints for a value: the value text, or the whole line with the power
// digits raised (² and ³ are the only ones the units have); an empty line where it fails.
std::string Expected(const std::string& value, QuantityMode mode, int source, int target, bool line,
                     bool& failed) {
  const auto units = UnitsOf(mode);
  try {
    const ConversionOutcome outcome =
        ConvertEntry(value, mode, source, units[static_cast<std::size_t>(source)].label, target,
                     units[static_cast<std::size_t>(target)].label);
    if (!line) return outcome.valueText;
    std::string out;
    int index = 0;
    for (std::size_t at = 0; at < outcome.line.size(); ++index) {
      const auto lead = static_cast<unsigned char>(outcome.line[at]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      const char c = outcome.line[at];
      if (index > 0 && (index == outcome.inputEmphasis || index == outcome.outputEmphasis)) {
        out += c == '2' ? "\u00B2" : "\u00B3";
      } else {
        out += outcome.line.substr(at, length);
      }
      at += length;
    }
    return out;
  } catch (const Exception&) {
    failed = true;
    return {};
  }
}

}  // namespace
}  // namespace dralvo

int main(int argc, char** argv) {
  using namespace dralvo;
  if (argc != 2) {
    std::cerr << "usage: digits_driver <output folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<std::string> values = Values();
  std::ofstream cases(folder + "/cases.txt", std::ios::binary);
  for (const char separator : {',', '.'}) {
    const std::string name = separator == ',' ? "comma" : "point";
    const std::string valuesFile = "values-" + name + ".txt";
    std::ofstream out(folder + "/" + valuesFile, std::ios::binary);
    for (const std::string& value : values)
      out << (separator == ',' ? WithComma(value) : value) << '\n';
    SetDecimalSeparator(std::string_view(&separator, 1));
    for (const QuantityMode mode : {QuantityMode::Pressure, QuantityMode::Flow}) {
      const auto units = UnitsOf(mode);
      for (int source = 0; source < static_cast<int>(units.size()); ++source) {
        for (int target = 0; target < static_cast<int>(units.size()); ++target) {
          // Every pair with the comma; with the full stop, the pairs from one source only.
          if (separator == '.' && source != 1) continue;
          for (const bool line : {false, true}) {
            const std::string expectedFile = "expected-" + name + "-" +
                                             std::to_string(static_cast<int>(mode)) + "-" +
                                             std::to_string(source) + "-" + std::to_string(target) +
                                             (line ? "-line" : "") + ".txt";
            std::ofstream expected(folder + "/" + expectedFile, std::ios::binary);
            bool failed = false;
            for (const std::string& value : values) {
              expected << Expected(separator == ',' ? WithComma(value) : value, mode, source,
                                   target, line, failed)
                       << '\n';
            }
            cases << separator << ' ' << (line ? "line" : "value") << ' ' << Tag(units, source)
                  << ' ' << Tag(units, target) << ' ' << valuesFile << ' ' << expectedFile << ' '
                  << (failed ? 1 : 0) << '\n';
          }
        }
      }
    }
  }
  return cases.good() ? 0 : 1;
}
