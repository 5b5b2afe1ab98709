// SPDX-License-Identifier: MIT
#include "platform/helptext.h"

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
};

// A tag's text between '<' and '>', read as FLTK's help view reads it: the
// name runs to the first blank; an attribute's name runs to a blank or
// '=', and its value, right after the '=', to a blank, quoted parts
// included without their quotes ("colspan =2" is colspan without a value,
// then "=2"). Reading it as the view does is what lets the cleaning see
// what the view will act on. Clean is false when a quote is left open
// (the view would read on past the tag's end), or the name had to be
// mended ("br/").
struct ParsedTag {
  bool Closing = false;
  std::string Name;  // lower case
  std::vector<Attribute> Attributes;
  bool Clean = true;
};

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

ParsedTag ParseTag(const std::string& inside) {
  ParsedTag tag;
  size_t i = 0;
  while (i < inside.size() && !IsBlank(inside[i])) ++i;
  tag.Name = Lower(inside.substr(0, i));
  if (!tag.Name.empty() && tag.Name[0] == '/') {
    tag.Closing = true;
    tag.Name.erase(0, 1);
  }
  while (!tag.Name.empty() && tag.Name.back() == '/') {  // "<br/>"
    tag.Name.pop_back();
    tag.Clean = false;
  }
  while (i < inside.size()) {
    while (i < inside.size() && IsBlank(inside[i])) ++i;
    if (i >= inside.size()) break;
    size_t start = i;
    while (i < inside.size() && !IsBlank(inside[i]) && inside[i] != '=') ++i;
    Attribute attribute{Lower(inside.substr(start, i - start)), ""};
    if (i < inside.size() && inside[i] == '=') {
      ++i;
      while (i < inside.size() && !IsBlank(inside[i])) {
        if (inside[i] != '"' && inside[i] != '\'') {
          attribute.Value += inside[i++];
          continue;
        }
        size_t close = inside.find(inside[i], i + 1);
        if (close == std::string::npos) {
          tag.Clean = false;
          close = inside.size();
        }
        attribute.Value += inside.substr(i + 1, close - i - 1);
        i = close + 1;
      }
    }
    tag.Attributes.push_back(attribute);
  }
  return tag;
}

// The leading integer of text as the view's atoi reads it (blanks, a sign,
// digits), held within limit.
long LeadingNumber(const std::string& text, long limit) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(limit, value * 10 + (text[i] - '0'));
  return negative ? -value : value;
}

// The largest length in pixels a table part keeps: wider than any screen.
constexpr long MaxHelpLength = 10000;
// The largest share of the view's width a table or cell keeps. The view
// widens the page whenever a table passes its right edge and works the
// share out again from the wider page: a whole width, begun anywhere right
// of the margin (in a list), never fits.
constexpr long MaxHelpShare = 95;

bool IsNumberAttribute(const std::string& name) {
  return name == "width" || name == "border" || name == "cellpadding" || name == "cellspacing";
}

// The value the view is given for an attribute it keeps, "" when the
// attribute goes: lengths and counts as plain numbers within bounds (a
// width may be a share, up to 100%), other values without quotes or
// brackets. The view reads an empty value as 0, and a colspan of 0 divides
// by zero in its column widths, so no attribute goes without a value.
std::string SafeValue(const Attribute& attribute) {
  if (attribute.Value.empty()) return "";
  if (IsNumberAttribute(attribute.Name)) {
    bool share = !attribute.Value.empty() && attribute.Value.back() == '%';
    long value = std::max(0L, LeadingNumber(attribute.Value, share ? MaxHelpShare : MaxHelpLength));
    if (share && attribute.Name != "width") return "";
    return std::to_string(value) + (share ? "%" : "");
  }
  std::string value;
  for (char c : attribute.Value)
    if (c != '"' && c != '\'' && c != '<' && c != '>') value += c;
  return value;
}

// The tag with the attributes its name allows, each with a safe value, a
// colspan held within room (span is what it spans); original when nothing
// in it had to change.
std::string CleanTag(const ParsedTag& tag, const std::string& original, const AllowedTag& allowed, int room,
                     int& span) {
  span = 1;
  if (tag.Closing) {
    bool plain = tag.Clean && tag.Attributes.empty() && original.find('<', 1) == std::string::npos;
    return plain ? original : "</" + tag.Name + ">";
  }
  bool cell = tag.Name == "td" || tag.Name == "th";
  bool unchanged = tag.Clean && original.find('<', 1) == std::string::npos;
  std::string rebuilt = "<" + tag.Name;
  for (size_t a = 0; a < tag.Attributes.size(); ++a) {
    const Attribute& attribute = tag.Attributes[a];
    // The view takes the first of two attributes of one name.
    bool first = std::none_of(tag.Attributes.begin(), tag.Attributes.begin() + static_cast<long>(a),
                              [&](const Attribute& earlier) { return earlier.Name == attribute.Name; });
    std::string value = first && Allows(allowed, attribute.Name) ? SafeValue(attribute) : "";
    if (cell && attribute.Name == "colspan" && !value.empty()) {
      span = static_cast<int>(std::clamp(LeadingNumber(value, room), 1L, static_cast<long>(room)));
      value = std::to_string(span);
    }
    unchanged = unchanged && !value.empty() && value == attribute.Value;
    if (!value.empty()) rebuilt += " " + attribute.Name + "=\"" + value + "\"";
  }
  return unchanged ? original : rebuilt + ">";
}

// Where the cleaning is in the page's one table, if one is open. The view
// counts columns from each <table> and <tr> on, and moves a cell's left
// margin in at <td> and out only at </td>: a cell left open keeps
// whatever follows the table at that cell's place, which in a centred
// table moves with the page's width, so the view widens the page for it
// for ever. Cells and rows are therefore always closed (and lists opened in
// a cell closed with it), so a table ends where it began.
struct OpenBlocks {
  bool InTable = false;
  bool InRow = false;
  std::string Cell;                // "td" or "th" while a cell is open
  std::vector<std::string> Lists;  // ul, ol, dl opened in the open cell
  int Columns = 0;
  int DroppedTables = 0;  // tables opened inside the open one, not yet closed
  int Pre = 0;
  // Lists open outside any table, and those a table ended early (their end
  // tags still to come, and dropped when they do).
  std::vector<std::string> OuterLists;
  int EndedLists = 0;
  int Run = 0;  // characters of the word, or of the <pre> line, so far
  int Cells = 0;  // of the page's tables so far
};

bool IsTablePart(const std::string& name) {
  return name == "table" || name == "tr" || name == "td" || name == "th";
}

bool IsList(const std::string& name) { return name == "ul" || name == "ol" || name == "dl"; }

// The end tags of the open cell, its lists first.
std::string EndCell(OpenBlocks& open) {
  std::string out;
  if (open.Cell.empty()) return out;
  for (; !open.Lists.empty(); open.Lists.pop_back()) out += "</" + open.Lists.back() + ">";
  out += "</" + open.Cell + ">";
  open.Cell.clear();
  return out;
}

std::string EndRow(OpenBlocks& open) {
  std::string out = EndCell(open);
  if (open.InRow) out += "</tr>";
  open.InRow = false;
  return out;
}

// The end tags of whatever the page left open in its table.
std::string EndTable(OpenBlocks& open) {
  if (!open.InTable) return "";
  open.InTable = false;
  return EndRow(open) + "</table>";
}

// <table>, <tr>, <td>, <th> or an end tag of one, as StructuredTag says.
std::string TablePartTag(const ParsedTag& tag, const std::string& original, const AllowedTag& allowed,
                         OpenBlocks& open) {
  int span = 1;
  const std::string& name = tag.Name;
  if (open.Cells >= MaxHelpCells && !tag.Closing) {
    // The page's tables are flattened from here: the open one ends, and
    // every later table part goes, a row leaving a line break, a cell a blank.
    if (name == "table" && !open.InTable) return "";
    std::string ended = EndTable(open);
    return ended + (name == "tr" ? "<br>" : name == "table" ? "" : " ");
  }
  if (name == "table" && open.InTable) {
    if (!tag.Closing) {
      ++open.DroppedTables;
      return "";
    }
    if (open.DroppedTables > 0) {
      --open.DroppedTables;
      return "";
    }
  }
  if (!open.InTable && name != "table") return "";
  if (!open.InTable && tag.Closing) return "";
  std::string before;
  for (; open.Pre > 0; --open.Pre) before += "</pre>";
  if (name == "table" && tag.Closing) {
    open.InTable = false;
    return before + EndRow(open) + CleanTag(tag, original, allowed, 0, span);
  }
  if (name == "table") {
    open.InTable = true;
    open.Columns = 0;
    open.EndedLists += static_cast<int>(open.OuterLists.size());
    for (; !open.OuterLists.empty(); open.OuterLists.pop_back()) before += "</" + open.OuterLists.back() + ">";
    return before + CleanTag(tag, original, allowed, 0, span);
  }
  if (name == "tr") {
    if (tag.Closing && !open.InRow) return before;
    before += tag.Closing ? EndCell(open) : EndRow(open);
    open.InRow = !tag.Closing;
    if (!tag.Closing) open.Columns = 0;
    return before + CleanTag(tag, original, allowed, 0, span);
  }
  if (tag.Closing) {  // </td>, </th>
    if (open.Cell.empty()) return before;
    std::string lists;
    for (; !open.Lists.empty(); open.Lists.pop_back()) lists += "</" + open.Lists.back() + ">";
    open.Cell.clear();
    return before + lists + CleanTag(tag, original, allowed, 0, span);
  }
  if (!open.InRow) open.Columns = 0;
  int room = MaxHelpColumns - open.Columns;
  if (room <= 0) return before;
  before += EndCell(open);
  if (!open.InRow) before += "<tr>";
  open.InRow = true;
  std::string cleaned = CleanTag(tag, original, allowed, room, span);
  open.Cell = name;
  open.Columns += span;
  ++open.Cells;
  return before + cleaned;
}

// A table part, a list or a <pre> as the view may be given it (other tags
// pass as clean): "" when it goes, else with the end tags it implies
// before it. Inside a table <pre> goes (its text stays: a <pre> cell can
// hang the layout of a centred table), a table inside the open one goes
// with its end tag (its rows and cells join the table around it: nested
// tables can hang it too), and so do table parts outside any table (the
// view would size their cells from column widths it never worked out) and
// end tags with nothing open to end. A table part ends the <pre> blocks
// open before it. A cell past MaxHelpColumns goes, its text joining the
// row's last cell.
std::string StructuredTag(const ParsedTag& tag, const std::string& original, const AllowedTag& allowed,
                          OpenBlocks& open) {
  int span = 1;
  const std::string& name = tag.Name;
  if (name == "pre") {
    if (open.InTable) return "";
    open.Pre = tag.Closing ? std::max(0, open.Pre - 1) : open.Pre + 1;
    open.Run = 0;
    return CleanTag(tag, original, allowed, 0, span);
  }
  if (IsList(name) && !open.InTable) {
    if (!tag.Closing) {
      open.OuterLists.push_back(name);
    } else if (!open.OuterLists.empty()) {
      open.OuterLists.pop_back();
    } else if (open.EndedLists > 0) {
      --open.EndedLists;
      return "";
    }
    return CleanTag(tag, original, allowed, 0, span);
  }
  if (IsList(name) && open.InTable) {
    if (open.Cell.empty() || (tag.Closing && open.Lists.empty())) return "";
    if (tag.Closing) {
      open.Lists.pop_back();  // the view ends the innermost list, whatever its name
    } else {
      open.Lists.push_back(name);
    }
    return CleanTag(tag, original, allowed, 0, span);
  }
  if (!IsTablePart(name)) return CleanTag(tag, original, allowed, 0, span);
  return TablePartTag(tag, original, allowed, open);
}

// The length of the character of text at i: a UTF-8 sequence, or a
// character entity such as &amp; or &#955;, which goes whole.
size_t TextUnitSize(const std::string& body, size_t i, size_t end) {
  unsigned char c = static_cast<unsigned char>(body[i]);
  size_t n = 1;
  if (c == '&') {
    while (i + n < end && n < 32 && (std::isalnum(static_cast<unsigned char>(body[i + n])) || body[i + n] == '#')) ++n;
    return i + n < end && body[i + n] == ';' ? n + 1 : 1;
  }
  if (c >= 0xC0)
    while (i + n < end && n < 4 && (static_cast<unsigned char>(body[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Text between tags as the view may be given it: a word, or a <pre> line,
// longer than its limit is broken by a line end.
void AppendText(std::string& out, const std::string& body, size_t from, size_t end, OpenBlocks& open) {
  for (size_t i = from; i < end;) {
    char c = body[i];
    if (c == '\n' || (open.Pre == 0 && IsBlank(c))) {
      open.Run = 0;
      out += c;
      ++i;
      continue;
    }
    size_t n = TextUnitSize(body, i, end);
    int columns = c == '\t' ? 8 : 1;  // the view draws a tab in <pre> up to 8 columns
    if (open.Run > 0 && open.Run + columns > (open.Pre > 0 ? MaxHelpPreLine : MaxHelpWord)) {
      out += '\n';
      open.Run = 0;
    }
    out.append(body, i, n);
    open.Run += columns;
    i += n;
  }
}

// The tag as it goes to the view, "" when it is dropped. original is the
// whole tag, '<' and '>' included.
std::string SafeTag(const std::string& original, OpenBlocks& open) {
  ParsedTag tag = ParseTag(original.substr(1, original.size() - 2));
  const AllowedTag* allowed = FindAllowedTag(tag.Name);
  if (allowed == nullptr) return "";
  return StructuredTag(tag, original, *allowed, open);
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
    AppendText(out, body, i, open, blocks);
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
      AppendText(out, "&lt;", 0, 4, blocks);
      ++i;
      continue;
    }
    std::string tag = body.substr(i, close + 1 - i);
    if (next != '!' && next != '?') out += SafeTag(tag, blocks);  // <!DOCTYPE ...> and the like are dropped
    if (blocks.Pre == 0) blocks.Run = 0;  // a tag ends a word
    i = close + 1;
  }
  return out + EndTable(blocks);
}

std::string HelpWindowTitle(const std::string& topicTitle) { return "Vardomex Help: " + topicTitle; }

bool FindHelpTopic(const std::string& path, uint32_t topic, HelpTopic& found) {
  std::string text;
  if (!ReadHelpFile(path, text)) {
    size_t slash = path.rfind('/');
    std::string message = "Cannot find the help file " + path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    MessageBox(nullptr, message.c_str(), "Vardomex Help", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::map<uint32_t, HelpTopic> topics = ParseHelpFile(text);
  auto it = topics.find(topic);
  if (it == topics.end()) {
    std::string message = "Help topic " + std::to_string(topic) + " does not exist in the help file.";
    MessageBox(nullptr, message.c_str(), "Vardomex Help", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  found = it->second;
  return true;
}
