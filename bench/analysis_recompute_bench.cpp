// The main window's Recompute with an analysis window open beside it, as in
// the program: each Recompute tells the open window of the new run, which
// stops what it was computing and starts again. Argument -1 opens no window;
// otherwise the window's number (ui::AnalysisWindow): 0 response, 1 map,
// 2 sensitivity (Morris, which recomputes by itself), 4 population. The goal:
// Recompute within 1.1x of its time with no window open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/analysis_windows.h"
#include "platform/dialog_window.h"
#include "platform/message_box.h"
#include "ui/main_dialog.h"

namespace {

void BM_RecomputeBesideAWindow(benchmark::State& state) {
  ui::CMainDlg dialog;
  dialog.Create();
  if (!QTest::qWaitForWindowExposed(dialog.Window())) {
    state.SkipWithError("the dialog's window was never exposed");
    return;
  }
  const app::AnalysisWindows windows(dialog);
  if (state.range(0) >= 0) {
    dialog.OpenAnalysis(static_cast<ui::AnalysisWindow>(state.range(0)));
  }
  for (auto _ : state) dialog.Recompute();
  dialog.EndDialog(platform::kIdCancel);
}
BENCHMARK(BM_RecomputeBesideAWindow)
    ->ArgName("window")
    ->Arg(-1)
    ->Arg(static_cast<int>(ui::AnalysisWindow::kResponse))
    ->Arg(static_cast<int>(ui::AnalysisWindow::kMap))
    ->Arg(static_cast<int>(ui::AnalysisWindow::kSensitivity))
    ->Arg(static_cast<int>(ui::AnalysisWindow::kPopulation))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  // No display needed unless the caller chose a platform.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  platform::SetMessageBoxHandler([](std::string_view, platform::MessageIcon) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
