#pragma once

#include <span>
#include <vector>

#include "batch/summary_statistics.h"
#include "drawing/paint_context.h"
#include "run_description/observed_data.h"
#include "ui/graph_view.h"

namespace ui {

// Observed values over the graph with the band a fit predicts around them:
// what a fit to data shows in the main window until the data, the fit or its
// window goes.
class ObservedOverlay {
 public:
  ObservedOverlay() = default;
  // band is indexed as the values of one run (batch/run_values.h), empty for
  // none; only the series points has values of get a band.
  ObservedOverlay(std::vector<run::ObservedPoint> points,
                  std::vector<batch::SummaryStatistics> band);

  bool Empty() const { return points_.empty(); }
  std::span<const run::ObservedPoint> Points() const { return points_; }
  std::span<const batch::SummaryStatistics> Band() const { return band_; }

 private:
  std::vector<run::ObservedPoint> points_;
  std::vector<batch::SummaryStatistics> band_;
};

// Opacity of the predicted band: fainter than a population band, so that
// both can be told apart where they lie together.
inline constexpr std::uint8_t kPredictedBandOpacity = 48;
// Half the diagonal of an observed point's diamond, in pixels, and the
// width of its black rim.
inline constexpr int kObservedMarkRadius = 3;
inline constexpr int kObservedMarkRim = 1;

// The band of each observed series (its 5 % to 95 % quantiles) and then each
// observed value as a diamond in its series' colour with a black rim, whether
// or not the series' own curve is ticked: the data is what was asked for.
void PaintObservedOverlay(platform::PaintContext& context, const GraphGeometry& geometry,
                          const ObservedOverlay& overlay);

}  // namespace ui
