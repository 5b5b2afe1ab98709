// SPDX-License-Identifier: MIT
// Values with arithmetic: results against the same values typed as plain
// numbers, and the position and kind of each fault.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "cli/expression.h"
#include "numbers/format.h"
#include "numbers/parse.h"

namespace {

std::string Shown(const ScaledReal& value) {
  char text[256];
  FormatScaledReal(value, text, 9, FormatScientific);
  return text;
}

TEST(Expression, ValuesEqualTheirPlainNumbers) {
  struct Row {
    const char* Expression;
    const char* Plain;  // read by the window's number reader
  } rows[] = {
      {"2*3", "6"},
      {"1 3/4", "1.75"},
      {"-1 3/4", "-1.75"},
      {"3/8", "0.375"},
      {"1 + 2 * 3", "7"},        // precedence
      {"(1 + 2) * 3", "9"},
      {"2 - 3 - 4", "-5"},       // left to right
      {"8 / 4 / 2", "1"},
      {"--2", "2"},
      {"1E30000*10", "1E30001"}, // the extended range
      {"1.5e3 + .5", "1500.5"},
      {"1E$10", "1E16"},
      {" 7 ", "7"},
      {"0.1+0.2", "0.3"},
      // Worked out exactly and rounded once: no crumbs of each step.
      {"12*12-144", "0"},
      {"99*99-9801", "0"},
      {"0.1*3-0.3", "0"},
      {"2/3*3", "2"},
      {"(1+1E-20)-1", "1E-20"},
      {"1/((1+1E-20)-1)", "1E20"},
      {"9E-174+0", "9E-174"},
      {"0E3+9E-174", "9E-174"},
      {"1E-32000+1E32000", "1E32000"},  // past the exact bound: the working form
      {"9.9999999999999999995+0", "10"},  // the 19-digit rounding carries
      {"-9.9999999999999999995*1", "-10"},
      {"1E$10*1", "1E16"},
      {"1E600/1E-16", "1E616"},
      {"1E-616*1", "1E-616"},
      {"3E700*1", "3E700"},               // a number past the bound
      {"1 1/2*2", "3"},
      {"---------------------------------------------------------------------------------------------------"
       "---------------------------------------------------------------------------------------------------"
       "--1", "1"},  // signs take no nesting
  };
  for (const Row& row : rows) {
    ScaledReal value{}, plain{};
    ExpressionError error{};
    int16_t err = 0;
    ASSERT_TRUE(EvaluateExpression(row.Expression, value, error))
        << row.Expression << ": " << ErrorText(error);
    ParseScaledReal(row.Plain, plain, err, ScaledTextForm::Typed);
    ASSERT_EQ(err, 0) << row.Plain;
    EXPECT_EQ(Shown(value), Shown(plain)) << row.Expression;
  }
}

TEST(Expression, FaultsNamePositionAndWhat) {
  struct Row {
    const char* Expression;
    size_t Position;
    const char* What;
  } rows[] = {
      {"", 1, "expected a number at the end"},
      {"2*", 3, "expected a number at the end"},
      {"2*x", 3, "expected a number"},
      {"(1+2", 5, "expected ')' to close the '(' before"},
      {"1+2)", 4, "')' without '('"},
      {"1/0", 2, "division by zero"},
      {"1/(12*12-144)", 2, "division by zero"},  // an exact zero
      {"1 1/0", 4, "division by zero"},
      {"1,000", 2, "unexpected ','"},
      {"1E32761", 1, "number out of range"},
      {"1E32760*10", 8, "value out of range"},
      {"5 ft", 3, "unexpected 'f'"},
      {"(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "(1))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))",
       101, "parentheses nested too deeply"},
  };
  for (const Row& row : rows) {
    ScaledReal value{};
    ExpressionError error{};
    EXPECT_FALSE(EvaluateExpression(row.Expression, value, error)) << row.Expression;
    EXPECT_EQ(error.Position, row.Position) << row.Expression;
    EXPECT_EQ(error.What, row.What) << row.Expression;
  }
}

// Any text of the characters an expression is made of ends in a value or in
// a fault at a position inside it (or just past its end), never out of
// bounds: seeded random texts up to the longest VALUE.
TEST(Expression, EveryTextEndsInAValueOrAFaultWithinIt) {
  const char alphabet[] = "0123456789.eE$+-*/() \tx";
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  for (int round = 0; round < 20000; ++round) {
    std::string text(next() % 256, ' ');
    for (char& c : text) c = alphabet[next() % (sizeof alphabet - 1)];
    ScaledReal value{};
    ExpressionError error{};
    if (EvaluateExpression(text.c_str(), value, error)) continue;
    EXPECT_GE(error.Position, 1u) << text;
    EXPECT_LE(error.Position, text.size() + 1) << text;
    EXPECT_FALSE(error.What.empty()) << text;
  }
}

}  // namespace
