// SPDX-License-Identifier: MIT
#pragma once
// Finding categories and units by the names a user types. A unit is found,
// in this order, by its exact catalogue name; by an alias of the alias file
// (case-sensitive) or by its name ignoring case; by an alias ignoring case
// when no alias spelled so in another case means other units ("Km", not
// "MM" for "mm" beside "Mm"); by its name without its parenthesised parts
// ("Micrometre" for "Micrometre (micron)"); by the
// start of its name, ignoring case, of at least MinPrefixLength characters
// ("Nautical" for "Nautical mile"). A later way is tried only when no unit
// of any category answers an earlier one. The start of a name is taken
// only where it ends at a word of that name, when it is no unit in itself,
// and when no later word makes another quantity ("per", "square",
// "squared", "cubic", "cubed", "of"): "Calorie" is not "Calorie (th) per
// second", "Foo" not "Foot of water"; such a name is unknown, and the longer
// names are suggested.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/image.h"

// A resolved request: the category and the From and To list positions.
struct UnitPair {
  int16_t CategoryIndex;
  int32_t FromPos, ToPos;
};

struct UnitRef {
  int16_t Category;
  int32_t Position;
};

struct SuggestionList;  // cli/suggest.h

// The units of a catalogue by a hash of their names: open addressing over
// a power-of-two table, each slot 0 (empty) or category * 128 + unit + 1.
// The names themselves stay in the catalogue, so building costs one pass
// and no allocation per unit.
struct UnitNameTable {
  std::vector<uint16_t> Slots;
  bool Folded = false;  // hashed and compared without regard to ASCII case
};

// A measurement-system preference: which of several units a name such as
// "gallon" or "cup" stands for (none: such a name is ambiguous).
enum : int8_t { SystemNone, SystemUs, SystemImperial, SystemMetric };

// The exact and case-folded names of a loaded catalogue, and the aliases
// once the alias file has been read (on the first name that is not a
// catalogue name). Only reads the catalogue, which must outlive it.
struct NameIndex {
  const UnitCatalogue* Catalogue = nullptr;
  UnitNameTable Exact, Folded;  // no slots: not hashed, searched in the catalogue
  bool Hashed = true;
  int8_t System = SystemNone;  // picks among units of the same name
  std::string AliasPath;   // "" or a missing file: no aliases
  // Where the alias file is when AliasPath is "": asked only when the file
  // is first needed, since finding a data file lists folders.
  std::string (*LocateAliases)() = nullptr;
  bool AliasesRead = false;
  std::string AliasText;  // a line feed and the alias file's bytes
  // The shipped alias file, built in: a file holding exactly its bytes is
  // not kept in AliasText but searched in the image (AliasImageTaken).
  const AliasImage* BuiltInAliases = nullptr;
  const AliasImage* AliasImageTaken = nullptr;
  // The units of the aliases looked up so far; every alias once
  // AllAliasesResolved (a lookup scans the lines, which is cheaper than
  // resolving all of them when only one or two names are asked for).
  std::unordered_map<std::string, std::vector<UnitRef>> Aliases;
  bool AllAliasesResolved = false;
  size_t AliasLinesTaken = 0;  // what ResolveAllAliases counted
  // Every name and alias (AllUnitNames) and the same lower-cased, made on
  // the first unknown name or completion and kept: a batch of mistyped
  // names looks each one up against the same lists.
  std::vector<std::string> AllNames, AllNamesFolded;
  // What a mistyped name is compared with, made from AllNames on the first
  // unknown name (cli/suggest.h) and dropped with them.
  std::shared_ptr<SuggestionList> Suggesting;
};

// strncasecmp over ASCII letters only, whatever the locale (the prompt sets
// one for its keys): names fold as the index hashes them, and a Turkish
// locale's dotless i cannot make "INCH" differ from "Inch".
int CompareIgnoringAsciiCase(const char* a, const char* b, size_t length);

// text with its ASCII capitals made small, as the folded names are.
std::string FoldAsciiCase(const char* text);

// Indexes the names of catalogue; the case-folded names and the alias file
// at aliasPath later, when first needed. Without hashed, names are looked up
// by going through the catalogue: cheaper than building the tables for a
// run that looks up only a few.
void BuildNameIndex(const UnitCatalogue& catalogue, const std::string& aliasPath, NameIndex& index,
                    bool hashed = true);

// Reads the alias file now, if not yet done: lines ALIAS<TAB>CATEGORY<TAB>UNIT,
// "#" comment lines and blank lines skipped; a line whose category or unit
// the catalogue does not hold, or whose alias holds a NUL or another
// control character, is passed over. A missing file gives no aliases; a
// file that is no regular file (a FIFO is not waited on) or is over 4 MiB
// is not read, and standard error says so.
void ReadAliases(NameIndex& index);

// Takes the bytes of an alias file as index's aliases.
void AddAliases(NameIndex& index, const char* bytes, size_t length);

// The units the alias names (empty when none), resolved on first use.
const std::vector<UnitRef>& AliasUnits(NameIndex& index, const std::string& alias);

// The number of alias lines that name a unit of the catalogue (resolved
// once; later calls give the same count).
size_t ResolveAllAliases(NameIndex& index);

// categoryIndex := the category named name (exact, then unique
// case-insensitive, then a decimal 0-based index). On failure returns false
// and message says why ("unknown category ...", "ambiguous category ...").
bool FindCategory(const UnitCatalogue& catalogue, const char* name, int16_t& categoryIndex,
                  std::string& message);

// pair := the units fromName and toName, in categoryIndex or, when it is
// -1, in the category whose units both names match best. Categories that
// match equally well with the same two factors count as one (the first is
// taken). On failure returns false with the reason in message: the
// candidates of an ambiguity, up to three suggestions for an unknown name.
bool FindUnitPair(NameIndex& index, int16_t categoryIndex, const char* fromName,
                  const char* toName, UnitPair& pair, std::string& message);

// How a name matches within one category: the level of the first way of
// naming (exact, alias, ...; lower is better) that answers there, and the
// one unit it names at that level once the system preference has chosen;
// Position -1 when it names several.
struct NameMatch {
  int16_t Category;
  int8_t Level;
  int32_t Position;
};

// matches := how name matches in each category where it names a unit (in
// categoryIndex only, unless -1), in catalogue order: all that FindUnitPair
// decides a pair by.
void MatchName(NameIndex& index, int16_t categoryIndex, const char* name, std::vector<NameMatch>& matches);

// pair := the pair FindUnitPair finds for two names that match as from and
// to do (fromCount and toCount matches); false when it finds none, and
// FindUnitPair says why.
bool PairOfMatches(const UnitCatalogue& catalogue, const NameMatch* from, size_t fromCount, const NameMatch* to,
                   size_t toCount, UnitPair& pair);

// category and position := the unit named name, as FindUnitPair finds one
// unit; a name in several categories is ambiguous whatever its factors
// (their descriptions and fellow units differ).
bool FindUnit(NameIndex& index, int16_t categoryIndex, const char* name, int16_t& category,
              int32_t& position, std::string& message);

// The first unit, in catalogue order, whose name is name, else the first
// the alias name stands for; name must be one of AllUnitNames.
UnitRef FirstUnitNamed(NameIndex& index, const std::string& name);

// Shortest text taken as the start of a longer unit name.
constexpr size_t MinPrefixLength = 3;

// True when name means at least one unit in any way of naming.
bool IsUnitName(NameIndex& index, const char* name);

// Every catalogue name and alias, each once, catalogue names first (for
// completion), made once.
const std::vector<std::string>& AllUnitNames(NameIndex& index);
