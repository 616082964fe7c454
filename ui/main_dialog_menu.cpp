// The graph's menu opens over the band above the controls; its commands are
// GraphMenuCommands'. The picture of the graph is made here, where the paint is.
#include <algorithm>
#include <string>
#include <string_view>

#include "res/main_dialog_template.h"
#include "ui/graph_band.h"
#include "ui/main_dialog.h"

namespace ui {
namespace {

constexpr int kMidpointDivisor = 2;
constexpr std::string_view kPictureTitle = "Corvellan graph";

}  // namespace

// A click counts over the band only; the keyboard opens the menu over the
// middle of the graph, wherever the focus is.
void CMainDlg::OnContextMenu(int x, int y, platform::ContextMenuSource source) {
  const platform::ClientRect client = GetClientRect();
  const int bandBottom = std::min(GraphBandBottom(res::kMainDialogTemplate), client.bottom);
  if (source == platform::ContextMenuSource::kKeyboard) {
    x = (client.left + client.right) / kMidpointDivisor;
    y = (client.top + bandBottom) / kMidpointDivisor;
  } else if (y < client.top || y >= bandBottom) {
    return;
  }
  graphMenu_.ShowAt(*this, x, y);
}

// The run on screen, once it passed the model's checks.
bool CMainDlg::PinThisRun() {
  const bool drawn = model_.agentCount > 0 && shownRun_.has_value();
  return pins_.Pin(drawn ? &*shownRun_ : nullptr, model_.Series());
}

platform::Picture CMainDlg::GraphPicture() const {
  const platform::ClientRect client = GetClientRect();
  const int bandBottom = std::min(GraphBandBottom(res::kMainDialogTemplate), client.bottom);
  std::string title(kPictureTitle);
  if (shownRun_) {
    title += ", seed " + std::to_string(shownRun_->seed);
  }
  return {client.right - client.left, bandBottom - client.top,
          [this](platform::PaintContext& context) { PaintPlot(context); }, platform::kWhite, title};
}

}  // namespace ui
