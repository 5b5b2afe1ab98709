// SPDX-License-Identifier: MIT
#include "cli/request.h"

#include <cstring>

#include "catalogue/categorykind.h"
#include "catalogue/convert.h"
#include "cli/digits.h"
#include "cli/expression.h"
#include "numbers/format.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool TooLong(const char* value, std::string& why) {
  if (std::strlen(value) <= MaxValueLength) return false;
  why = "VALUE is longer than 255 characters";
  return true;
}

std::string Trimmed(const char* text, size_t begin, size_t end) {
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text + begin, end - begin);
}

// One term of a value with units: "5 ft", "3/4 in", "+ 200 m".
struct Term {
  ScaledReal Value;
  ExactValue Exact;
  std::string Unit;
  size_t UnitAt;  // offset of the unit's name in the value
};

// The foot and inch marks, ASCII and typographic: the length of the mark
// at text + at and the unit it stands for, or 0.
size_t FootInchMark(const char* text, size_t length, size_t at, const char*& unit) {
  static const struct {
    const char* Mark;
    const char* Unit;
  } Marks[] = {{"'", "Foot"}, {"\"", "Inch"}, {"\xE2\x80\xB2", "Foot"}, {"\xE2\x80\xB3", "Inch"}};
  for (const auto& mark : Marks) {
    size_t n = std::strlen(mark.Mark);
    if (at + n <= length && std::memcmp(text + at, mark.Mark, n) == 0) {
      unit = mark.Unit;
      return n;
    }
  }
  return 0;
}

// True where a new term may start after a unit's name (cli/request.h).
bool TermMayStart(const char* text, size_t at) {
  char c = text[at];
  if (IsBlank(text[at - 1])) return IsDigit(c) || c == '.' || c == '(' || c == '+' || c == '-';
  if (c == '+' || c == '-') {
    char next = text[at + 1];
    return IsDigit(next) || next == '.' || next == '(' || IsBlank(next);
  }
  return IsDigit(c) && IsLetter(text[at - 1]);
}

// Splits text into terms, each an expression and a unit name, by the
// grammar of a value with units (cli/request.h).
bool SplitTerms(NameIndex& index, const char* text, std::vector<Term>& terms,
                ExpressionError& error) {
  size_t length = std::strlen(text);
  size_t at = 0;
  bool leadingMinus = false;
  for (;;) {
    while (at < length && IsBlank(text[at])) ++at;
    if (at == length) break;
    // A minus before the first term covers the terms without a sign.
    if (terms.empty()) leadingMinus = text[at] == '-';
    bool negative = !terms.empty() && leadingMinus;
    if (!terms.empty() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    Term term{};
    size_t stop = 0;
    if (!ReadExpression(text + at, length - at, term.Value, stop, error, &term.Exact)) {
      error.Position += at;
      return false;
    }
    if (negative) {
      ScaledNegate(term.Value);
      NegateExact(term.Exact.Number);
    }
    at += stop;
    while (at < length && IsBlank(text[at])) ++at;
    if (at == length) {
      error = {at + 1, "expected a unit after the number"};
      return false;
    }
    term.UnitAt = at;
    const char* markUnit = nullptr;
    if (size_t mark = FootInchMark(text, length, at, markUnit)) {
      term.Unit = markUnit;
      at += mark;
    } else {
      std::vector<size_t> ends;
      for (size_t i = at + 1; i < length; ++i) {
        if (TermMayStart(text, i)) ends.push_back(i);
      }
      ends.push_back(length);
      size_t chosen = ends.front();
      for (size_t i = ends.size(); i-- > 0;) {
        if (IsUnitName(index, Trimmed(text, at, ends[i]).c_str())) {
          chosen = ends[i];
          break;
        }
      }
      term.Unit = Trimmed(text, at, chosen);
      at = chosen;
    }
    terms.push_back(term);
  }
  if (terms.empty()) {
    error = {1, "expected a number"};
    return false;
  }
  return true;
}

// Resolves the unit of each term and the target: category := the category
// of the first term's unit and toName (or of the first term's unit alone
// when toName is nullptr); the other terms must be in it too.
bool ResolveTerms(NameIndex& index, int16_t categoryIndex, const std::vector<Term>& terms,
                  const char* toName, int16_t& category, std::vector<int32_t>& positions,
                  int32_t& toPos, std::string& why) {
  positions.clear();
  for (const Term& term : terms) {
    UnitPair pair{};
    int16_t within = positions.empty() ? categoryIndex : category;
    bool found = toName ? FindUnitPair(index, within, term.Unit.c_str(), toName, pair, why)
                        : FindUnit(index, within, term.Unit.c_str(), pair.CategoryIndex, pair.FromPos, why);
    if (!found) {
      if (!positions.empty()) why = "every term needs a unit of the same category: " + why;
      return false;
    }
    category = pair.CategoryIndex;
    toPos = pair.ToPos;
    positions.push_back(pair.FromPos);
  }
  return true;
}

// An empty To text is a result, as the window's empty To field is.
Outcome OutcomeOf(ToTextKind kind) { return kind == ToTextKind::Message ? Outcome::Message : Outcome::Result; }

// sum := the terms, in units positions of records, each multiplied by the
// ratio of the To factor to its own factor (cut to the 15 digits of a
// scientific real text, so that 12 inches make a foot), added exactly and
// rounded once. False when a term or a ratio has no exact value within
// bounds, or a factor is zero: the working form then adds them.
bool SumExactly(const CategoryRecord& records, const std::vector<Term>& terms,
                const std::vector<int32_t>& positions, int32_t toPos, ScaledReal& sum) {
  ExactNumber total;
  for (size_t i = 0; i < terms.size(); ++i) {
    double from = records.Units[positions[i]]->Factor;
    ExactNumber term = terms[i].Exact.Number, ratio;
    if (!terms[i].Exact.Known || from == 0 ||
        !ExactFromScientific(static_cast<long double>(records.Units[toPos]->Factor) / from, ratio) ||
        !MultiplyExact(term, ratio) || !AddExact(total, term)) {
      return false;
    }
  }
  return RoundExact(total, sum);
}

// text := the terms, in units positions of category, converted into the
// unit toPos and summed.
Outcome ConvertTerms(const UnitCatalogue& catalogue, int16_t category,
                     const std::vector<Term>& terms, const std::vector<int32_t>& positions,
                     int32_t toPos, const ConvertSettings& settings, char* text, std::string& why) {
  if (terms.size() == 1) {
    ToTextKind kind = ConvertValueToText(catalogue, category, positions[0], toPos, terms[0].Value,
                                         settings.OutputFormat, settings.Decimals, text);
    why = text;
    return OutcomeOf(kind);
  }
  if (KindOfCategory(catalogue, category) == CategoryKind::Temperature) {
    text[0] = '\0';
    why = "a temperature is one value and one unit: its terms cannot be added";
    return Outcome::NotRun;
  }
  const CategoryRecord& records = *catalogue.Categories[category];
  ScaledReal sum{};
  if (SumExactly(records, terms, positions, toPos, sum)) {
    ToTextKind kind = FormatToText(sum, settings.OutputFormat, settings.Decimals, text);
    why = text;
    return OutcomeOf(kind);
  }
  for (size_t i = 0; i < terms.size(); ++i) {
    ScaledReal converted{};
    int16_t err = 0;
    ConvertValueByFactors(terms[i].Value, *records.Units[positions[i]], *records.Units[toPos], converted,
                          err);
    if (!err && i > 0) {
      int16_t addErr = 0;
      ScaledAdd(converted, sum, addErr);
      if (addErr) err = ConversionResultRange;
    }
    if (err) {
      std::strcpy(text, ConversionErrorText(err));
      why = text;
      return Outcome::Message;
    }
    sum = converted;
  }
  ToTextKind kind = FormatToText(sum, settings.OutputFormat, settings.Decimals, text);
  why = text;
  return OutcomeOf(kind);
}

// A value whose last words name a unit of a code-converted category with
// toName (or alone): pair and the typed value before those words.
bool SplitCodeValue(NameIndex& index, int16_t categoryIndex, const char* value,
                    const char* toName, UnitPair& pair, std::string& typed) {
  size_t length = std::strlen(value);
  std::string unused;
  for (size_t i = 1; i < length; ++i) {
    if (!IsBlank(value[i - 1]) || IsBlank(value[i])) continue;
    std::string name = Trimmed(value, i, length);
    bool found = toName ? FindUnitPair(index, categoryIndex, name.c_str(), toName, pair, unused)
                        : FindUnit(index, categoryIndex, name.c_str(), pair.CategoryIndex,
                                   pair.FromPos, unused);
    if (found && IsConvertedByCode(KindOfCategory(*index.Catalogue, pair.CategoryIndex))) {
      typed = Trimmed(value, 0, i);
      return true;
    }
  }
  return false;
}

}  // namespace

Outcome ConvertValue(const UnitCatalogue& catalogue, const UnitPair& pair, const char* value,
                     const ConvertSettings& settings, char* text, std::string& why) {
  text[0] = '\0';
  if (TooLong(value, why)) return Outcome::NotRun;
  return ConvertFieldValue(catalogue, pair, value, settings, text, why);
}

Outcome ConvertFieldValue(const UnitCatalogue& catalogue, const UnitPair& pair, const char* value,
                          const ConvertSettings& settings, char* text, std::string& why) {
  char typed[MaxValueLength + 1];
  CopyCutText(typed, value);
  CapitaliseAsTyped(typed, std::strlen(typed));
  ToTextKind kind = ConvertToText(catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, typed,
                                  settings.OutputFormat, settings.Decimals, text);
  if (kind != ToTextKind::Message) return Outcome::Result;
  why = text;
  // Only a value the number reader refused is read again as an expression.
  if (IsConvertedByCode(KindOfCategory(catalogue, pair.CategoryIndex)) ||
      std::strcmp(text, ConversionErrorText(ConversionInvalid)) != 0) {
    return Outcome::Message;
  }
  ScaledReal number{};
  ExpressionError error{};
  if (!EvaluateExpression(value, number, error)) {
    why = std::string(text) + " " + ErrorText(error);
    if (error.What.compare(0, 10, "unexpected") == 0 && IsLetter(value[error.Position - 1])) {
      why += " (a VALUE with its own units takes no FROM: VALUE TO)";
    }
    return Outcome::Message;
  }
  kind = ConvertValueToText(catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, number,
                            settings.OutputFormat, settings.Decimals, text);
  why = text;
  return OutcomeOf(kind);
}

Outcome ConvertQuantity(NameIndex& index, const char* value, const char* toName,
                        const ConvertSettings& settings, char* text, std::vector<UnitPair>& pairs,
                        std::string& why) {
  text[0] = '\0';
  pairs.clear();
  if (TooLong(value, why)) return Outcome::NotRun;
  UnitPair pair{};
  std::string typed;
  if (SplitCodeValue(index, settings.CategoryIndex, value, toName, pair, typed)) {
    pairs.push_back(pair);
    return ConvertValue(*index.Catalogue, pair, typed.c_str(), settings, text, why);
  }
  std::vector<Term> terms;
  ExpressionError error{};
  if (!SplitTerms(index, value, terms, error)) {
    why = ErrorText(error);
    return Outcome::NotRun;
  }
  int16_t category = 0;
  std::vector<int32_t> positions;
  int32_t toPos = 0;
  if (!ResolveTerms(index, settings.CategoryIndex, terms, toName, category, positions, toPos, why)) {
    return Outcome::NotRun;
  }
  for (int32_t position : positions) pairs.push_back({category, position, toPos});
  return ConvertTerms(*index.Catalogue, category, terms, positions, toPos, settings, text, why);
}

Outcome ConvertToAll(NameIndex& index, const char* value, const char* fromName,
                     const ConvertSettings& settings, OutputBuffer& out, std::string& why,
                     int16_t notation) {
  if (TooLong(value, why)) return Outcome::NotRun;
  const UnitCatalogue& catalogue = *index.Catalogue;
  int16_t category = 0;
  int32_t fromPos = 0;
  std::string typed = value;
  std::vector<Term> terms;
  std::vector<int32_t> positions;
  if (fromName) {
    if (!FindUnit(index, settings.CategoryIndex, fromName, category, fromPos, why)) return Outcome::NotRun;
  } else {
    UnitPair pair{};
    if (SplitCodeValue(index, settings.CategoryIndex, value, nullptr, pair, typed)) {
      category = pair.CategoryIndex;
      fromPos = pair.FromPos;
      fromName = "";
    } else {
      ExpressionError error{};
      int32_t unused = 0;
      if (!SplitTerms(index, value, terms, error)) {
        why = ErrorText(error);
        return Outcome::NotRun;
      }
      if (!ResolveTerms(index, settings.CategoryIndex, terms, nullptr, category, positions, unused, why)) {
        return Outcome::NotRun;
      }
      if (terms.size() > 1 && KindOfCategory(catalogue, category) == CategoryKind::Temperature) {
        why = "a temperature is one value and one unit: its terms cannot be added";
        return Outcome::NotRun;
      }
    }
  }
  const CategoryRecord& records = *catalogue.Categories[category];
  bool code = IsConvertedByCode(KindOfCategory(catalogue, category));
  Outcome outcome = Outcome::Result;
  std::string lineWhy;
  for (int32_t to = 0; to < records.UnitCount; ++to) {
    if (code && to == fromPos) continue;
    char text[TextBufferSize];
    Outcome line = fromName ? ConvertValue(catalogue, {category, fromPos, to}, typed.c_str(), settings, text, lineWhy)
                            : ConvertTerms(catalogue, category, terms, positions, to, settings, text, lineWhy);
    if (line != Outcome::Result && outcome == Outcome::Result) {
      outcome = line;
      why = lineWhy;
    }
    if (line == Outcome::Result && notation >= 0 && !code) SignificantLayout(text, notation);
    out.Write(text);
    out.Put('\t');
    out.Write(records.Units[to]->Name);
    out.Put('\n');
  }
  return outcome;
}
