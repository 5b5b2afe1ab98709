// SPDX-License-Identifier: MIT
// Random help pages, made into the page the help window gives its view
// (HelpViewPage: SafeHelpHtml, links, table widths), shown in a real
// Fl_Help_View under the X display of the environment: laid out, drawn,
// scrolled to the end and resized narrow and wide. Fl_Help_View lays a page
// out inside value() and resize(), so whatever the cleaner lets through is
// what the window program would run.
//
// Pages are made from a seed and their number alone, so a finding can be
// shown again and cut down. A child process shows one batch of pages; a
// page that ends it (a signal, an exit) or takes longer than the hang limit
// (an endless layout) is a finding, kept as a file, and the next batch
// starts after it.
//
//   helpview_fuzz run [--kind soup|tables] [--seed N] [--first N] [--pages N]
//                     [--seconds N] [--batch N] [--hang SECONDS]
//                     [--findings DIR] [--raw]
//   helpview_fuzz print [--kind K] [--seed N] --first N   page N's body
//   helpview_fuzz show FILE [--width N] [--raw]   one page's body, shown once
//   helpview_fuzz minimise FILE OUT [--width N] [--raw]
//                          the smallest page found that fails the same way
//
// soup pages are tag soup of the help subset with now and then a tag or an
// attribute outside it; tables pages are tables nested in tables, cells
// with <pre> blocks, lists and centring, spans of every size and table end
// tags in the middle. --raw gives the view the body without the cleaner.
// Exit status: 0 nothing found, 1 findings, 2 a usage or display failure.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/x.H>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fltk/helpwindow.h"

// The sanitizers of the fuzzing build would turn the view's own crashes
// into their reports and an exit; the signals themselves are what is
// counted here.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:detect_leaks=0";
}

namespace {

// splitmix64: a page's numbers follow from its seed alone.
class Random {
 public:
  explicit Random(uint64_t seed) : State(seed) {}
  uint64_t Next() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int UpTo(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }  // 0 to n - 1
  bool Chance(int percent) { return UpTo(100) < percent; }
  template <size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[UpTo(static_cast<int>(N))];
  }

 private:
  uint64_t State;
};

const char* const Words[] = {"x", "Metre", "word", "1.5", "km", "&amp;", "&lt;", "&nbsp;", "&#955;", "&#1234567;",
                             "&bogus;", "&", "a&b", ";", "\"", "'", "=", "--", "Fahrenheit", "0.3048"};
const char* const Blanks[] = {" ", " ", "\n", "\t", "  ", "\n\n", "\r\n"};
const char* const TextTags[] = {"p",  "br", "hr", "h1",     "h2",     "h3", "h4",     "h5",  "h6",   "pre",
                                "blockquote", "center", "div", "b",  "i",  "u",      "s",   "strike", "em",
                                "strong", "tt", "code", "kbd", "var", "cite", "sub", "sup", "font", "ul",
                                "ol", "li", "dl", "dt", "dd", "a"};
const char* const OtherTags[] = {"img", "script", "body", "head", "title", "span", "input", "rowspan", "TD/"};
const char* const Aligns[] = {"left", "center", "right", "CENTER", "justify", "", "middle", "top", "bottom"};
const char* const Numbers[] = {"0", "1", "2", "3", "5", "10", "50", "99", "100", "101", "199", "200", "201",
                               "1000", "100000", "-1", "-100", "", "x", "2x", "+3", "99999999999", "050%"};
const char* const Widths[] = {"1", "10", "100", "640", "99999", "0", "-5", "10%", "50%", "100%", "150%",
                              "-20%", "%", "", "9999999999", "1e9"};
const char* const Colours[] = {"red", "#ff0000", "#f00", "#12", "#", "blue", "nonsense", ""};
const char* const Faces[] = {"courier", "times", "symbol", "sans", "helvetica", "serif", ""};
const char* const Hrefs[] = {"#topic-1", "#topic-2", "#topic-999999999999", "#topic-", "http://x/", "", "#x",
                             "file:/dev/zero"};

// The attributes a tag may carry, the subset's first.
std::vector<std::string> AttributesOf(const std::string& tag) {
  if (tag == "table") return {"border", "cellpadding", "cellspacing", "width", "bgcolor", "align"};
  if (tag == "tr") return {"bgcolor", "align", "valign"};
  if (tag == "td" || tag == "th") return {"colspan", "colspan", "width", "bgcolor", "align", "valign"};
  if (tag == "font") return {"color", "face", "size"};
  if (tag == "a") return {"href", "name"};
  if (tag == "ul" || tag == "ol") return {"type"};
  if (tag == "p" || tag == "div" || (tag.size() == 2 && tag[0] == 'h' && tag[1] != 'r')) return {"align"};
  return {};
}

class PageMaker {
 public:
  PageMaker(uint64_t seed, bool tables) : Rand(seed), Tables(tables) {}

  std::string Make() {
    int parts = Tables ? 1 + Rand.UpTo(4) : 1 + Rand.UpTo(40);
    for (int i = 0; i < parts && !Full(); ++i) {
      if (Tables || Rand.Chance(15)) {
        Table(0);
      } else {
        Part(0);
      }
    }
    return Out;
  }

 private:
  // Pages stay about the size of a help topic, however deep they nest.
  bool Full() const { return Out.size() > 6000; }

  std::string Value(const std::string& name) {
    if (name == "colspan" || name == "border" || name == "cellpadding" || name == "cellspacing" || name == "size")
      return Rand.Pick(Numbers);
    if (name == "width") return Rand.Pick(Widths);
    if (name == "align" || name == "valign") return Rand.Pick(Aligns);
    if (name == "bgcolor" || name == "color") return Rand.Pick(Colours);
    if (name == "face") return Rand.Pick(Faces);
    if (name == "href") return Rand.Pick(Hrefs);
    if (name == "type") return Rand.Chance(50) ? "1" : "disc";
    return Rand.Pick(Words);
  }

  // One attribute in one of the ways a hand writes it, or fails to.
  void Attribute(const std::string& name) {
    std::string spelled = Rand.Chance(10) ? std::string(1, static_cast<char>(std::toupper(name[0]))) + name.substr(1)
                                          : name;
    Out += Rand.Chance(5) ? "\n" : " ";
    Out += spelled;
    switch (Rand.UpTo(12)) {
      case 0:  // no value at all
        return;
      case 1:
        Out += "=";
        return;
      case 2:
        Out += " = " + Value(name);
        return;
      case 3:
        Out += "=\"" + Value(name) + "\"";
        return;
      case 4:
        Out += "='" + Value(name) + "'";
        return;
      case 5:
        Out += "=\"" + Value(name);  // a quote left open
        return;
      default:
        Out += "=" + Value(name);
    }
  }

  void Open(const std::string& name) {
    Out += "<" + (Rand.Chance(20) ? Upper(name) : name);
    std::vector<std::string> allowed = AttributesOf(name);
    int count = allowed.empty() ? 0 : Rand.UpTo(4);
    for (int i = 0; i < count; ++i) Attribute(allowed[static_cast<size_t>(Rand.UpTo(static_cast<int>(allowed.size())))]);
    if (Rand.Chance(5)) Attribute(Rand.Chance(50) ? "rowspan" : "size");
    if (Rand.Chance(3)) Out += "/";
    Out += ">";
  }

  void Close(const std::string& name) { Out += "</" + (Rand.Chance(20) ? Upper(name) : name) + ">"; }

  static std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }

  void Text() {
    int words = 1 + Rand.UpTo(6);
    for (int i = 0; i < words; ++i) {
      Out += Rand.Chance(3) ? std::string(static_cast<size_t>(20 + Rand.UpTo(200)), 'w') : Rand.Pick(Words);
      Out += Rand.Pick(Blanks);
    }
  }

  // Broken structure: a stray end tag, a stray bracket, a tag cut off.
  void Junk() {
    switch (Rand.UpTo(9)) {
      case 0:
        Out += "</TABLE>";
        break;
      case 1:
        Out += "</tr>";
        break;
      case 2:
        Out += Rand.Chance(50) ? "<tr>" : "<tr/>";
        break;
      case 3:
        Out += "<td colspan=" + std::string(Rand.Pick(Numbers)) + ">";
        break;
      case 4:
        Out += Rand.Chance(50) ? "<" : ">";
        break;
      case 5:
        Out += "<!-- c -->";
        break;
      case 6:
        Out += "<table";  // its '>' comes with a later tag
        break;
      case 7:
        Open(Rand.Pick(OtherTags));
        break;
      default:
        Close(Rand.Pick(TextTags));
    }
  }

  void Part(int depth) {
    int what = Rand.UpTo(100);
    if (what < 40) {
      Text();
    } else if (what < 80 || depth > 6) {
      std::string tag = Rand.Pick(TextTags);
      Open(tag);
      if (depth < 8) {
        int inner = Rand.UpTo(4);
        for (int i = 0; i < inner && !Full(); ++i) Part(depth + 1);
      }
      if (Rand.Chance(75)) Close(tag);
    } else if (what < 88 && depth < 4) {
      Table(depth + 1);
    } else {
      Junk();
    }
  }

  void Cell(int depth) {
    Open(Rand.Chance(20) ? "th" : "td");
    int inner = Rand.UpTo(4);
    for (int i = 0; i < inner && !Full(); ++i) {
      int what = Rand.UpTo(100);
      if (what < 12 && depth < 3) {
        Table(depth + 1);
      } else if (what < 22 || (Tables && what < 35)) {
        Open("pre");
        Out += Rand.Chance(50) ? "a  b\n c   d\n" : "word  ";
        if (Rand.Chance(60)) Close("pre");
      } else if (what < 30) {
        Open(Rand.Chance(50) ? "center" : "ul");
        Open("li");
        Text();
      } else if (what < 35) {
        Junk();
      } else {
        Part(depth + 3);
      }
    }
    if (Rand.Chance(60)) Close(Rand.Chance(90) ? "td" : "th");
  }

  void Table(int depth) {
    if (Rand.Chance(20)) Open("center");
    Open("table");
    int rows = 1 + Rand.UpTo(Tables ? 6 : 4);
    for (int r = 0; r < rows && !Full(); ++r) {
      if (Rand.Chance(90)) Open("tr");
      int cells = Rand.Chance(5) ? 50 + Rand.UpTo(200) : 1 + Rand.UpTo(8);
      for (int c = 0; c < cells && !Full(); ++c) {
        Cell(depth);
        if (Rand.Chance(2)) Out += "</TABLE>";
      }
      if (Rand.Chance(50)) Close("tr");
    }
    if (Rand.Chance(85)) Close("table");
  }

  Random Rand;
  bool Tables;
  std::string Out;
};

bool TablesKind(const std::string& kind) { return kind == "tables"; }

std::string MakePage(uint64_t seed, uint64_t index, bool tables) {
  return PageMaker(seed * 0x100000001B3ull + index * 2 + (tables ? 1 : 0), tables).Make();
}

const char* DoNotFollow(Fl_Widget*, const char*) { return nullptr; }

// The help window's view, made once per process.
struct Viewer {
  Fl_Double_Window* Window = nullptr;
  Fl_Help_View* View = nullptr;
};

bool OpenViewer(Viewer& viewer) {
  // The display now and then refuses a connection made right after
  // another one closed: try again for a while.
  Display* display = nullptr;
  for (int attempt = 0; display == nullptr && attempt < 100; ++attempt) {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) usleep(20000);
  }
  if (display == nullptr) return false;
  fl_open_display(display);
  viewer.Window = new Fl_Double_Window(520, 440, "help page");
  viewer.View = new Fl_Help_View(0, 0, 520, 440);
  viewer.View->textfont(FL_HELVETICA);
  viewer.View->textsize(13);
  viewer.View->link(DoNotFollow);  // as the help window: images are asked of it too
  viewer.Window->resizable(viewer.View);
  viewer.Window->end();
  viewer.Window->show();
  Fl::check();
  return true;
}

// Shows body as the help window would at width, then scrolled to its end,
// narrow and wide: each resize lays the page out again.
void ShowPage(Viewer& viewer, const std::string& body, int width, bool raw) {
  viewer.View->value(nullptr);  // the page before is not laid out at this width
  viewer.Window->resize(0, 0, width, 440);
  int percent = std::max(50, 100 * (width - Fl::scrollbar_size() - 24) / width);
  // Laid out as narrow as 120 pixels below, less the scroll bar and margins.
  int narrowest = 120 - Fl::scrollbar_size() - 24;
  std::string page = raw ? "<html><body>" + body + "</body></html>" : HelpViewPage(body, percent, 13, narrowest);
  viewer.View->value(page.c_str());
  Fl::check();
  viewer.View->topline(1000000);
  viewer.View->leftline(1000000);
  Fl::check();
  viewer.Window->resize(0, 0, 120, 80);
  Fl::check();
  viewer.Window->resize(0, 0, 1000, 900);
  Fl::check();
}

int PageWidth(uint64_t seed, uint64_t index) { return 200 + Random(seed ^ (index * 7919)).UpTo(800); }

// How a child ended, as a word for the figures: "" when it ended well.
std::string Outcome(int status) {
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) return "";
    if (WEXITSTATUS(status) == 3) return "no display";
    return "exit " + std::to_string(WEXITSTATUS(status));
  }
  if (!WIFSIGNALED(status)) return "stopped";
  switch (WTERMSIG(status)) {
    case SIGALRM:
      return "loop";
    case SIGFPE:
      return "SIGFPE";
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal " + std::to_string(WTERMSIG(status));
  }
}

struct Options {
  std::string Kind = "soup";
  uint64_t Seed = 1;
  uint64_t First = 0;  // the number of the first page
  uint64_t Pages = 0;  // 0: as many as the time allows
  double Seconds = 0;
  uint64_t Batch = 200;
  unsigned Hang = 5;
  std::string Findings = "helpview-findings";
  int Width = 0;  // show and minimise: 0 for 520 (minimise tries others)
  bool Raw = false;
};

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Shows one page in a child of its own; its outcome, "" when shown.
std::string ShowOnce(const std::string& body, int width, unsigned hang, bool raw) {
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    Viewer viewer;
    if (!OpenViewer(viewer)) _exit(3);
    alarm(hang);
    ShowPage(viewer, body, width, raw);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return Outcome(status);
}

// What a batch's child leaves for the parent: the page it was showing
// (-1 before the first) and the slowest page so far.
struct BatchRecord {
  int64_t At;
  int64_t SlowestAt;
  double Slowest;  // seconds
};

// Shows the pages from first up to end in one child. The outcome of the
// child.
std::string RunBatch(const Options& o, uint64_t first, uint64_t end, volatile BatchRecord* record) {
  record->At = -1;
  pid_t child = fork();
  if (child == 0) {
    Viewer viewer;
    if (!OpenViewer(viewer)) _exit(3);
    for (uint64_t i = first; i < end; ++i) {
      std::string body = MakePage(o.Seed, i, TablesKind(o.Kind));
      record->At = static_cast<int64_t>(i);
      double start = Now();
      alarm(o.Hang);
      ShowPage(viewer, body, PageWidth(o.Seed, i), o.Raw);
      alarm(0);
      if (Now() - start > record->Slowest) {
        record->Slowest = Now() - start;
        record->SlowestAt = static_cast<int64_t>(i);
      }
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return Outcome(status);
}

int Run(const Options& o) {
  auto* record = static_cast<volatile BatchRecord*>(
      mmap(nullptr, sizeof(BatchRecord), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (record == MAP_FAILED) return 2;
  record->Slowest = 0;
  record->SlowestAt = -1;
  double start = Now();
  uint64_t next = o.First, shown = 0;
  int slowOnce = 0;
  std::map<std::string, int> found;
  while ((o.Pages == 0 || next < o.First + o.Pages) && (o.Seconds <= 0 || Now() - start < o.Seconds)) {
    uint64_t end = next + o.Batch;
    if (o.Pages != 0) end = std::min(end, o.First + o.Pages);
    std::string outcome = RunBatch(o, next, end, record);
    if (outcome.empty()) {
      shown += end - next;
      next = end;
      continue;
    }
    if (outcome == "no display" || record->At < 0) {
      std::fprintf(stderr, "helpview_fuzz: no X display (%s)\n", outcome.c_str());
      return 2;
    }
    uint64_t page = static_cast<uint64_t>(record->At);
    shown += page + 1 - next;
    next = page + 1;
    std::string body = MakePage(o.Seed, page, TablesKind(o.Kind));
    int width = PageWidth(o.Seed, page);
    // A page over the limit once, on a busy machine, is shown again alone
    // with three times the time before it counts as an endless layout.
    if (outcome == "loop" && ShowOnce(body, width, 3 * o.Hang, o.Raw).empty()) {
      ++slowOnce;
      std::printf("page %llu (%s, seed %llu, width %d): over %u s once, shown when tried again\n",
                  static_cast<unsigned long long>(page), o.Kind.c_str(), static_cast<unsigned long long>(o.Seed),
                  width, o.Hang);
      continue;
    }
    ++found[outcome];
    mkdir(o.Findings.c_str(), 0755);
    std::string name = o.Findings + "/" + o.Kind + "-" + std::to_string(o.Seed) + "-" + std::to_string(page) + "-" +
                       outcome.substr(0, outcome.find(' ')) + ".html";
    std::ofstream(name, std::ios::binary) << body;
    std::printf("page %llu (%s, seed %llu, width %d): %s, kept as %s\n", static_cast<unsigned long long>(page),
                o.Kind.c_str(), static_cast<unsigned long long>(o.Seed), width, outcome.c_str(), name.c_str());
  }
  int crashes = 0, loops = 0, other = 0;
  std::string detail;
  for (const auto& [outcome, count] : found) {
    (outcome == "loop" ? loops : outcome.rfind("SIG", 0) == 0 ? crashes : other) += count;
    detail += " " + outcome + " " + std::to_string(count);
  }
  std::printf("helpview_fuzz %s%s, seed %llu: %llu pages in %.0f s, %d crashes, %d loops, %d other ends%s%s; "
              "slowest page %lld, %.0f ms%s\n",
              o.Kind.c_str(), o.Raw ? " (raw)" : "", static_cast<unsigned long long>(o.Seed),
              static_cast<unsigned long long>(shown), Now() - start, crashes, loops, other, found.empty() ? "" : ":",
              detail.c_str(), static_cast<long long>(record->SlowestAt), record->Slowest * 1000,
              slowOnce > 0 ? (", " + std::to_string(slowOnce) + " over the limit once").c_str() : "");
  return found.empty() ? 0 : 1;
}


bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// The page in pieces that can go one by one: each tag, each run of text.
std::vector<std::string> Pieces(const std::string& body) {
  std::vector<std::string> pieces;
  size_t i = 0;
  while (i < body.size()) {
    size_t end;
    if (body[i] == '<') {
      end = body.find('>', i);
      end = end == std::string::npos ? body.size() : end + 1;
    } else {
      end = body.find_first_of("< \n", i + 1);
      if (end == std::string::npos) end = body.size();
    }
    pieces.push_back(body.substr(i, end - i));
    i = end;
  }
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces) {
  std::string out;
  for (const std::string& piece : pieces) out += piece;
  return out;
}

// Cuts the page down while it still fails as it did: runs of pieces
// dropped, halving the run each time nothing more goes (delta debugging),
// then blanks inside the tags that are left.
int Minimise(const std::string& in, const std::string& outPath, const Options& o) {
  std::string body;
  if (!ReadWhole(in, body)) return 2;
  int width = o.Width > 0 ? o.Width : 520;
  unsigned hang = std::max(1u, o.Hang);
  std::string want = ShowOnce(body, width, hang, o.Raw);
  if (want.empty() && o.Width == 0) {
    // The page may fail only at its fuzzing width: try a few.
    for (int w : {200, 320, 700, 1000})
      if (!(want = ShowOnce(body, w, hang, o.Raw)).empty()) {
        width = w;
        break;
      }
  }
  if (want.empty()) {
    std::printf("%s: shown, nothing to minimise\n", in.c_str());
    return 1;
  }
  std::vector<std::string> pieces = Pieces(body);
  for (size_t run = std::max<size_t>(1, pieces.size() / 2); run >= 1;) {
    bool dropped = false;
    for (size_t at = 0; at < pieces.size();) {
      std::vector<std::string> tried(pieces.begin(), pieces.begin() + static_cast<long>(at));
      tried.insert(tried.end(), pieces.begin() + static_cast<long>(std::min(pieces.size(), at + run)), pieces.end());
      if (ShowOnce(Join(tried), width, hang, o.Raw) == want) {
        pieces = tried;
        dropped = true;
      } else {
        at += run;
      }
    }
    if (!dropped) {
      if (run == 1) break;
      run /= 2;
    }
  }
  std::string out = Join(pieces);
  std::ofstream(outPath, std::ios::binary) << out;
  std::printf("%s: %s at width %d, %zu bytes cut to %zu: %s\n", in.c_str(), want.c_str(), width, body.size(),
              out.size(), out.size() <= 300 ? out.c_str() : "(see the file)");
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: helpview_fuzz run [--kind soup|tables] [--seed N] [--first N] [--pages N] [--seconds N]\n"
               "                         [--batch N] [--hang SECONDS] [--findings DIR] [--raw]\n"
               "       helpview_fuzz print [--kind soup|tables] [--seed N] --first N\n"
               "       helpview_fuzz show FILE [--width N] [--raw]\n"
               "       helpview_fuzz minimise FILE OUT [--width N] [--raw]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string mode = argv[1];
  Options o;
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--kind") {
      o.Kind = value();
    } else if (arg == "--seed") {
      o.Seed = std::strtoull(value().c_str(), nullptr, 10);
    } else if (arg == "--first") {
      o.First = std::strtoull(value().c_str(), nullptr, 10);
    } else if (arg == "--pages") {
      o.Pages = std::strtoull(value().c_str(), nullptr, 10);
    } else if (arg == "--seconds") {
      o.Seconds = std::atof(value().c_str());
    } else if (arg == "--batch") {
      o.Batch = std::max(1ull, std::strtoull(value().c_str(), nullptr, 10));
    } else if (arg == "--hang") {
      o.Hang = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
    } else if (arg == "--findings") {
      o.Findings = value();
    } else if (arg == "--width") {
      o.Width = std::max(0, std::atoi(value().c_str()));
    } else if (arg == "--raw") {
      o.Raw = true;
    } else if (!arg.empty() && arg[0] != '-') {
      files.push_back(arg);
    } else {
      return Usage();
    }
  }
  if (o.Kind != "soup" && o.Kind != "tables") return Usage();
  if (mode == "run" && files.empty()) {
    if (o.Pages == 0 && o.Seconds <= 0) o.Pages = 1000;
    return Run(o);
  }
  if (mode == "print" && files.empty()) {
    std::fputs(MakePage(o.Seed, o.First, TablesKind(o.Kind)).c_str(), stdout);
    return 0;
  }
  if (mode == "show" && files.size() == 1) {
    std::string body;
    if (!ReadWhole(files[0], body)) return 2;
    std::string outcome = ShowOnce(body, o.Width > 0 ? o.Width : 520, o.Hang, o.Raw);
    std::printf("%s: %s\n", files[0].c_str(), outcome.empty() ? "shown" : outcome.c_str());
    return outcome.empty() ? 0 : 1;
  }
  if (mode == "minimise" && files.size() == 2) return Minimise(files[0], files[1], o);
  return Usage();
}
