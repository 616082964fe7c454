/*
 * Draws a fit's overlay on the graph. For each series with at least one observed point, it fills a
 * translucent polygon between that series' 5 % and 95 % quantiles, then draws every observed point
 * as a black-rimmed diamond. ObservedOverlay only owns the points and the band statistics.
 * PaintObservedOverlay paints the bands first so that the diamonds lie on top. Positions come from
 * the shared GraphGeometry and PlotY, so the overlay lines up with the curves.
 */
#include "ui/graph_overlay.h"

#include <array>
#include <optional>

#include "batch/run_values.h"

namespace ui {
namespace {

constexpr platform::Rgb kRimColour{0, 0, 0};

// A series missing from kSeriesPens falls back to the rim's black.
platform::Rgb SeriesColour(int series) {
  for (const SeriesPen& pen : kSeriesPens) {
    if (pen.series == series) return pen.colour;
  }
  return kRimColour;
}

// Which series have an observed value.
std::array<bool, model::kSeriesCount> ObservedSeries(std::span<const run::ObservedPoint> points) {
  std::array<bool, model::kSeriesCount> observed{};
  for (const run::ObservedPoint& point : points) {
    // Points whose series is out of range mark nothing, so they get no band.
    if (point.series >= 0 && point.series < model::kSeriesCount) {
      observed[static_cast<std::size_t>(point.series)] = true;
    }
  }
  return observed;
}

// One polygon per observed series, along its 95 % quantiles and back along its
// 5 % ones; a step without a y on either side leaves that series' band out.
void DrawPredictedBands(platform::PaintContext& context, const GraphGeometry& g,
                        const ObservedOverlay& overlay) {
  // A band of any other size, empty included, draws no bands; the points are still drawn.
  if (overlay.Band().size() != batch::kValuesPerRun) return;
  const std::array<bool, model::kSeriesCount> observed = ObservedSeries(overlay.Points());
  // Filled from both ends: step k's upper point goes at k and its lower point at the mirrored
  // index. With 101 steps, step 0 lands at 0 and 201, so the outline runs along the top and back
  // along the bottom.
  std::vector<platform::PolygonPoint> outline(2 * model::kStepCount);
  for (int series = 0; series < model::kSeriesCount; ++series) {
    if (!observed[static_cast<std::size_t>(series)]) continue;
    bool whole = true;
    for (int k = 0; k < model::kStepCount && whole; ++k) {
      const batch::SummaryStatistics& at = overlay.Band()[batch::ValueIndex(series, k)];
      const std::optional<int> upper = PlotY(g, static_cast<float>(at.q95));
      const std::optional<int> lower = PlotY(g, static_cast<float>(at.q05));
      whole = upper && lower;
      if (!whole) break;
      const int x = g.plotLeft + k * g.xScale;
      outline[static_cast<std::size_t>(k)] = {x, *upper};
      outline[static_cast<std::size_t>(2 * model::kStepCount - 1 - k)] = {x, *lower};
    }
    if (whole) context.FillPolygon(outline, SeriesColour(series), kPredictedBandOpacity);
  }
}

void FillDiamond(platform::PaintContext& context, int x, int y, int radius, platform::Rgb colour) {
  constexpr std::uint8_t kOpaque = 255;
  const std::array<platform::PolygonPoint, 4> corners = {{
      {x, y - radius},
      {x + radius, y},
      {x, y + radius},
      {x - radius, y},
  }};
  context.FillPolygon(corners, colour, kOpaque);
}

}  // namespace

ObservedOverlay::ObservedOverlay(std::vector<run::ObservedPoint> points,
                                 std::vector<batch::SummaryStatistics> band)
    : points_(std::move(points)), band_(std::move(band)) {}

void PaintObservedOverlay(platform::PaintContext& context, const GraphGeometry& g,
                          const ObservedOverlay& overlay) {
  DrawPredictedBands(context, g, overlay);
  for (const run::ObservedPoint& point : overlay.Points()) {
    const std::optional<int> y = PlotY(g, static_cast<float>(point.value));
    // A non-finite value has no y and gets no mark.
    if (!y) continue;
    const int x = g.plotLeft + point.step * g.xScale;
    // The larger black diamond goes first; the coloured one, one pixel smaller, covers it and
    // leaves a one-pixel rim.
    FillDiamond(context, x, *y, kObservedMarkRadius + kObservedMarkRim, kRimColour);
    FillDiamond(context, x, *y, kObservedMarkRadius, SeriesColour(point.series));
  }
}

}  // namespace ui
