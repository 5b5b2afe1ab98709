// SPDX-License-Identifier: MIT
#pragma once
// What converts a category: factors (most of them), the temperature
// formulas, or one of the conversions by code on the From text (Roman
// numerals, calendar dates, number bases). Everyone who treats a category
// by its kind asks here.
#include <cstdint>

#include "catalogue/catalogue.h"

enum class CategoryKind : uint8_t { Factor, Temperature, Roman, Date, Base };

// The kind of category categoryIndex, from the catalogue's marks. An index
// that names no category counts as Factor: callers that may hold one check
// the index against CategoryCount themselves.
inline CategoryKind KindOfCategory(const UnitCatalogue& catalogue, int categoryIndex) {
  if (categoryIndex < 0 || categoryIndex >= catalogue.CategoryCount) return CategoryKind::Factor;
  if (categoryIndex == catalogue.TemperatureCategory) return CategoryKind::Temperature;
  if (categoryIndex == catalogue.RomanCategory) return CategoryKind::Roman;
  if (categoryIndex == catalogue.DateCategory) return CategoryKind::Date;
  if (categoryIndex == catalogue.BaseCategory) return CategoryKind::Base;
  return CategoryKind::Factor;
}

// Roman numerals, dates and bases convert their text by code: no factors,
// no formula, no conversion table.
inline bool IsConvertedByCode(CategoryKind kind) {
  return kind == CategoryKind::Roman || kind == CategoryKind::Date || kind == CategoryKind::Base;
}
