// SPDX-License-Identifier: MIT
// A keystroke in the From field of a main window built on the headless
// backend: the typed character, EN_CHANGE, the recalculation and the To
// field written. A cycle types six digits and clears the field (seven
// recalculations), so the field never fills up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend.h"
#include "resources/ids.h"
#include "resources/templates.h"
#include "shell/mainwindow.h"
#include "shell/recalc.h"

namespace {

constexpr int KeystrokesPerCycle = 7;

bool OpenMainWindow(int category, int from, int to) {
  InstallBackend(CreateHeadlessBackend());
  InstallResources(ProgramResources());
  std::ifstream in(std::string(VARDOMEX_SOURCE_DIR) + "/tests/shell/fixture/vardomex.dat", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  CatalogueFault fault{};
  ScanCatalogue(bytes.str().data(), bytes.str().size(), App.Catalogue, fault);
  if (fault.Status != 0) return false;
  App.Settings.DecimalDigits = 9;
  App.Settings.CategoryCursel = category;
  App.Settings.FromCursel = from;
  App.Settings.ToCursel = to;
  return CreateDialog("PROGRAMDIALOG", nullptr, MainDialogProc) != nullptr;
}

void CloseMainWindow() {
  DestroyWindow(App.MainWindow);
  FreeCatalogue(App.Catalogue);
  App = AppState{};
}

// Arguments: category, From and To positions of the fixture's catalogue.
void BM_Keystroke(benchmark::State& state) {
  if (!OpenMainWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                      static_cast<int>(state.range(2)))) {
    state.SkipWithError("cannot open the main window");
    return;
  }
  HWND field = GetDlgItem(App.MainWindow, IDC_FROM_FIELD);
  for (auto _ : state) {
    for (const char* key : {"1", "2", ".", "5", "E", "3"}) UserType(field, key);
    UserClear(field);
  }
  char result[TextBufferSize];
  GetDlgItemText(App.MainWindow, IDC_TO_FIELD, result, sizeof result);
  benchmark::DoNotOptimize(result);
  state.counters["per_keystroke"] = benchmark::Counter(static_cast<double>(state.iterations()) * KeystrokesPerCycle,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  CloseMainWindow();
}
BENCHMARK(BM_Keystroke)->Args({0, 1, 2})->ArgNames({"factors", "from", "to"});
BENCHMARK(BM_Keystroke)->Args({1, 1, 2})->ArgNames({"temperature", "from", "to"});

}  // namespace

BENCHMARK_MAIN();
