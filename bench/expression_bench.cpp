// SPDX-License-Identifier: MIT
// The evaluation of a VALUE's arithmetic (cli/expression.h), on values of
// up to 255 characters that keep the exact route busiest: long integers
// multiplied, fractions of many odd denominators added, numbers at the
// exact bound, deep parentheses; beside a plain number. Run with
// --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for
// medians.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/expression.h"

namespace {

std::string Repeated(const std::string& first, const std::string& more, size_t limit = 255) {
  std::string text = first;
  while (text.size() + more.size() <= limit) text += more;
  return text;
}

std::string OddFractions() {
  std::string text = "1/3";
  for (int d = 5; text.size() + 8 <= 255; d += 2) text += "+1/" + std::to_string(d);
  return text;
}

const std::vector<std::string>& Values() {
  static const std::vector<std::string> values = {
      "1234.5678",                                                  // a plain number
      Repeated("98765432109876543210", "*98765432109876543210"),    // a product of 240 digits
      OddFractions(),                                               // 1/3+1/5+1/7+...
      Repeated("1/3", "/7"),                                        // a denominator of many sevens
      Repeated("9E600", "/7E-8"),                                   // at the bound, then past it
      Repeated("1E-300*3", "*7E-300/3E300"),
      Repeated("0.123456789", "+0.987654321"),                      // decimals summed
      std::string(127, '(') + "1" + std::string(127, ')'),          // refused: too deep
      std::string(100, '(') + "1/3" + std::string(100, ')') + "*3",
      Repeated("(1 1/3)", "*(2 2/7)"),                              // mixed numbers
  };
  return values;
}

void Evaluate(benchmark::State& state) {
  const std::string& text = Values()[size_t(state.range(0))];
  for (auto _ : state) {
    ScaledReal value{};
    ExpressionError error{};
    benchmark::DoNotOptimize(EvaluateExpression(text.c_str(), value, error));
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(text.substr(0, 40) + (text.size() > 40 ? "... (" + std::to_string(text.size()) + ")" : ""));
}
BENCHMARK(Evaluate)->DenseRange(0, 9)->ArgName("value");

}  // namespace

BENCHMARK_MAIN();
