// SPDX-License-Identifier: MIT
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// for medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "numbers/format.h"
#include "numbers/parse.h"

namespace {

const char* const InputText = "1234.5678";
const char* const FromFactorText = " 3.28083989501312E+0000";  // 1 / 0.3048
const char* const ToFactorText = " 1.00000000000000E+0003";
constexpr double FromFactor = 0.3048;
constexpr double ToFactor = 1000;

ScaledReal Factor(const char* text) {
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal(text, x, err, true);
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
    ParseScaledReal(InputText, x, err, false);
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
