// Speed of the engine against the standard library, on the same values and texts:
//   NumberToText   vs std::to_chars (shortest) and snprintf("%.15g")
//   NumberFromText vs std::from_chars and strtod
//   ConvertEntry   on typical entries, vs one snprintf("%.15g") of its result
// Run: engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dralvo/conversion.h"

namespace {

using dralvo::QuantityMode;

// Text points at a string literal, which lives as long as the program, so entries can be copied
// freely. From and to are the source and target unit indices passed to ConvertEntry.
struct Entry {
  const char* text;
  QuantityMode mode;
  int from, to;
};

// Typical computes: short entries in the unit pairs people use (the presets among them).
const std::vector<Entry>& Entries() {
  // Built on the first call and shared by every later one; callers fetch it before their timed
  // loop, so the building is not measured.
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list;
    const std::pair<QuantityMode, std::pair<int, int>> pairs[] = {
        {QuantityMode::Pressure, {1, 11}}, {QuantityMode::Pressure, {11, 1}},
        {QuantityMode::Pressure, {1, 5}},  {QuantityMode::Pressure, {9, 1}},
        {QuantityMode::Pressure, {0, 10}}, {QuantityMode::Pressure, {13, 3}},
        {QuantityMode::Flow, {3, 4}},      {QuantityMode::Flow, {0, 5}},
        {QuantityMode::Flow, {1, 3}},      {QuantityMode::Flow, {4, 2}},
    };
    // Three texts times ten pairs give 30 entries: all pairs for "7" first, then for "123,45",
    // then for "0,5".
    for (const char* text : {"7", "123,45", "0,5"}) {
      for (const auto& [mode, units] : pairs)
        list.push_back({text, mode, units.first, units.second});
    }
    return list;
  }();
  return entries;
}

// The converted values of those entries: what the writer and the reader really see.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    // The entries are written with a comma, and the first caller may be a benchmark that sets no
    // separator itself, so it is set here before any entry is converted.
    dralvo::SetDecimalSeparator(",");
    std::vector<double> list;
    for (const Entry& e : Entries()) {
      const auto out = dralvo::ConvertEntry(e.text, e.mode, e.from, "x", e.to, "x");
      // The value goes through its written text, so it carries the digits the engine shows and not
      // the raw result of the conversion.
      list.push_back(dralvo::NumberFromText(out.valueText));
    }
    return list;
  }();
  return values;
}

// Without a setlocale call, snprintf writes a point, which is then replaced: 1.5 becomes "1,5" for
// a comma and stays "1.5" for a point.
std::vector<std::string> Texts(char separator) {
  std::vector<std::string> texts;
  for (const double v : Values()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string text = buffer;
    for (char& c : text) {
      if (c == '.') c = separator;
    }
    texts.push_back(text);
  }
  return texts;
}

void BM_NumberToText(benchmark::State& state) {
  dralvo::SetDecimalSeparator(",");
  const auto& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dralvo::NumberToText(values[i]));
    // Wraps by comparison, which spares the timed loop a division; with 30 values the index runs 0
    // to 29 and then returns to 0.
    if (++i == values.size()) i = 0;
  }
}

void BM_ToCharsShortest(benchmark::State& state) {
  const auto& values = Values();
  std::size_t i = 0;
  char buffer[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i]).ptr);
    // Only the end pointer is passed to DoNotOptimize; the clobber makes the compiler treat the
    // characters in the buffer as read, so writing them cannot be dropped.
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
}

void BM_Snprintf15g(benchmark::State& state) {
  const auto& values = Values();
  std::size_t i = 0;
  char buffer[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15g", values[i]));
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
}

void BM_NumberFromText(benchmark::State& state) {
  dralvo::SetDecimalSeparator(",");
  // The comma must match the separator set above, since NumberFromText gets only the text.
  const auto texts = Texts(',');
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dralvo::NumberFromText(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}

void BM_FromChars(benchmark::State& state) {
  // std::from_chars accepts only a point, whatever the locale.
  const auto texts = Texts('.');
  std::size_t i = 0;
  for (auto _ : state) {
    double value = 0;
    const std::string& t = texts[i];
    std::from_chars(t.data(), t.data() + t.size(), value);
    benchmark::DoNotOptimize(value);
    if (++i == texts.size()) i = 0;
  }
}

void BM_Strtod(benchmark::State& state) {
  const auto texts = Texts('.');
  std::size_t i = 0;
  for (auto _ : state) {
    // strtod stops at the terminating null, hence c_str() where from_chars takes a range.
    benchmark::DoNotOptimize(std::strtod(texts[i].c_str(), nullptr));
    if (++i == texts.size()) i = 0;
  }
}

void BM_ConvertEntry(benchmark::State& state) {
  dralvo::SetDecimalSeparator(",");
  const auto& entries = Entries();
  std::size_t i = 0;
  for (auto _ : state) {
    const Entry& e = entries[i];
    // The outcome is built and destroyed in each pass, so the cost of its strings is part of the
    // time.
    benchmark::DoNotOptimize(dralvo::ConvertEntry(e.text, e.mode, e.from, "x", e.to, "x"));
    if (++i == entries.size()) i = 0;
  }
}

BENCHMARK(BM_NumberToText);
BENCHMARK(BM_ToCharsShortest);
BENCHMARK(BM_Snprintf15g);
BENCHMARK(BM_NumberFromText);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_Strtod);
BENCHMARK(BM_ConvertEntry);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
