#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/result_series.h"
#include "platform/dialog_events.h"
#include "ui/graph_view.h"
#include "ui/pinned_runs.h"
#include "ui/run_on_screen.h"

namespace run {
struct SavedRun;
}  // namespace run

namespace ui {

// The pins of the graph's menu: earlier runs kept beneath the live curves,
// with what the graph's tooltip and "Save Pinned Runs as CSV" make of them.
class GraphPins {
 public:
  // changed runs whenever the pins the graph shows change.
  explicit GraphPins(std::function<void()> changed);

  // Pins the run on screen; false when there is none or every pin is taken.
  bool Pin(const RunOnScreen* run, const model::SeriesPointers& series);
  // Keeps a file's curves, which differ from the run of its command, as a pin
  // marked as saved; its number, or nullopt when every pin is taken.
  std::optional<int> PinSaved(const run::SavedRun& saved);
  void Remove(int number);
  void Clear();
  // Every pin replaced by pins, numbers and order kept; false, and nothing
  // changed, for more pins than kMaxPins or numbers out of order.
  bool Replace(std::vector<PinnedRun> pins);

  bool Empty() const { return pins_.Empty(); }
  bool Full() const { return pins_.Full(); }
  std::span<const PinnedRun> Pins() const { return pins_.Pins(); }
  const PinnedRuns& Runs() const { return pins_; }
  std::vector<PinnedCurves> Curves() const { return pins_.Curves(); }

  // Over the point of a pinned curve of a shown series at the step under x,
  // within a few pixels of y: what the pin differs in from the run now.
  std::optional<platform::AreaToolTip> ToolTipAt(const GraphGeometry& geometry,
                                                 const ShownSeries& shown, const RunOnScreen& now,
                                                 int x, int y) const;

  // The run on screen as run 0 and each pin as the run of its number, in the
  // rows `corvellan-run` writes for a batch.
  std::string Csv(const RunOnScreen& now, const model::SeriesPointers& series) const;

 private:
  std::function<void()> changed_;
  PinnedRuns pins_;
};

}  // namespace ui
