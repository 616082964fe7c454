#pragma once

#include <QPainter>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "abc/population.h"
#include "abc/prior_range.h"

namespace calibration {

// What the plot shows: a population over its fitted parameters.
struct PosteriorPlotData {
  std::vector<QString> names;  // as the main window names the parameters
  std::vector<abc::PriorRange> priors;
  abc::Population population;
  QColor colour{0, 90, 170};
  // The particle the user chose, ringed in every pair and marked on every
  // histogram; none for the posterior medians.
  std::optional<std::size_t> chosen;
};

// Paints data into a rectangle of size: for each parameter its weighted
// histogram (the diagonal), and for each pair the particles as points (below
// the diagonal), with the median and the 90 % credible interval marked on
// each histogram. Each axis spans the particles' range and a little more,
// within the prior, its ends labelled.
void PaintPosterior(QPainter& painter, QSize size, const PosteriorPlotData& data);

// The particle drawn nearest point in a pair of the plot PaintPosterior paints
// into size, if one lies within a few pixels of it.
std::optional<std::size_t> ParticleAt(QSize size, const QFont& font, const PosteriorPlotData& data,
                                      QPoint point);

// The plot as a widget; a click on a particle in a pair chooses it.
class PosteriorPlot : public QWidget {
 public:
  using ChooseParticle = std::function<void(std::size_t)>;

  explicit PosteriorPlot(QWidget* parent = nullptr, ChooseParticle choose = {});
  void SetData(PosteriorPlotData plotData);
  void SetChosen(std::optional<std::size_t> chosen);
  const PosteriorPlotData& Data() const { return data_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  PosteriorPlotData data_;
  ChooseParticle choose_;
};

}  // namespace calibration
