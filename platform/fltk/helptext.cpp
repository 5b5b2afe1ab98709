// SPDX-License-Identifier: MIT
#include "platform/fltk/helptext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// A tag of the subset and the attributes it keeps.
struct AllowedTag {
  const char* Name;
  const char* Attributes;  // blank-separated, with a blank at each end
};

const AllowedTag AllowedTags[] = {
    {"p", " align "},    {"br", " "},         {"hr", " "},          {"h1", " align "},    {"h2", " align "},
    {"h3", " align "},   {"h4", " align "},   {"h5", " align "},    {"h6", " align "},    {"pre", " "},
    {"blockquote", " "}, {"center", " "},     {"div", " align "},   {"b", " "},           {"i", " "},
    {"u", " "},          {"s", " "},          {"strike", " "},      {"em", " "},          {"strong", " "},
    {"tt", " "},         {"code", " "},       {"kbd", " "},         {"var", " "},         {"cite", " "},
    {"sub", " "},        {"sup", " "},        {"font", " color face "},
    {"ul", " type "},    {"ol", " type "},    {"li", " "},          {"dl", " "},          {"dt", " "},
    {"dd", " "},         {"a", " href name "},
    {"table", " border cellpadding cellspacing width bgcolor align "},
    {"tr", " bgcolor align valign "},
    {"td", " width colspan bgcolor align valign "},
    {"th", " width colspan bgcolor align valign "},
};

const AllowedTag* FindAllowedTag(const std::string& name) {
  for (const AllowedTag& tag : AllowedTags)
    if (name == tag.Name) return &tag;
  return nullptr;
}

bool Allows(const AllowedTag& tag, const std::string& attribute) {
  return std::strstr(tag.Attributes, (" " + attribute + " ").c_str()) != nullptr;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct Attribute {
  std::string Name;  // lower case
  std::string Value;
  bool HasValue;
};

// A tag's text between '<' and '>': "/name" or "name attr=value ...".
// Clean is false when a quote is left open, so the view might read the tag
// differently from us.
struct ParsedTag {
  bool Closing = false;
  std::string Name;  // lower case
  std::vector<Attribute> Attributes;
  bool Clean = true;
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

ParsedTag ParseTag(const std::string& inside) {
  ParsedTag tag;
  size_t i = 0;
  if (i < inside.size() && inside[i] == '/') {
    tag.Closing = true;
    ++i;
  }
  size_t start = i;
  while (i < inside.size() && IsNameChar(inside[i])) ++i;
  tag.Name = Lower(inside.substr(start, i - start));
  while (i < inside.size()) {
    while (i < inside.size() && IsBlank(inside[i])) ++i;
    if (i >= inside.size()) break;
    if (inside[i] == '/') {  // "<br/>"
      ++i;
      continue;
    }
    start = i;
    while (i < inside.size() && !IsBlank(inside[i]) && inside[i] != '=') ++i;
    Attribute attribute{Lower(inside.substr(start, i - start)), "", false};
    while (i < inside.size() && IsBlank(inside[i])) ++i;
    if (i < inside.size() && inside[i] == '=') {
      ++i;
      while (i < inside.size() && IsBlank(inside[i])) ++i;
      attribute.HasValue = true;
      if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
        char quote = inside[i++];
        size_t close = inside.find(quote, i);
        if (close == std::string::npos) {
          tag.Clean = false;
          close = inside.size();
        }
        attribute.Value = inside.substr(i, close - i);
        i = close + 1;
      } else {
        start = i;
        while (i < inside.size() && !IsBlank(inside[i])) ++i;
        attribute.Value = inside.substr(start, i - start);
      }
    }
    if (attribute.Name.empty()) {
      tag.Clean = false;
      ++i;
      continue;
    }
    tag.Attributes.push_back(attribute);
  }
  return tag;
}

// What the cleaning keeps track of: the columns used in the current row of
// each open table (innermost last), and the <pre> blocks open.
struct OpenBlocks {
  std::vector<int> Columns;
  int Pre = 0;
  int DroppedTables = 0;  // tables opened past MaxHelpTableDepth, not yet closed
};

bool IsTablePart(const std::string& name) {
  return name == "table" || name == "tr" || name == "td" || name == "th";
}

std::string SafeTableTag(const ParsedTag& tag, const std::string& original, const AllowedTag& allowed,
                         std::vector<int>& columns);

// The tag as it goes to the view, "" when it is dropped. original is the
// whole tag, '<' and '>' included, kept when nothing in it had to change.
// The view lays a centred table out for ever when a cell holds a <pre>
// block in some arrangements of rows, so inside a table <pre> is dropped
// (its text stays), and a table part ends the <pre> blocks open before it.
std::string SafeTag(const std::string& original, OpenBlocks& open) {
  ParsedTag tag = ParseTag(original.substr(1, original.size() - 2));
  const AllowedTag* allowed = FindAllowedTag(tag.Name);
  if (allowed == nullptr) return "";
  if (tag.Name == "pre" && !open.Columns.empty()) return "";
  // Tables nested deeper than MaxHelpTableDepth are dropped with their end
  // tags; their rows and cells join the table around them.
  if (tag.Name == "table" && !tag.Closing && open.Columns.size() >= MaxHelpTableDepth) {
    ++open.DroppedTables;
    return "";
  }
  if (tag.Name == "table" && tag.Closing && open.DroppedTables > 0) {
    --open.DroppedTables;
    return "";
  }
  std::string closedPre;
  if (tag.Name == "pre") {
    open.Pre = tag.Closing ? std::max(0, open.Pre - 1) : open.Pre + 1;
  } else if (IsTablePart(tag.Name)) {
    for (; open.Pre > 0; --open.Pre) closedPre += "</pre>";
  }
  return closedPre + SafeTableTag(tag, original, *allowed, open.Columns);
}

std::string SafeTableTag(const ParsedTag& tag, const std::string& original, const AllowedTag& allowed,
                         std::vector<int>& columns) {
  if (tag.Closing) {
    if (tag.Name == "table" && !columns.empty()) columns.pop_back();
    bool plain = tag.Clean && tag.Attributes.empty() && original.find('<', 1) == std::string::npos;
    return plain ? original : "</" + tag.Name + ">";
  }
  bool unchanged = tag.Clean;
  std::vector<Attribute> kept;
  for (const Attribute& attribute : tag.Attributes) {
    if (!Allows(allowed, attribute.Name)) {
      unchanged = false;
      continue;
    }
    kept.push_back(attribute);
  }
  if (tag.Name == "table") columns.push_back(0);
  if (tag.Name == "tr") {
    if (columns.empty()) columns.push_back(0);
    columns.back() = 0;
  }
  if (tag.Name == "td" || tag.Name == "th") {
    if (columns.empty()) columns.push_back(0);
    int room = MaxHelpColumns - columns.back();
    if (room <= 0) return "";  // its text joins the row's last cell
    int span = 1;
    for (Attribute& attribute : kept) {
      if (attribute.Name != "colspan") continue;
      long asked = std::strtol(attribute.Value.c_str(), nullptr, 10);
      span = asked < 1 ? 1 : asked > room ? room : static_cast<int>(asked);
      if (std::to_string(span) != attribute.Value) {
        attribute.Value = std::to_string(span);
        unchanged = false;
      }
    }
    columns.back() += span;
  }
  if (unchanged && original.find('<', 1) == std::string::npos) return original;
  std::string rebuilt = "<" + tag.Name;
  for (const Attribute& attribute : kept) {
    rebuilt += " " + attribute.Name;
    if (!attribute.HasValue) continue;
    std::string value;
    for (char c : attribute.Value)
      if (c != '"' && c != '\'' && c != '<' && c != '>') value += c;
    rebuilt += "=\"" + value + "\"";
  }
  return rebuilt + ">";
}

}  // namespace

bool ReadHelpFile(const std::string& path, std::string& text) {
  text.clear();
  // Non-blocking, so that a pipe without a writer does not wait.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxHelpFileSize;
  if (ok) {
    // One byte past the limit tells a file that grew since fstat.
    std::vector<char> buffer(static_cast<size_t>(MaxHelpFileSize) + 1);
    size_t have = 0;
    while (have < buffer.size()) {
      ssize_t n = read(fd, buffer.data() + have, buffer.size() - have);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      have += static_cast<size_t>(n);
    }
    ok = ok && have <= static_cast<size_t>(MaxHelpFileSize);
    if (ok) text.assign(buffer.data(), have);
  }
  close(fd);
  return ok;
}

std::map<uint32_t, HelpTopic> ParseHelpFile(const std::string& text) {
  std::map<uint32_t, HelpTopic> topics;
  std::istringstream lines(text);
  std::string line;
  HelpTopic* current = nullptr;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 7, "@topic ") == 0) {
      char* end = nullptr;
      unsigned long number = std::strtoul(line.c_str() + 7, &end, 10);
      if (end == line.c_str() + 7) {
        current = nullptr;
        continue;
      }
      while (*end == ' ') ++end;
      current = &topics[static_cast<uint32_t>(number)];
      current->Title = end;
      current->Body.clear();
      continue;
    }
    if (current != nullptr) current->Body += line + "\n";
  }
  return topics;
}

std::string SafeHelpHtml(const std::string& body) {
  std::string out;
  out.reserve(body.size());
  OpenBlocks blocks;
  size_t i = 0;
  while (i < body.size()) {
    size_t open = body.find('<', i);
    if (open == std::string::npos) open = body.size();
    out.append(body, i, open - i);
    i = open;
    if (i >= body.size()) break;
    if (body.compare(i, 4, "<!--") == 0) {  // a comment, to its end or the end of the text
      size_t end = body.find("-->", i + 4);
      i = end == std::string::npos ? body.size() : end + 3;
      continue;
    }
    size_t close = body.find('>', i + 1);
    char next = i + 1 < body.size() ? body[i + 1] : '\0';
    bool tagLike = std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?';
    if (!tagLike || close == std::string::npos) {
      out += "&lt;";
      ++i;
      continue;
    }
    std::string tag = body.substr(i, close + 1 - i);
    if (next != '!' && next != '?') out += SafeTag(tag, blocks);  // <!DOCTYPE ...> and the like are dropped
    i = close + 1;
  }
  return out;
}
