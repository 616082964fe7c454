/*
 * Keeps the pinned runs shown beneath the graph's curves and tells the window when they change.
 * Each call that changes the pins forwards to PinnedRuns and then runs changed_ so the graph
 * repaints. A refused Pin or Replace skips the callback. ToolTipAt maps the pointer to a step and
 * searches the pins' shown curves for a point near it. Csv flattens the live series and every pin
 * into records for batch::PinnedRunsCsv.
 */
#include "ui/graph_pins.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "batch/pinned_runs_csv.h"
#include "batch/run_values.h"
#include "run_description/saved_run.h"

namespace ui {
namespace {

// Pixels above or below a pinned curve's point at which its tooltip shows.
constexpr int kPinReach = 3;
// Divisor for half a step's width on either side of a point.
constexpr int kHalf = 2;

// Copies each present series into its block of one flat run's values; a null series leaves its
// block zero.
std::vector<float> SeriesValues(const model::SeriesPointers& series) {
  std::vector<float> values(batch::kValuesPerRun);
  for (int s = 0; s < model::kSeriesCount; ++s) {
    if (series[s] != nullptr) {
      std::copy_n(series[s], model::kStepCount, values.begin() + batch::ValueIndex(s, 0));
    }
  }
  return values;
}

// The pointers point into values, so they are valid only while that vector lives unchanged.
model::SeriesPointers PointersInto(const std::vector<float>& values) {
  model::SeriesPointers series{};
  for (int s = 0; s < model::kSeriesCount; ++s) {
    series[s] = values.data() + batch::ValueIndex(s, 0);
  }
  return series;
}

}  // namespace

GraphPins::GraphPins(std::function<void()> changed) : changed_(std::move(changed)) {}

bool GraphPins::Pin(const RunOnScreen* run, const model::SeriesPointers& series) {
  // Checked before Add, so a refused pin neither changes the pins nor calls changed_.
  if (run == nullptr || pins_.Full()) return false;
  pins_.Add(*run, series);
  changed_();
  return true;
}

std::optional<int> GraphPins::PinSaved(const run::SavedRun& saved) {
  const std::optional<int> number = pins_.Add(RunOnScreen{saved.seed, saved.arguments},
                                              PointersInto(saved.series), PinSource::kFile);
  changed_();
  return number;
}

void GraphPins::Remove(int number) {
  pins_.Remove(number);
  changed_();
}

void GraphPins::Clear() {
  pins_.Clear();
  changed_();
}

bool GraphPins::Replace(std::vector<PinnedRun> pins) {
  if (!pins_.Replace(std::move(pins))) return false;
  changed_();
  return true;
}

// The first pin with a shown series whose point at the step under x lies
// within reach of y; its tooltip holds while the pointer stays at that point.
std::optional<platform::AreaToolTip> GraphPins::ToolTipAt(const GraphGeometry& g,
                                                          const ShownSeries& shown,
                                                          const RunOnScreen& now, int x,
                                                          int y) const {
  const std::optional<int> step = StepAt(g, x);
  if (!step) return std::nullopt;
  for (const PinnedRun& pin : pins_.Pins()) {
    for (const SeriesPen& row : kSeriesPens) {
      if (!shown[row.series]) continue;
      const std::optional<int> pinY = PlotY(g, pin.values[batch::ValueIndex(row.series, *step)]);
      // Series are tried in kSeriesPens order within each pin, and the first point within
      // kPinReach pixels wins.
      if (!pinY || std::abs(*pinY - y) > kPinReach) continue;
      const int pointX = g.plotLeft + *step * g.xScale;
      // The area is one step wide and kPinReach pixels above and below, with exclusive right and
      // bottom edges. For example, xScale 6, pointX 200 and pinY 150 give 197..204 by 147..154.
      return platform::AreaToolTip{PinDifference(pin, now),
                                   {pointX - g.xScale / kHalf, *pinY - kPinReach,
                                    pointX + g.xScale / kHalf + 1, *pinY + kPinReach + 1}};
    }
  }
  return std::nullopt;
}

std::string GraphPins::Csv(const RunOnScreen& now, const model::SeriesPointers& series) const {
  // The live run comes first with an empty pin list, which the loop then fills in pin order.
  batch::PinnedRunsRecords records{{now.seed, now.arguments, SeriesValues(series)}, {}};
  for (const PinnedRun& pin : pins_.Pins()) {
    records.pins.push_back({pin.number, {pin.run.seed, pin.run.arguments, pin.values}});
  }
  return batch::PinnedRunsCsv(records);
}

}  // namespace ui
