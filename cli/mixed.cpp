// SPDX-License-Identifier: MIT
#include "cli/mixed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/categorykind.h"
#include "numbers/format.h"
#include "numbers/parse.h"
#include "numbers/textbuffer.h"

namespace {

std::string Trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// The number a text of the window's Decimal or Scientific format holds.
long double TextNumber(const char* text) { return std::strtold(text, nullptr); }

// number in the window's format, read back as the field reads a number.
void NumberText(long double number, uint8_t decimals, int16_t format, char* buffer) {
  char typed[64];
  std::snprintf(typed, sizeof typed, "%.17LE", number);
  std::string digits;
  for (const char* c = typed; *c; ++c) {
    if (*c != '+') digits += *c;
  }
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal(digits.c_str(), x, err, ScaledTextForm::Typed);
  FormatScaledReal(x, buffer, decimals, format);
}

// counts := the whole numbers of every unit but the last in amount (of the
// last unit), ratios[i] of it to a unit i; returns the rest.
long double Split(long double amount, const std::vector<long double>& ratios, std::vector<long double>& counts) {
  counts.assign(ratios.size() - 1, 0);
  for (size_t i = 0; i + 1 < ratios.size(); ++i) {
    // A quotient a hair under a whole number is that number: 0.3 of a
    // unit of 0.1 is three, not two.
    long double quotient = amount / ratios[i];
    long double n = std::floor(quotient);
    if (quotient - n > 1 - 1e-12L) n += 1;
    counts[i] = n;
    amount = std::max(0.0L, amount - n * ratios[i]);
  }
  return amount;
}

// The amount in the last unit, as text of the Decimal format with the
// decimals asked (rounded as the window rounds), and its category.
Outcome AmountInLast(NameIndex& index, const ConvertSettings& settings, const char* value, const char* fromName,
                     const std::string& last, char* text, int16_t& category, std::string& why) {
  ConvertSettings decimal = settings;
  decimal.OutputFormat = 2;
  if (!fromName) {
    std::vector<UnitPair> pairs;
    Outcome outcome = ConvertQuantity(index, value, last.c_str(), decimal, text, pairs, why);
    if (outcome == Outcome::Result) category = pairs.back().CategoryIndex;
    return outcome;
  }
  UnitPair pair{};
  if (!FindUnitPair(index, settings.CategoryIndex, fromName, last.c_str(), pair, why)) return Outcome::NotRun;
  category = pair.CategoryIndex;
  return ConvertValue(*index.Catalogue, pair, value, decimal, text, why);
}

// ratios := how many of the last unit each unit of names is, in category;
// false with why when a unit is not of it or not smaller than the one before.
bool Ratios(NameIndex& index, int16_t category, const std::vector<std::string>& names,
            std::vector<long double>& ratios, std::string& why) {
  ConvertSettings scientific{category, 1, 10};
  ratios.clear();
  for (const std::string& name : names) {
    UnitPair pair{};
    char text[TextBufferSize];
    if (!FindUnitPair(index, category, name.c_str(), names.back().c_str(), pair, why)) return false;
    if (ConvertValue(*index.Catalogue, pair, "1", scientific, text, why) != Outcome::Result) return false;
    ratios.push_back(TextNumber(text));
    if (ratios.size() > 1 && !(ratios[ratios.size() - 2] > ratios.back() * (1 + 1e-9L))) {
      why = "the units of a TO of several units go from the largest to the smallest";
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> MixedUnitNames(NameIndex& index, const char* toText) {
  std::vector<std::string> names;
  // One word names one unit at the most: no need to look it up here.
  if (std::strpbrk(toText, " \t,") == nullptr || IsUnitName(index, toText)) return names;
  std::string text = toText;
  bool commas = text.find(',') != std::string::npos;
  for (size_t start = 0; start <= text.size();) {
    size_t end = commas ? text.find(',', start) : text.find_first_of(" \t", start);
    if (end == std::string::npos) end = text.size();
    std::string name = Trimmed(text.substr(start, end - start));
    if (!name.empty()) names.push_back(name);
    else if (commas) return {};  // an empty name between commas
    start = end + 1;
  }
  // Only names that all mean units: a mistyped name of several words is
  // an unknown name, with its suggestions.
  for (const std::string& name : names) {
    if (!IsUnitName(index, name.c_str())) return {};
  }
  if (names.size() < 2) names.clear();
  return names;
}

Outcome ConvertMixed(NameIndex& index, const ConvertSettings& settings, const char* value,
                     const char* fromName, const char* toText, const std::vector<std::string>& names,
                     std::string& text, std::string& why) {
  char amountText[TextBufferSize];
  int16_t category = -1;
  Outcome outcome = AmountInLast(index, settings, value, fromName, names.back(), amountText, category, why);
  if (outcome != Outcome::Result) {
    text = amountText;
    return outcome;
  }
  if (KindOfCategory(*index.Catalogue, category) != CategoryKind::Factor) {
    why = "a TO of several units takes units converted by factors";
    return Outcome::NotRun;
  }
  std::vector<long double> ratios;
  if (!Ratios(index, category, names, ratios, why)) return Outcome::NotRun;
  long double amount = TextNumber(amountText);
  bool negative = amount < 0;
  amount = std::fabs(amount);
  std::vector<long double> counts;
  long double rest = Split(amount, ratios, counts);
  char restText[TextBufferSize];
  NumberText(rest, settings.Decimals, settings.OutputFormat, restText);
  // A rest the format rounds up to a whole unit before it carries into it.
  if (TextNumber(restText) >= ratios[ratios.size() - 2]) {
    rest = Split(amount - rest + ratios[ratios.size() - 2], ratios, counts);
    NumberText(rest, settings.Decimals, settings.OutputFormat, restText);
  }
  const char* separator = std::strchr(toText, ',') ? ", " : " ";
  bool leading = true, nonzero = TextNumber(restText) != 0;
  text.clear();
  for (size_t i = 0; i < counts.size(); ++i) {
    if (leading && counts[i] == 0) continue;
    leading = false;
    nonzero = true;
    // Whole numbers as Decimal writes them (grouped for Decimal with Commas).
    char count[TextBufferSize];
    NumberText(counts[i], 0, settings.OutputFormat == 3 ? 3 : 2, count);
    text += std::string(count) + " " + names[i] + separator;
  }
  text += std::string(restText[0] == '-' ? restText + 1 : restText) + " " + names.back();
  if (negative && nonzero) text.insert(0, "-");
  return Outcome::Result;
}
