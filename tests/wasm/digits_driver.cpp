// Writes the engine's digits for a large fixed set of inputs, one result per line, so that two
// builds of the engine (native and WebAssembly) can be compared byte for byte:
//   writer    doubles (random bit patterns, hand-picked, powers of two and of ten and their
//             neighbours) through NumberToText, and the text back through NumberFromText
//   reader    hard texts: exact midpoints between doubles and texts just above and below them,
//             very long digit strings, long runs of zeros, the edges of the extended range, and
//             invalid texts (the error message)
//   convert   ConvertEntry over every unit pair of both quantities for many entry texts
//   products  ExtendedProduct of random doubles and factors, one hash per block
// The inputs come from a generator of its own with a fixed seed, so that no library's random
// distributions, which differ between standard libraries, take part.
//
//   digits_driver <output file>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dralvo/conversion.h"
#include "dralvo/ieee_double.h"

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
  // A number in [0, n).
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1)));
  }
  char Digit() { return static_cast<char>('0' + Below(10)); }

 private:
  std::uint64_t state_;
};

// FNV-1a over bytes: a short, portable fingerprint of long texts and of blocks of results.
class Fingerprint {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3u;
    }
  }
  void Add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (word >> (8 * i)) & 0xff;
      hash_ *= 0x100000001b3u;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325u;
};

std::uint64_t Hash(std::string_view text) {
  Fingerprint f;
  f.Add(text);
  return f.Value();
}

// The pieces one after the other (std::string's operator+ from a literal trips a false
// -Wrestrict in GCC 12).
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

std::uint64_t Bits(double value) {
  return IeeeDouble(value).Bits();
}

class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) {}
  void Line(const std::string& line) {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
  }
  std::FILE* file() const { return file_; }

 private:
  std::FILE* file_;
};

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The outcome of reading a text: the double's bits, or the error message (its fingerprint when
// it echoes a long text).
std::string ReadResult(std::string_view text) {
  try {
    return Hex(Bits(NumberFromText(text)));
  } catch (const Exception& e) {
    if (e.message().size() <= 120) return Join({"error ", e.message()});
    return Join({"error #", Hex(Hash(e.message()))});
  }
}

// Shown texts of up to 60 characters go into the line as they are, longer ones by fingerprint.
std::string Shown(std::string_view text) {
  if (text.size() <= 60) return std::string(text);
  return Join({"#", Hex(Hash(text)), "/", std::to_string(text.size())});
}

// ---- writer ---------------------------------------------------------------------------------

std::vector<double> WriterValues(Random& random) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.5,
                                1.0 / 3,
                                2.0 / 3,
                                16.666666666666668,
                                0.1,
                                0.15,
                                -2.5,
                                0.0001,
                                0.00001,
                                0.000012345,
                                123456789012345.0,
                                999999999999999.0,
                                1e15,
                                1234567890123456.0,
                                1e100,
                                1e-100,
                                DBL_MAX,
                                DBL_MIN,
                                DBL_TRUE_MIN,
                                86.84924747100915,
                                210.7999999999995,
                                999999999999999.9,
                                0.000099999999999999995,
                                999999999999999.4,
                                0.99999999999999994,
                                9.9999999999999995e-5};
  // Powers of two over the whole range, and each power of ten with its two neighbours.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  // (Read from text, as the C library's pow is not correctly rounded everywhere.)
  for (int e = -323; e <= 308; ++e) {
    const double p = NumberFromText(Join({"1E", std::to_string(e)}));
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, HUGE_VAL));
  }
  // Random bit patterns (every magnitude), and random values of every-day size.
  for (int i = 0; i < 100000; ++i) {
    const double v = IeeeDouble::FromBits(random.Next());
    if (std::isfinite(v)) values.push_back(v);
  }
  for (int i = 0; i < 30000; ++i) {
    const double mantissa = static_cast<double>(random.Next() >> 11) / 9007199254740992.0;
    values.push_back(std::ldexp(mantissa, random.Range(-20, 60)));
  }
  return values;
}

long long WriteSection(Output& out, Random& random) {
  long long count = 0;
  SetDecimalSeparator(".");
  for (const double v : WriterValues(random)) {
    const std::string text = NumberToText(v);
    out.Line(Join({"w ", Hex(Bits(v)), " ", text, " ", ReadResult(text)}));
    ++count;
  }
  // The other separator on a sample of values.
  SetDecimalSeparator(",");
  for (int i = 0; i < 2000; ++i) {
    // One draw per statement: the order in which a call's arguments are evaluated differs
    // between compilers.
    const double mantissa = static_cast<double>(random.Next() >> 11);
    const double v = std::ldexp(mantissa, random.Range(-80, 0));
    const std::string text = NumberToText(v);
    out.Line(Join({"w, ", Hex(Bits(v)), " ", text, " ", ReadResult(text)}));
    ++count;
  }
  SetDecimalSeparator(".");
  return count;
}

// ---- reader ---------------------------------------------------------------------------------

// A non-negative integer in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;

void MultiplySmall(Limbs& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto& limb : n) {
    const std::uint64_t v = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(v % 1000000000u);
    carry = v / 1000000000u;
  }
  while (carry != 0) {
    n.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
    carry /= 1000000000u;
  }
}

std::string DecimalDigits(const Limbs& n) {
  std::string digits = std::to_string(n.back());
  char chunk[16];
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    std::snprintf(chunk, sizeof chunk, "%09u", static_cast<unsigned>(n[i]));
    digits += chunk;
  }
  return digits;
}

// The exact decimal text of m × 2^e (m > 0) in the form "<digits>E<exponent>".
std::string ExactText(std::uint64_t m, int e) {
  Limbs n{static_cast<std::uint32_t>(m % 1000000000u),
          static_cast<std::uint32_t>((m / 1000000000u) % 1000000000u),
          static_cast<std::uint32_t>(m / 1000000000000000000u)};
  while (n.size() > 1 && n.back() == 0) n.pop_back();
  int power10 = 0;
  if (e >= 0) {
    for (int k = e; k > 0; k -= 16) MultiplySmall(n, std::uint32_t{1} << (k < 16 ? k : 16));
  } else {
    // m × 2^e = m × 5^-e × 10^e
    for (int k = -e; k > 0; k -= 13) {
      std::uint32_t p = 1;
      for (int j = 0; j < (k < 13 ? k : 13); ++j) p *= 5;
      MultiplySmall(n, p);
    }
    power10 = e;
  }
  return Join({DecimalDigits(n), "E", std::to_string(power10)});
}

// Just above a text "<digits>E<x>": the same digits with "000001" more and the exponent moved.
std::string Above(const std::string& exact) {
  const auto e = exact.find('E');
  return Join({exact.substr(0, e), "000001E", std::to_string(std::stoi(exact.substr(e + 1)) - 6)});
}

// Just below a text "<digits>E<x>" (digits not all zero): one unit less in the last digit,
// then "999999", with the exponent moved.
std::string Below(const std::string& exact) {
  const auto e = exact.find('E');
  std::string digits = exact.substr(0, e);
  std::size_t i = digits.size();
  while (digits[--i] == '0') digits[i] = '9';
  --digits[i];
  return Join({digits, "999999E", std::to_string(std::stoi(exact.substr(e + 1)) - 6)});
}

std::vector<std::string> ReaderTexts(Random& random) {
  std::vector<std::string> texts = {"12.5",
                                    ".",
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
                                    "",
                                    "+",
                                    "-",
                                    "E5",
                                    "- 5",
                                    "1,5",
                                    "1 000",
                                    "1.2.3",
                                    "\t1",
                                    "2E4932",
                                    "1E5000",
                                    "1E499",
                                    "1E0500",
                                    "-0",
                                    "1E-400",
                                    "0.000",
                                    "4.9406564584124654E-324",
                                    "2.4703282292062327E-324",
                                    "2.4703282292062328E-324",
                                    "1.7976931348623157E308",
                                    "1.7976931348623158E308",
                                    "1.7976931348623159E308",
                                    "179769313486231580793728971405301E276",
                                    "9007199254740993",
                                    "9007199254740993.0000000000000000001",
                                    "0.1",
                                    "0.2",
                                    "0.3"};
  // Exact midpoints between neighbouring doubles, and texts just above and below them, over
  // every magnitude: normal, subnormal, and around the powers of two.
  for (int i = 0; i < 6000; ++i) {
    int e = 0;
    std::uint64_t m = 0;
    switch (i % 3) {
      case 0:  // a random normal double
        m = (random.Next() >> 11) | (std::uint64_t{1} << 52);
        e = random.Range(-1074, 971);
        break;
      case 1:  // a subnormal
        m = (random.Next() >> 12) | 1;
        e = -1074;
        break;
      default:  // a power of two, where the gap below is half the gap above
        m = std::uint64_t{1} << 52;
        e = random.Range(-1074, 971);
        break;
    }
    // The midpoint above m × 2^e is (2m + 1) × 2^(e-1).
    const std::string exact = ExactText(2 * m + 1, e - 1);
    texts.push_back(exact);
    texts.push_back(Above(exact));
    texts.push_back(Below(exact));
  }
  // Very long texts: 800 to 1500 random digits, the separator somewhere.
  for (int i = 0; i < 15000; ++i) {
    std::string text;
    const int length = random.Range(800, 1500);
    const int point = random.Range(0, length);
    for (int k = 0; k < length; ++k) {
      if (k == point) text += '.';
      text += random.Digit();
    }
    // The value lands anywhere from below the subnormals to beyond the double range.
    text += 'E';
    text += std::to_string(random.Range(-345, 330) - point);
    texts.push_back(text);
  }
  // Long runs of zeros around a few digits, and digit strings with a fixed exponent.
  for (int i = 0; i < 15000; ++i) {
    std::string text = (i % 2 == 0) ? "0." : "";
    text.append(static_cast<std::size_t>(random.Range(0, 340)), '0');
    for (int k = random.Range(1, 25); k > 0; --k) text += random.Digit();
    text.append(static_cast<std::size_t>(random.Range(0, 400)), '0');
    if (i % 3 == 0) text += Join({"e-", std::to_string(random.Range(0, 499))});
    texts.push_back(text);
  }
  // Short texts of every kind: up to 25 digits, a separator, a sign, an exponent.
  for (int i = 0; i < 20000; ++i) {
    std::string text = (i % 5 == 0) ? "-" : "";
    const int length = random.Range(1, 25);
    const int point = random.Range(0, length + 3);
    for (int k = 0; k < length; ++k) {
      if (k == point) text += '.';
      text += random.Digit();
    }
    if (i % 2 == 0) text += Join({"E", std::to_string(random.Range(-340, 320))});
    texts.push_back(text);
  }
  // The edge of the extended range: 4933-digit texts on both sides of the limit.
  for (int i = 0; i < 40; ++i) {
    std::string text = i % 2 == 0 ? "118973149535723176505" : "118973149535723176502";
    while (text.size() < 4933) text += random.Digit();
    texts.push_back(text);
  }
  return texts;
}

long long ReadSection(Output& out, Random& random) {
  long long count = 0;
  SetDecimalSeparator(".");
  for (const std::string& text : ReaderTexts(random)) {
    out.Line(Join({"r ", Shown(text), " ", ReadResult(text)}));
    ++count;
  }
  return count;
}

// ---- convert --------------------------------------------------------------------------------

std::vector<std::string> EntryTexts(Random& random) {
  std::vector<std::string> entries = {"1",
                                      "7",
                                      "1,50",
                                      ",",
                                      "-0",
                                      "0",
                                      "2",
                                      "9",
                                      "100",
                                      "3",
                                      "1E308",
                                      "1E-320",
                                      "1e400",
                                      "12abc",
                                      "1.5",
                                      " 7 ",
                                      "999999999999999",
                                      "-,5",
                                      "1E15"};
  SetDecimalSeparator(",");
  while (entries.size() < 300) {
    const double mantissa = static_cast<double>(random.Next() >> 11) / 9007199254740992.0;
    double v = std::ldexp(mantissa, random.Range(-40, 60));
    if (random.Below(4) == 0) v = IeeeDouble::FromBits(random.Next());
    if (!std::isfinite(v)) continue;
    entries.push_back(NumberToText(v));
  }
  return entries;
}

std::string Outcome(std::string_view entry, QuantityMode mode, int from, int to) {
  try {
    const ConversionOutcome o =
        ConvertEntry(entry, mode, from, from >= 0 ? "x" : "", to, to >= 0 ? "x" : "");
    return Join({o.kind == ConversionOutcome::Kind::Result ? "R " : "P ", o.line, " | ",
                 std::to_string(o.inputEmphasis), " ", std::to_string(o.outputEmphasis), " | ",
                 o.valueText});
  } catch (const Exception& e) {
    return Join({"E ", e.message()});
  }
}

long long ConvertSection(Output& out, Random& random) {
  long long count = 0;
  const std::vector<std::string> entries = EntryTexts(random);
  SetDecimalSeparator(",");
  for (const auto mode : {QuantityMode::Pressure, QuantityMode::Flow}) {
    const int units = static_cast<int>(UnitsOf(mode).size());
    for (int from = 0; from < units; ++from) {
      for (int to = 0; to < units; ++to) {
        for (const std::string& entry : entries) {
          out.Line(Join({"c ", std::to_string(static_cast<int>(mode)), " ", std::to_string(from),
                         " ", std::to_string(to), " ", Outcome(entry, mode, from, to)}));
          ++count;
        }
      }
    }
    // The prompts: no source, no target, no entry.
    out.Line(Join({"c ", Outcome("5", mode, -1, 0)}));
    out.Line(Join({"c ", Outcome("5", mode, 0, -1)}));
    out.Line(Join({"c ", Outcome("", mode, 0, 0)}));
    count += 3;
  }
  SetDecimalSeparator(".");
  return count;
}

// ---- products -------------------------------------------------------------------------------

long long ProductSection(Output& out, Random& random) {
  std::vector<Factor> factors;
  for (const auto mode : {QuantityMode::Pressure, QuantityMode::Flow}) {
    for (const UnitEntry& u : UnitsOf(mode)) {
      factors.push_back(u.toBase);
      factors.push_back(u.fromBase);
    }
  }
  constexpr long long kBlocks = 100;
  constexpr long long kPerBlock = 100000;
  for (long long block = 0; block < kBlocks; ++block) {
    Fingerprint f;
    for (long long i = 0; i < kPerBlock; ++i) {
      const double v = IeeeDouble::FromBits(random.Next());
      Factor factor{};
      if (random.Below(2) == 0) {
        factor = factors[random.Below(static_cast<std::uint32_t>(factors.size()))];
      } else {
        factor = Factor{random.Next() | (std::uint64_t{1} << 63), random.Range(-1200, 1100)};
      }
      f.Add(Bits(ExtendedProduct(v, factor)));
    }
    out.Line(Join({"p ", std::to_string(block), " ", Hex(f.Value())}));
  }
  return kBlocks * kPerBlock;
}

}  // namespace
}  // namespace dralvo

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: digits_driver <output file>\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  dralvo::Output out(file);
  dralvo::Random random(20261215);
  const long long writer = dralvo::WriteSection(out, random);
  const long long reader = dralvo::ReadSection(out, random);
  const long long convert = dralvo::ConvertSection(out, random);
  const long long products = dralvo::ProductSection(out, random);
  const std::string counts = dralvo::Join(
      {"counts: writer ", std::to_string(writer), ", reader ", std::to_string(reader), ", convert ",
       std::to_string(convert), ", products ", std::to_string(products)});
  out.Line(counts);
  if (std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("%s\n", counts.c_str());
  return 0;
}
