/*
 * Draws a fitted posterior as a lower-triangle grid and maps clicks back to its particles.
 * PaintPosterior and ParticleAt both pass the data through Viewed, which narrows each parameter's
 * axis to the particles' range within its prior, and then through LayOut, so a click is measured
 * against the same positions that were painted. Diagonal cells hold weighted histograms with the
 * 5–95 % band, the median and the chosen particle. Cells below the diagonal scatter one parameter
 * against another. PosteriorPlot keeps the data, repaints when it changes and passes a picked
 * particle index to its callback.
 */
#include "calibration/posterior_plot.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

#include "abc/posterior_summary.h"
#include "run_description/number_text.h"

namespace calibration {
namespace {

// Bars per histogram, spread evenly over the axis's range.
constexpr int kBins = 24;
constexpr int kGap = 10;     // between cells, in pixels
constexpr int kPadding = 8;  // around the plot
constexpr int kTickLength = 4;
constexpr double kPointRadius = 1.6;
constexpr int kMinPointAlpha = 40;
constexpr int kMaxPointAlpha = 220;
constexpr int kIntervalAlpha = 50;
const QColor kFrame(120, 120, 120);
const QColor kText(30, 30, 30);
const QColor kMedian(200, 40, 40);
// The chosen particle: a ring around its point, a dashed line on each histogram.
const QColor kChosen(230, 120, 0);
constexpr double kChosenRadius = 5.0;
constexpr qreal kChosenPenWidth = 2.0;
// How far from a point a click still picks it, in pixels.
constexpr double kPickDistance = 8.0;

// Rounding can leave a negative zero; the comparison is true for it, so it is replaced by plain
// zero before formatting.
QString AxisNumber(double value) {
  // Three decimals at most: the ends of trackbar ranges are hundredths.
  const double rounded = std::round(value * 1000.0) / 1000.0;
  return QString::fromStdString(run::FormatRoundTrip(rounded == 0.0 ? 0.0 : rounded));
}

// What a parameter's axis spans: the particles' range with a margin on
// either side, within the prior; a posterior much narrower than its prior
// would otherwise be one bar.
constexpr double kViewMargin = 0.1;

// Starts with low at the prior's high end and high at its low end, so the first particle sets
// both; for example, prior [0, 10] with particles in [2, 3] gives a margin of 0.1 and a view of
// [1.9, 3.1].
abc::PriorRange ViewRange(const abc::Population& population, std::size_t parameter,
                          const abc::PriorRange& prior) {
  double low = prior.high;
  double high = prior.low;
  for (const abc::Particle& particle : population.particles) {
    low = std::min(low, particle.theta[parameter]);
    high = std::max(high, particle.theta[parameter]);
  }
  // When all particles agree, high - low is zero, and the floor of a thousandth of the prior still
  // leaves a margin: prior [0, 10] with every particle at 2 gives [1.999, 2.001].
  const double margin = std::max(high - low, (prior.high - prior.low) * 1e-3) * kViewMargin;
  // The view never reaches past the prior's ends and keeps the prior's whole flag.
  return {std::max(prior.low, low - margin), std::min(prior.high, high + margin), prior.whole};
}

// Where value sits on the range, as 0 at low and 1 at high; values outside the range give shares
// below 0 or above 1.
double Share(double value, const abc::PriorRange& prior) {
  return (value - prior.low) / (prior.high - prior.low);
}

// The histogram's bars over the prior, as shares of the tallest.
std::vector<double> Histogram(const abc::Population& population, std::size_t parameter,
                              const abc::PriorRange& prior) {
  std::vector<double> bars(kBins, 0.0);
  for (const abc::Particle& particle : population.particles) {
    const double share = Share(particle.theta[parameter], prior);
    // A share of exactly 1 would give bin 24; the clamp puts it, and anything outside the range,
    // in the first or last bar.
    const int bin = std::clamp(static_cast<int>(share * kBins), 0, kBins - 1);
    bars[static_cast<std::size_t>(bin)] += particle.weight;
  }
  // Bars are sums of particle weights. Scaling by the tallest makes it fill the cell's height. If
  // every weight is zero, the bars stay at zero.
  const double tallest = *std::max_element(bars.begin(), bars.end());
  if (tallest > 0.0) {
    for (double& bar : bars) bar /= tallest;
  }
  return bars;
}

struct Layout {
  int left = 0;    // room for the rows' tick labels
  int bottom = 0;  // room for the columns' tick labels and names
  int title = 0;   // room for a histogram's name above it
  int cell = 0;
  QPoint origin;  // top left of the first cell
};

// The left margin fits the widest tick label over all parameters, so every row's labels line up.
Layout LayOut(const QFontMetrics& metrics, QSize size, const PosteriorPlotData& data) {
  Layout layout;
  for (const abc::PriorRange& prior : data.priors) {
    layout.left = std::max({layout.left, metrics.horizontalAdvance(AxisNumber(prior.low)),
                            metrics.horizontalAdvance(AxisNumber(prior.high))});
  }
  layout.left += kTickLength + kPadding;
  layout.bottom = 2 * metrics.height() + kTickLength + kPadding;
  layout.title = metrics.height() + 2;
  // Having at least one keeps the division below from being by zero when there are no names.
  const int count = std::max<int>(1, static_cast<int>(data.names.size()));
  const int width = size.width() - layout.left - kPadding - (count - 1) * kGap;
  const int height =
      size.height() - layout.bottom - kPadding - count * layout.title - (count - 1) * kGap;
  // Cells are square, sized by the tighter of the two directions. A title strip is reserved above
  // every row, and gaps sit between cells. The size is never below one pixel.
  layout.cell = std::max(1, std::min(width, height) / count);
  layout.origin = QPoint(layout.left, kPadding + layout.title);
  return layout;
}

QRect Cell(const Layout& layout, int row, int column) {
  // A row step includes a title strip, since each row's diagonal cell has its name above it.
  // Columns step by cell and gap only.
  const int step = layout.cell + kGap + layout.title;
  return QRect(layout.origin.x() + column * (layout.cell + kGap), layout.origin.y() + row * step,
               layout.cell, layout.cell);
}

double X(const QRect& cell, double share) {
  return cell.left() + share * cell.width();
}
// Screen y grows downward, so larger shares are drawn higher up.
double Y(const QRect& cell, double share) {
  return cell.bottom() - share * cell.height();
}

void PaintHistogram(QPainter& painter, const QRect& cell, const PosteriorPlotData& data,
                    std::size_t parameter) {
  const abc::PriorRange& prior = data.priors[parameter];
  const std::vector<double> bars = Histogram(data.population, parameter, prior);
  const double width = static_cast<double>(cell.width()) / kBins;
  const abc::MarginalSummary summary = abc::SummariseParameter(data.population, parameter);
  QColor band = kMedian;
  band.setAlpha(kIntervalAlpha);
  // The credible band is filled first, so the bars and lines drawn afterwards lie over it.
  painter.fillRect(QRectF(QPointF(X(cell, Share(summary.q05, prior)), cell.top()),
                          QPointF(X(cell, Share(summary.q95, prior)), cell.bottom())),
                   band);
  for (int b = 0; b < kBins; ++b) {
    const double height = bars[static_cast<std::size_t>(b)] * cell.height();
    painter.fillRect(QRectF(cell.left() + b * width, cell.bottom() - height, width, height),
                     data.colour);
  }
  painter.setPen(QPen(kMedian, 2));
  const double median = X(cell, Share(summary.median, prior));
  painter.drawLine(QPointF(median, cell.top()), QPointF(median, cell.bottom()));
  // The chosen index is checked against the population, because it can be set separately from the
  // data.
  if (data.chosen && *data.chosen < data.population.particles.size()) {
    const double value = data.population.particles[*data.chosen].theta[parameter];
    painter.setPen(QPen(kChosen, kChosenPenWidth, Qt::DashLine));
    const double x = X(cell, Share(value, prior));
    painter.drawLine(QPointF(x, cell.top()), QPointF(x, cell.bottom()));
  }
}

QPointF PairPoint(const QRect& cell, const PosteriorPlotData& data, const abc::Particle& particle,
                  std::size_t row, std::size_t column) {
  return {X(cell, Share(particle.theta[column], data.priors[column])),
          Y(cell, Share(particle.theta[row], data.priors[row]))};
}

void PaintPairs(QPainter& painter, const QRect& cell, const PosteriorPlotData& data,
                std::size_t row, std::size_t column) {
  double heaviest = 0.0;
  for (const abc::Particle& particle : data.population.particles) {
    heaviest = std::max(heaviest, particle.weight);
  }
  painter.setPen(Qt::NoPen);
  for (const abc::Particle& particle : data.population.particles) {
    QColor colour = data.colour;
    // Point opacity runs from 40 for weightless particles to 220 for the heaviest. A particle with
    // half the heaviest weight gets 40 + 90 = 130. If no weight is positive, all points get 220.
    const double share = heaviest > 0.0 ? particle.weight / heaviest : 1.0;
    colour.setAlpha(kMinPointAlpha + static_cast<int>(share * (kMaxPointAlpha - kMinPointAlpha)));
    painter.setBrush(colour);
    painter.drawEllipse(PairPoint(cell, data, particle, row, column), kPointRadius, kPointRadius);
  }
  painter.setBrush(Qt::NoBrush);
  if (data.chosen && *data.chosen < data.population.particles.size()) {
    painter.setPen(QPen(kChosen, kChosenPenWidth));
    painter.drawEllipse(PairPoint(cell, data, data.population.particles[*data.chosen], row, column),
                        kChosenRadius, kChosenRadius);
  }
}

// The prior's ends under a column, and the parameter's name under them.
void PaintColumnLabels(QPainter& painter, const QFontMetrics& metrics, const QRect& cell,
                       const QString& name, const abc::PriorRange& prior) {
  painter.setPen(kText);
  const int top = cell.bottom() + kTickLength + 1;
  painter.drawText(QRect(cell.left(), top, cell.width(), metrics.height()),
                   Qt::AlignLeft | Qt::AlignTop, AxisNumber(prior.low));
  painter.drawText(QRect(cell.left(), top, cell.width(), metrics.height()),
                   Qt::AlignRight | Qt::AlignTop, AxisNumber(prior.high));
  painter.drawText(QRect(cell.left(), top + metrics.height(), cell.width(), metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, name);
}

// The prior's ends left of a row of pairs.
void PaintRowLabels(QPainter& painter, const QFontMetrics& metrics, const QRect& cell,
                    const abc::PriorRange& prior) {
  painter.setPen(kText);
  const int right = cell.left() - kTickLength - 1;
  painter.drawText(QRect(0, cell.bottom() - metrics.height() + 1, right, metrics.height()),
                   Qt::AlignRight | Qt::AlignBottom, AxisNumber(prior.low));
  painter.drawText(QRect(0, cell.top(), right, metrics.height()), Qt::AlignRight | Qt::AlignTop,
                   AxisNumber(prior.high));
}

// The cells of the plot, each parameter's axis spanning its range in data.
void PaintGrid(QPainter& painter, const QFontMetrics& metrics, QSize size,
               const PosteriorPlotData& data) {
  const Layout layout = LayOut(metrics, size, data);
  const std::size_t count = data.names.size();
  for (std::size_t row = 0; row < count; ++row) {
    // Only the diagonal and the cells below it are drawn, since a pair above the diagonal would
    // mirror one below it.
    for (std::size_t column = 0; column <= row; ++column) {
      const QRect cell = Cell(layout, static_cast<int>(row), static_cast<int>(column));
      if (row == column) {
        PaintHistogram(painter, cell, data, row);
        painter.setPen(kText);
        painter.drawText(QRect(cell.left(), cell.top() - layout.title, cell.width(), layout.title),
                         Qt::AlignHCenter | Qt::AlignBottom, data.names[row]);
      } else {
        PaintPairs(painter, cell, data, row, column);
      }
      painter.setPen(kFrame);
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      // Tick labels and names go only under the bottom row. Row labels go only left of the first
      // column and skip row 0, whose only cell is a histogram with no parameter on its vertical
      // axis.
      if (row + 1 == count)
        PaintColumnLabels(painter, metrics, cell, data.names[column], data.priors[column]);
      if (column == 0 && row > 0) PaintRowLabels(painter, metrics, cell, data.priors[row]);
    }
  }
}

// The data with each axis spanning what it shows: the particles' range
// within the prior.
PosteriorPlotData Viewed(const PosteriorPlotData& data) {
  // Works on a copy, so the caller's data keeps its true priors. Only the axis ranges change.
  PosteriorPlotData view = data;
  for (std::size_t p = 0; p < view.priors.size(); ++p) {
    view.priors[p] = ViewRange(data.population, p, data.priors[p]);
  }
  return view;
}

}  // namespace

void PaintPosterior(QPainter& painter, QSize size, const PosteriorPlotData& data) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  const QFontMetrics metrics(painter.font());
  // With no particles there is nothing to place on the axes, so a message is shown in place of the
  // grid.
  if (data.population.particles.empty()) {
    painter.setPen(kText);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter,
                     QObject::tr("The posterior shows here once a fit has run."));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  PaintGrid(painter, metrics, size, Viewed(data));
}

// Returns the particle nearest to the click within kPickDistance in any pair cell, or none.
// Histograms are never searched.
std::optional<std::size_t> ParticleAt(QSize size, const QFont& font, const PosteriorPlotData& data,
                                      QPoint point) {
  if (data.population.particles.empty()) return std::nullopt;
  const PosteriorPlotData view = Viewed(data);
  // Uses the widget's font, which a painter on the widget starts with, so the layout matches the
  // painted one.
  const Layout layout = LayOut(QFontMetrics(font), size, view);
  std::optional<std::size_t> nearest;
  double nearestDistance = kPickDistance;
  const std::size_t count = view.names.size();
  for (std::size_t row = 1; row < count; ++row) {
    for (std::size_t column = 0; column < row; ++column) {
      const QRect cell = Cell(layout, static_cast<int>(row), static_cast<int>(column));
      // Each pair cell is widened by half a gap on every side, so a point at a cell's edge can
      // still be picked from just outside it.
      if (!cell.adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2).contains(point)) continue;
      for (std::size_t i = 0; i < view.population.particles.size(); ++i) {
        const QPointF at = PairPoint(cell, view, view.population.particles[i], row, column);
        const double distance = std::hypot(at.x() - point.x(), at.y() - point.y());
        // The test is <=, so when two points lie at the same distance the one later in the
        // population wins.
        if (distance <= nearestDistance) {
          nearestDistance = distance;
          nearest = i;
        }
      }
    }
  }
  return nearest;
}

PosteriorPlot::PosteriorPlot(QWidget* parent, ChooseParticle choose)
    : QWidget(parent), choose_(std::move(choose)) {
  setMinimumSize(320, 320);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Replaces everything shown, including the chosen index, and schedules a repaint.
void PosteriorPlot::SetData(PosteriorPlotData plotData) {
  data_ = std::move(plotData);
  update();
}

// Changes only the marked particle, keeping the population and its axes.
void PosteriorPlot::SetChosen(std::optional<std::size_t> chosen) {
  data_.chosen = chosen;
  update();
}

void PosteriorPlot::mousePressEvent(QMouseEvent* event) {
  // Only a left click picks, and only when a callback was given. A click away from every point
  // leaves the current choice unchanged.
  if (event->button() != Qt::LeftButton || !choose_) return;
  if (const std::optional<std::size_t> particle =
          ParticleAt(size(), font(), data_, event->position().toPoint())) {
    choose_(*particle);
  }
}

// Paints at the widget's current size. The layout is recomputed from that size on each paint, so
// resizing rescales the grid.
void PosteriorPlot::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintPosterior(painter, size(), data_);
}

}  // namespace calibration
