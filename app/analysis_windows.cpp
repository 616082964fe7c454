/*
 * Connects the main dialog to its analysis windows. Each kind of window is registered as a host
 * whose callbacks create it on first use, report whether it shows and pass it a new context. The
 * windows live in QPointer members, which Qt clears when a window is destroyed, so the next show
 * makes a new one. The map and calibration windows move the dialog's trackbars through MoveAxes,
 * and the sensitivity window opens the response window on one axis through Explore.
 */
#include "app/analysis_windows.h"

#include <vector>

#include "platform/dialog_window.h"

namespace app {
namespace {

using ui::AnalysisWindow;

// A host that makes the window when first shown, with the arguments its
// constructor takes after its parent.
template <typename Window, typename... Extra>
ui::AnalysisHost HostOf(ui::CMainDlg& dialog, QPointer<Window>& window, Extra... extra) {
  return {
      [&dialog, &window, extra...](const batch::ResponseContext& context) {
        // The host captures the QPointer member by reference, so the member must outlive the
        // dialog's use of the host. extra is copied into the lambda and passed to each new window.
        if (!window) window = new Window(dialog.Window(), extra...);
        window->ShowFor(context);
      },
      [&window] { return window && window->isVisible(); },
      [&window](const batch::ResponseContext& context) { window->Follow(context); },
  };
}

}  // namespace

AnalysisWindows::AnalysisWindows(ui::CMainDlg& dialog) : dialog_(dialog) {
  // Adapts a list of axis and position pairs into a call to MoveAxes, for the windows that move
  // trackbars.
  const auto move = [this](std::vector<std::pair<std::size_t, std::size_t>> moves) {
    MoveAxes(moves);
  };
  const sensitivity::SensitivityWindow::ExploreFactor explore = [this](std::size_t axis) {
    Explore(axis);
  };
  dialog.SetAnalysisHost(AnalysisWindow::kResponse, HostOf(dialog, response_));
  dialog.SetAnalysisHost(AnalysisWindow::kMap, HostOf(dialog, map_, map::MoveTrackbars(move)));
  dialog.SetAnalysisHost(AnalysisWindow::kSensitivity, HostOf(dialog, sensitivity_, explore));
  dialog.SetAnalysisHost(
      AnalysisWindow::kCalibration,
      HostOf(dialog, calibration_, calibration::CalibrationWindow::MoveTrackbars(move),
             calibration::CalibrationWindow::ShowObserved(
                 [this](std::vector<run::ObservedPoint> points,
                        std::vector<batch::SummaryStatistics> band) {
                   // The calibration window's observed points and band are shown on the main
                   // dialog as an overlay.
                   dialog_.SetObservedOverlay(
                       ui::ObservedOverlay(std::move(points), std::move(band)));
                 })));
  dialog.SetAnalysisHost(AnalysisWindow::kPopulation, HostOf(dialog, population_));
}

void AnalysisWindows::MoveAxes(const std::vector<std::pair<std::size_t, std::size_t>>& moves) {
  std::vector<ui::AxisMove> axisMoves;
  axisMoves.reserve(moves.size());
  for (const auto& [axis, position] : moves) axisMoves.push_back({axis, position});
  dialog_.MoveAxes(axisMoves);
}

void AnalysisWindows::Explore(std::size_t axis) {
  batch::ResponseContext context = dialog_.ResponseContextNow();
  // An axis beyond the current context's axes is ignored.
  if (axis >= context.axes.size()) return;
  context.lastMovedAxis = axis;
  // This uses the same response_ member as the kResponse host, so both show one and the same
  // window.
  if (!response_) response_ = new response::ResponseWindow(dialog_.Window());
  response_->ShowFor(context);
}

}  // namespace app
