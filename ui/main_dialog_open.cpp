// Opening a saved run: SavedFileOpener reads and checks the file; the window
// sets its controls as a user would and makes the run again with its seed.
#include "res/control_ids.h"
#include "ui/main_dialog.h"
#include "ui/radio_work.h"
#include "ui/saved_run_controls.h"

namespace ui {

bool CMainDlg::TakesFileDrops() const {
  return true;
}

void CMainDlg::OnDropFile(const std::string& path) {
  opener_.Open(path);
}

// The seed given for this one run; a kept seed becomes the run's own.
model::SeriesPointers CMainDlg::Remake(const ControlSettings& settings, std::int32_t seed) {
  const std::optional<std::int32_t> seedBefore = model_.fixedSeed;
  model_.fixedSeed = seed;
  ApplyControlSettings(settings);
  Recompute();
  model_.fixedSeed = keptSeed_.Kept() ? std::optional<std::int32_t>(seed) : seedBefore;
  return model_.Series();
}

// Radio buttons and the Sanctions box by clicks, so every enabling rule
// follows; R''s buttons are only enabled while sanctions are on. The
// trackbars last, as a click on a distribution pulls its Sigma trackbar.
void CMainDlg::ApplyControlSettings(const ControlSettings& settings) {
  const bool changesRPrime = settings.kinds[static_cast<std::size_t>(model::Attribute::RPrime)] !=
                             Kind(model::Attribute::RPrime);
  if (changesRPrime && GetCheck(res::kIdCheckSanctions) == platform::kUnchecked) {
    ClickControl(res::kIdCheckSanctions);
  }
  for (const model::Attribute attribute : model::kAttributes) {
    const int kind = settings.kinds[static_cast<std::size_t>(attribute)];
    if (Kind(attribute) != kind) ClickControl(RadioOfKind(attribute, kind));
  }
  if ((GetCheck(res::kIdCheckSanctions) != platform::kUnchecked) != settings.sanctions) {
    ClickControl(res::kIdCheckSanctions);
  }
  for (std::size_t row = 0; row < kSliderTable.size(); ++row) {
    const int trackbarId = kSliderTable[row].trackbarId;
    SetTrackbarPos(trackbarId, settings.positions[row], true);
    UpdateValueLabel(trackbarId);
  }
}

}  // namespace ui
