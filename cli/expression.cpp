// SPDX-License-Identifier: MIT
#include "cli/expression.h"

#include <cstdio>
#include <cstring>

#include "numbers/parse.h"

namespace {

// Evaluates arithmetic text to a ScaledReal by recursive descent, computing while it reads and
// building no tree. Expr, Term and Factor share one Reader, whose At is the only cursor, and a
// failure is recorded there and returned as false up through the callers. ReadExpression stops
// where the expression ends and tells the caller where, while EvaluateExpression accepts nothing
// but blanks after it. The last two functions turn a value or an error into text.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct Reader {
  const char* Text;
  size_t Length;
  size_t At = 0;
  int Depth = 0;          // parentheses open
  bool Computed = false;  // an operator or a mixed number was applied
  // The first step the working form could not take while the exact value
  // went on: the fault, should the exact value be lost later.
  ExpressionError Deferred{0, ""};
  ExpressionError Error{0, ""};

  char Peek() const { return At < Length ? Text[At] : '\0'; }
  bool AtEnd() const { return At >= Length; }
  void SkipBlanks() {
    while (At < Length && (Text[At] == ' ' || Text[At] == '\t')) ++At;
  }
  // Returns false so that a caller can record the fault and leave in one statement. Offsets count
  // from 0 and reported positions from 1.
  bool Fail(size_t at, const char* what) {
    Error = {at + 1, what};
    return false;
  }
};

// The length of the number token at text[at..length): digits with at most
// one point (at least one of them), then an exponent mark with its digits
// when digits follow it. 0 when no number starts there.
size_t NumberTokenLength(const char* text, size_t length, size_t at) {
  size_t i = at;
  bool any = false;
  while (i < length && IsDigit(text[i])) ++i, any = true;
  if (i < length && text[i] == '.') {
    ++i;
    any = true;
    while (i < length && IsDigit(text[i])) ++i;
  }
  if (!any) return 0;
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    // j looks ahead and i follows only once a digit is found, so an incomplete exponent stays
    // outside the token: "2e+5" has length 4, but "2e" has length 1.
    size_t j = i + 1;
    if (j < length && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < length && IsDigit(text[j])) {
      while (j < length && IsDigit(text[j])) ++j;
      i = j;
    } else if (j + 1 < length && text[j] == '$' && IsHexDigit(text[j + 1])) {
      ++j;
      while (j < length && IsHexDigit(text[j])) ++j;
      i = j;
    }
  }
  return i - at;
}

bool IsIntegerToken(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return length > 0;
}

// A value as it is worked out: in the working form step by step, and
// exactly while that stays within bounds.
struct Operand {
  ScaledReal Value{};
  bool ValueUsable = true;  // false after a step the working form could not take
  ExactValue Exact;
};

// The number token text[0..length) read both ways; false when the window's
// reader refuses it.
bool ReadToken(const char* text, size_t length, Operand& operand) {
  char token[256];
  if (length >= sizeof token) return false;
  std::memcpy(token, text, length);
  token[length] = '\0';
  CapitaliseAsTyped(token, length);
  int16_t err = 0;
  ParseScaledReal(token, operand.Value, err, ScaledTextForm::Typed);
  operand.ValueUsable = true;
  operand.Exact.Known = ReadExactNumber(token, length, operand.Exact.Number);
  return err == 0;
}

void Negate(Operand& operand) {
  ScaledNegate(operand.Value);
  NegateExact(operand.Exact.Number);
}

// value := value op right, for the operators + - * /; the fault's
// position is opAt. A step the working form cannot take is a fault only
// when the value is not known exactly either.
bool Apply(Reader& r, char op, size_t opAt, Operand& value, Operand right) {
  r.Computed = true;
  bool byZero = right.Exact.Known ? IsZeroExact(right.Exact.Number) : IsZeroReal6(right.Value.Mantissa);
  if (op == '/' && byZero) return r.Fail(opAt, "division by zero");
  if (op == '-') Negate(right);
  ExactValue& exact = value.Exact;
  if (exact.Known && right.Exact.Known) {
    ExactNumber& a = exact.Number;
    const ExactNumber& b = right.Exact.Number;
    exact.Known = op == '*' ? MultiplyExact(a, b) : op == '/' ? DivideExact(a, b) : AddExact(a, b);
  } else {
    exact.Known = false;
  }
  if (!value.ValueUsable || !right.ValueUsable) {
    value.ValueUsable = false;
  } else {
    int16_t err = 0;
    const char* what = "value out of range";
    if (op == '/' && IsZeroReal6(right.Value.Mantissa)) {
      err = 1;
      what = "division by zero";
    } else if (op == '/') {
      ScaledReciprocal(right.Value, err);
    }
    if (!err && (op == '+' || op == '-')) ScaledAdd(value.Value, right.Value, err);
    if (!err && (op == '*' || op == '/')) ScaledMultiply(value.Value, right.Value, err);
    if (err && !exact.Known) return r.Fail(opAt, what);
    if (err) {
      value.ValueUsable = false;
      if (r.Deferred.Position == 0) r.Deferred = {opAt + 1, what};
    }
  }
  if (!exact.Known && !value.ValueUsable) {
    r.Error = r.Deferred;
    return false;
  }
  return true;
}

bool Expr(Reader& r, Operand& value);

// An integer number token at r.At followed by blanks, an integer, "/" and
// an integer: a mixed number. Takes it into value when so.
bool MixedNumber(Reader& r, size_t wholeLength, Operand& value, bool& taken) {
  taken = false;
  size_t i = r.At + wholeLength;
  if (i >= r.Length || r.Text[i] != ' ') return true;
  while (i < r.Length && r.Text[i] == ' ') ++i;
  size_t numerator = i;
  while (i < r.Length && IsDigit(r.Text[i])) ++i;
  if (i == numerator || i >= r.Length || r.Text[i] != '/') return true;
  size_t slash = i++;
  size_t denominator = i;
  while (i < r.Length && IsDigit(r.Text[i])) ++i;
  if (i == denominator || (i < r.Length && (r.Text[i] == '.' || r.Text[i] == 'e' || r.Text[i] == 'E'))) {
    return true;
  }
  Operand whole, top, bottom;
  if (!ReadToken(r.Text + r.At, wholeLength, whole) ||
      !ReadToken(r.Text + numerator, slash - numerator, top) ||
      !ReadToken(r.Text + denominator, i - denominator, bottom)) {
    return r.Fail(r.At, "number out of range");
  }
  if (!Apply(r, '/', slash, top, bottom) || !Apply(r, '+', r.At, whole, top)) return false;
  value = whole;
  r.At = i;
  taken = true;
  return true;
}

bool Primary(Reader& r, Operand& value);

// Signs are counted, not recursed into: a value of many of them takes no
// stack.
bool Factor(Reader& r, Operand& value) {
  bool negative = false;
  for (r.SkipBlanks(); r.Peek() == '+' || r.Peek() == '-'; r.SkipBlanks()) negative ^= r.Text[r.At++] == '-';
  if (!Primary(r, value)) return false;
  if (negative) Negate(value);
  return true;
}

bool Primary(Reader& r, Operand& value) {
  if (r.Peek() == '(') {
    if (r.Depth == MaxExpressionNesting) return r.Fail(r.At, "parentheses nested too deeply");
    ++r.Depth;
    ++r.At;
    if (!Expr(r, value)) return false;
    r.SkipBlanks();
    if (r.Peek() != ')') {
      return r.Fail(r.At, r.AtEnd() ? "expected ')' to close the '(' before" : "expected ')'");
    }
    --r.Depth;
    ++r.At;
    return true;
  }
  size_t length = NumberTokenLength(r.Text, r.Length, r.At);
  if (length == 0) return r.Fail(r.At, r.AtEnd() ? "expected a number at the end" : "expected a number");
  if (IsIntegerToken(r.Text + r.At, length)) {
    bool taken = false;
    if (!MixedNumber(r, length, value, taken)) return false;
    if (taken) return true;
  }
  if (!ReadToken(r.Text + r.At, length, value)) return r.Fail(r.At, "number out of range");
  r.At += length;
  return true;
}

// One level of left-associative operators: operand (op operand)*, with op
// one of the two characters of ops.
bool Level(Reader& r, Operand& value, const char* ops, bool (*operand)(Reader&, Operand&)) {
  if (!operand(r, value)) return false;
  for (;;) {
    size_t before = r.At;
    r.SkipBlanks();
    char op = r.Peek();
    if (op == '\0' || (op != ops[0] && op != ops[1])) {
      r.At = before;
      return true;
    }
    size_t opAt = r.At++;
    Operand right;
    if (!operand(r, right) || !Apply(r, op, opAt, value, right)) return false;
  }
}

bool Term(Reader& r, Operand& value) { return Level(r, value, "*/", Factor); }

bool Expr(Reader& r, Operand& value) { return Level(r, value, "+-", Term); }

}  // namespace

bool ReadExpression(const char* text, size_t length, ScaledReal& value, size_t& stop,
                    ExpressionError& error, ExactValue* exact) {
  Reader r{text, length};
  Operand result;
  if (!Expr(r, result)) {
    error = r.Error;
    return false;
  }
  // A value without arithmetic is the window reader's; any other is
  // rounded once from its exact value, when it has one.
  if (!(r.Computed && result.Exact.Known && RoundExact(result.Exact.Number, value))) {
    if (!result.ValueUsable) {
      error = r.Deferred;
      return false;
    }
    value = result.Value;
  }
  if (exact) *exact = result.Exact;
  stop = r.At;
  return true;
}

bool EvaluateExpression(const char* text, ScaledReal& value, ExpressionError& error) {
  size_t length = std::strlen(text);
  size_t stop = 0;
  if (!ReadExpression(text, length, value, stop, error)) return false;
  while (stop < length && (text[stop] == ' ' || text[stop] == '\t')) ++stop;
  if (stop == length) return true;
  char c = text[stop];
  // For "3 km" the blank is passed over and the fault is position 3, "unexpected 'k'". A ')' left
  // over here was never opened, since Factor consumes those that match.
  error = {stop + 1, c == ')' ? "')' without '('" : std::string("unexpected '") + c + "'"};
  return false;
}

void CapitaliseAsTyped(char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = char(text[i] - 'a' + 'A');
  }
}

std::string ErrorText(const ExpressionError& error) {
  return "position " + std::to_string(error.Position) + ": " + error.What;
}
