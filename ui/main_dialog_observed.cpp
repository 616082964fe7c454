/*
 * Replaces the observed overlay on the graph, then repaints the window at once.
 */
#include <utility>

#include "ui/main_dialog.h"

namespace ui {

void CMainDlg::SetObservedOverlay(ObservedOverlay overlay) {
  observed_ = std::move(overlay);
  // Invalidate and UpdateWindow, so the new overlay is painted before returning.
  Repaint();
}

}  // namespace ui
