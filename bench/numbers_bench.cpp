// SPDX-License-Identifier: MIT
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// for medians.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/format.h"
#include "numbers/parse.h"
#include "tests/numbers/format_reference.h"

namespace {

const char* const InputText = "1234.5678";
const char* const FromFactorText = " 3.28083989501312E+0000";  // 1 / 0.3048
const char* const ToFactorText = " 1.00000000000000E+0003";
constexpr double FromFactor = 0.3048;
constexpr double ToFactor = 1000;

ScaledReal Factor(const char* text) {
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal(text, x, err, ScaledTextForm::Scientific);
  return x;
}

// Parse the input, multiply by both factors, format: what one keystroke in
// the From field costs, per output format.
void TextToText(benchmark::State& state) {
  const ScaledReal from = Factor(FromFactorText);
  const ScaledReal to = Factor(ToFactorText);
  const int16_t format = int16_t(state.range(0));
  char buffer[256];
  for (auto _ : state) {
    ScaledReal x{};
    int16_t err = 0;
    ParseScaledReal(InputText, x, err, ScaledTextForm::Typed);
    ScaledMultiply(x, from, err);
    ScaledMultiply(x, to, err);
    FormatScaledReal(x, buffer, 4, format);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TextToText)->DenseRange(0, 3)->ArgName("format");

// The same job in plain doubles: read, one multiplication, write.
void TextToTextDoubleBaseline(benchmark::State& state) {
  double ratio = ToFactor / FromFactor;
  benchmark::DoNotOptimize(ratio);
  char buffer[256];
  for (auto _ : state) {
    double value = std::strtod(InputText, nullptr) * ratio;
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TextToTextDoubleBaseline);

// Normalised values with exponents spread over [low, high]: 0..6 is what
// a batch of everyday conversions writes, -15..15 one of factors from a
// wide catalogue, where many results turn scientific.
std::vector<ScaledReal> Values(int low, int high) {
  std::mt19937_64 random(7);
  std::vector<ScaledReal> values(4096);
  for (ScaledReal& x : values) {
    long double m = 1 + static_cast<long double>(random() >> 11) / static_cast<long double>(uint64_t{1} << 53) * 9;
    x = {ToReal6(random() & 1 ? m : -m), int16_t(low + int(random() % uint64_t(high - low + 1)))};
  }
  return values;
}

// Writing one value with 9 decimals, per output format; argument "earlier"
// 1 takes the reference way of writing it (tests/numbers/format_reference.h).
void WriteValues(benchmark::State& state, int low, int high) {
  const std::vector<ScaledReal> values = Values(low, high);
  const int16_t format = int16_t(state.range(0));
  const bool earlier = state.range(1) != 0;
  char buffer[256];
  size_t i = 0;
  for (auto _ : state) {
    const ScaledReal& x = values[i++ % values.size()];
    if (earlier) {
      ReferenceFormatScaledReal(x, buffer, 9, format);
    } else {
      FormatScaledReal(x, buffer, 9, format);
    }
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}
void WriteEverydayValues(benchmark::State& state) { WriteValues(state, 0, 6); }
void WriteWideValues(benchmark::State& state) { WriteValues(state, -15, 15); }
BENCHMARK(WriteEverydayValues)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"format", "earlier"});
BENCHMARK(WriteWideValues)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"format", "earlier"});

// Texts as a batch brings them, six significant digits of magnitudes from
// 10^low to 10^high, so that digit counts, the place of the point and the
// normalisation steps change from one to the next.
std::vector<std::string> Texts(int low, int high) {
  std::mt19937_64 random(8);
  std::vector<std::string> texts(4096);
  for (std::string& text : texts) {
    double m = 1 + static_cast<double>(random() >> 11) / static_cast<double>(uint64_t{1} << 53) * 9;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", m * std::pow(10.0, low + int(random() % uint64_t(high - low + 1))));
    text = buffer;
  }
  return texts;
}

// Reading one text; argument "same" 1 reads the first text each time.
void ReadEverydayTexts(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(-2, 4);
  const bool same = state.range(0) != 0;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& text = texts[same ? 0 : i++ % texts.size()];
    ScaledReal x{};
    int16_t err = 0;
    ParseScaledReal(text.c_str(), x, err, ScaledTextForm::Typed);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(ReadEverydayTexts)->Arg(0)->Arg(1)->ArgName("same");

// Operands at opposite ends of the exponent range: the widest alignment.
void SlowestScaledAdd(benchmark::State& state) {
  const ScaledReal low{ToReal6(9.87654321L), -32760};
  const ScaledReal high{ToReal6(-1.23456789L), 32760};
  for (auto _ : state) {
    ScaledReal a = low;
    int16_t err = 0;
    ScaledAdd(a, high, err);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(SlowestScaledAdd);

}  // namespace

BENCHMARK_MAIN();
