// SPDX-License-Identifier: MIT
// The examples of the help file, read out of its tables and run through
// the real programs (the window program headless, the command-line
// program in a shell), so that the help cannot tell what the programs no
// longer do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/report.h"
#include "tests/common/programfolder.h"

namespace {

using Row = std::vector<std::string>;

// The text of one help topic, as the help window shows it.
std::string HelpTopic(int number) {
  std::istringstream in(ReadWholeFile(std::string(VARDOMEX_BIN_DIR) + "/vardomex.hlp"));
  std::string line, body;
  int topic = 0;
  while (std::getline(in, line)) {
    if (line.rfind("@topic ", 0) == 0) {
      topic = std::atoi(line.c_str() + 7);
      continue;
    }
    if (topic == number) body += line + "\n";
  }
  return body;
}

// A cell's text: tags dropped (a line break kept), entities read, blanks
// and line ends as one blank.
std::string CellText(const std::string& html) {
  std::string text;
  for (size_t at = 0; at < html.size(); ++at) {
    if (html[at] == '<') {
      size_t end = html.find('>', at);
      if (html.compare(at, 4, "<br>") == 0) text += '\n';
      at = end;
    } else if (html[at] == '&') {
      size_t end = html.find(';', at);
      std::string name = html.substr(at + 1, end - at - 1);
      static const std::map<std::string, char> entities = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}};
      text += entities.at(name);
      at = end;
    } else if (html[at] == '\n' || html[at] == ' ') {
      if (!text.empty() && text.back() != ' ' && text.back() != '\n') text += ' ';
    } else {
      text += html[at];
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The rows below the header of the topic's table whose header cells are
// header; fails when there is no such table.
std::vector<Row> HelpTable(int topic, const Row& header) {
  std::string body = HelpTopic(topic);
  for (size_t at = body.find("<table"); at != std::string::npos; at = body.find("<table", at + 1)) {
    std::string table = body.substr(at, body.find("</table>", at) - at);
    std::vector<Row> rows;
    for (size_t tr = table.find("<tr>"); tr != std::string::npos; tr = table.find("<tr>", tr + 1)) {
      std::string html = table.substr(tr, table.find("</tr>", tr) - tr);
      Row cells;
      for (size_t td = html.find("<t", 4); td != std::string::npos; td = html.find("<t", td + 1)) {
        size_t open = html.find('>', td) + 1;
        cells.push_back(CellText(html.substr(open, html.find("</t", open) - open)));
      }
      rows.push_back(cells);
    }
    if (!rows.empty() && rows[0] == header) return std::vector<Row>(rows.begin() + 1, rows.end());
  }
  ADD_FAILURE() << "no table in topic " << topic << " with the header " << testing::PrintToString(header);
  return {};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A text as the headless backend prints it in double quotes.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return out + "\"";
}

class HelpExamples : public TempFolderTest {
 protected:
  HelpExamples() : TempFolderTest("help") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    if (!ProgramBuilt() || !ProgramBuilt("vardomex-cli")) GTEST_SKIP() << "the programs are not built";
    for (const char* name : {"vardomex", "vardomex-cli", "vardomex.dat", "vardinfo.dat", "vardomex.hlp", "vardomex.sym"})
      CopyFromBin(Folder, name);
  }
  ProgramRun Headless(const std::string& script) { return RunHeadless(Folder, script); }
};

// Positions of a category and its units by name, from the shipped catalogue.
class ShippedNames {
 public:
  ShippedNames() { LoadCatalogue((std::string(VARDOMEX_BIN_DIR) + "/vardomex.dat").c_str(), Catalogue); }
  ~ShippedNames() { FreeCatalogue(Catalogue); }
  int Category(const std::string& name) const {
    for (int c = 0; c < Catalogue.CategoryCount; ++c)
      if (name == Catalogue.Categories[c]->Name) return c;
    ADD_FAILURE() << "no category " << name;
    return 0;
  }
  int Unit(int category, const std::string& name) const {
    const CategoryRecord& record = *Catalogue.Categories[category];
    for (int u = 0; u < record.UnitCount; ++u)
      if (name == record.Units[u]->Name) return u;
    ADD_FAILURE() << "no unit " << name << " in " << record.Name;
    return 0;
  }

 private:
  UnitCatalogue Catalogue{};
};

// The conversions of the contents topic: the To field and the Formula field.
TEST_F(HelpExamples, ConversionsShowWhatTheHelpSays) {
  std::vector<Row> rows = HelpTable(1, {"Category", "Value", "From", "To", "Result", "Formula"});
  ASSERT_FALSE(rows.empty());
  ShippedNames names;
  std::string script;
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 6u);
    int category = names.Category(row[0]);
    script += "select 201 " + std::to_string(category) + "\nselect 203 " +
              std::to_string(names.Unit(category, row[2])) + "\nselect 205 " +
              std::to_string(names.Unit(category, row[3])) + "\nclear 202\ntype 202 " + row[1] +
              "\nshow 204\nshow 206\n";
  }
  ProgramRun run = Headless(script);
  ASSERT_EQ(run.Status, 0) << run.Output << run.Errors;
  std::vector<std::string> shown;
  for (const std::string& line : Lines(run.Output))
    if (line.rfind("204 ", 0) == 0 || line.rfind("206 ", 0) == 0) shown.push_back(line);
  ASSERT_EQ(shown.size(), 2 * rows.size()) << run.Output;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(shown[2 * i], "204 edit " + Quoted(rows[i][4])) << rows[i][1] << " " << rows[i][2];
    EXPECT_EQ(shown[2 * i + 1], "206 edit " + Quoted(rows[i][5])) << rows[i][1] << " " << rows[i][2];
  }
}

// The table examples: the rows each start, end and step give, or the
// refusal. Values lists the From column: all of it, or its first and last
// values around "...".
TEST_F(HelpExamples, TablesHaveTheRowsTheHelpSays) {
  std::vector<Row> rows = HelpTable(4, {"Starting", "Ending", "Step", "Rows", "Values"});
  ASSERT_FALSE(rows.empty());
  std::string script = "select 201 0\n";  // Length, metres to metres
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u);
    bool refused = !std::isdigit(static_cast<unsigned char>(rows[i][3][0]));
    script += "menu 151\ntype 133 " + Folder + "table" + std::to_string(i) + ".htm\ntype 130 " + rows[i][0] +
              "\ntype 131 " + rows[i][1] + "\ntype 132 " + rows[i][2] + "\nclick 1\n" +
              (refused ? "click 1\nclick 2\n" : "");
  }
  ProgramRun run = Headless(script);
  ASSERT_EQ(run.Status, 0) << run.Output << run.Errors;
  std::vector<std::string> boxes;
  for (const std::string& line : Lines(run.Output))
    if (line.rfind("messagebox ", 0) == 0) boxes.push_back(line);
  size_t box = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    std::string where = row[0] + " to " + row[1] + " by " + row[2];
    std::string file = ReadFile("table" + std::to_string(i) + ".htm");
    if (!std::isdigit(static_cast<unsigned char>(row[3][0]))) {
      ASSERT_LT(box, boxes.size()) << where << "\n" << run.Output;
      EXPECT_EQ(boxes[box++], "messagebox \"Error!\" " + Quoted(row[3]) + " 0x0010") << where;
      EXPECT_EQ(file, "") << where;
      continue;
    }
    std::vector<std::string> values;  // the From column
    for (size_t at = file.find("<TR><TD>"); at != std::string::npos; at = file.find("<TR><TD>", at + 1))
      values.push_back(file.substr(at + 8, file.find("</TD>", at) - at - 8));
    EXPECT_EQ(values.size(), std::stoul(row[3])) << where;
    std::vector<std::string> listed;
    std::istringstream split(row[4]);
    for (std::string value; std::getline(split >> std::ws, value, ',');) listed.push_back(value);
    size_t gap = std::find(listed.begin(), listed.end(), "...") - listed.begin();
    for (size_t k = 0; k < listed.size() && k < values.size(); ++k) {
      if (k < gap) {
        EXPECT_EQ(values[k], listed[k]) << where << " row " << k;
      } else if (k > gap) {
        EXPECT_EQ(values[values.size() - (listed.size() - k)], listed[k]) << where;
      }
    }
    if (gap == listed.size()) {
      EXPECT_EQ(values.size(), listed.size()) << where;
    }
  }
  EXPECT_EQ(box, boxes.size()) << run.Output;
}

// The results of the Options topic: each value in each output format.
TEST_F(HelpExamples, OutputFormatsWriteWhatTheHelpSays) {
  std::vector<Row> rows = HelpTable(
      3, {"Value", "Decimals", "Automatic", "Scientific Notation", "Decimal", "Decimal with Commas"});
  ASSERT_FALSE(rows.empty());
  std::string script = "select 201 0\n";  // Length, metres to metres
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 6u);
    std::string value = row[0].rfind("10^", 0) == 0 ? "1E" + row[0].substr(3) : row[0];
    for (int format = 0; format < 4; ++format)
      script += "menu 146\nclick " + std::to_string(120 + format) + "\nclear 124\ntype 124 " + row[1] +
                "\nclick 1\nclear 202\ntype 202 " + value + "\nshow 204\n";
  }
  ProgramRun run = Headless(script);
  ASSERT_EQ(run.Status, 0) << run.Output << run.Errors;
  std::vector<std::string> shown;
  for (const std::string& line : Lines(run.Output))
    if (line.rfind("204 ", 0) == 0) shown.push_back(line);
  ASSERT_EQ(shown.size(), 4 * rows.size()) << run.Output;
  for (size_t i = 0; i < rows.size(); ++i)
    for (int format = 0; format < 4; ++format)
      EXPECT_EQ(shown[4 * i + format], "204 edit " + Quoted(rows[i][2 + format]))
          << rows[i][0] << " with " << rows[i][1] << " decimals, format " << format;
}

// The command lines of the contents topic and what they print.
TEST_F(HelpExamples, CommandLinesPrintWhatTheHelpSays) {
  std::vector<Row> rows = HelpTable(1, {"Command", "Prints"});
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 2u);
    ASSERT_EQ(row[0].rfind("vardomex-cli ", 0), 0u) << row[0];
    ProgramRun run = RunInFolder(Folder, "./" + row[0]);
    EXPECT_EQ(run.Status, 0) << row[0] << ": " << run.Errors;
    EXPECT_EQ(run.Output, row[1] + "\n") << row[0];
  }
}

}  // namespace
