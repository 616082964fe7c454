// Observed values and their predicted band over the main window's graph: in
// the window and in its saved picture where the values lie, gone once taken
// away.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <filesystem>
#include <vector>

#include "batch/run_values.h"
#include "tests/ui/graph_menu_driver.h"
#include "tests/ui/main_dialog_harness.h"
#include "tests/ui/temporary_current_directory.h"
#include "ui/graph_overlay.h"
#include "ui/graph_view.h"

namespace ui_test {
namespace {

constexpr ui::ClientRect kClient{0, 0, 828, 621};
constexpr int kSeries = model::kMeanPropensityNonVolunteers;
const QColor kSeriesColour(0, 0, 200);
constexpr double kBandLow = 0.82;
constexpr double kBandHigh = 0.96;

struct ObservedCase {
  int step;
  double value;
};

// Within the band and away from the model's curves, which stay lower.
const ObservedCase kObserved[] = {{20, 0.9}, {50, 0.88}, {80, 0.93}};

ui::ObservedOverlay MadeOverlay() {
  std::vector<run::ObservedPoint> points;
  for (const ObservedCase& c : kObserved) points.push_back({kSeries, c.step, c.value});
  std::vector<batch::SummaryStatistics> band(batch::kValuesPerRun);
  for (int k = 0; k < model::kStepCount; ++k) {
    band[batch::ValueIndex(kSeries, k)].q05 = kBandLow;
    band[batch::ValueIndex(kSeries, k)].q95 = kBandHigh;
  }
  return ui::ObservedOverlay(std::move(points), std::move(band));
}

QPoint PixelOf(int step, double value) {
  const ui::GraphGeometry g = ui::ComputeGraphGeometry(kClient);
  return {g.plotLeft + step * g.xScale, *ui::PlotY(g, static_cast<float>(value))};
}

// Inside the band between two points, clear of the diamonds.
QPoint BandPixel() {
  return PixelOf(35, (kBandLow + kBandHigh) / 2.0);
}

// Tinted by the series' blue over the white graph: blue above red and green.
bool Tinted(const QImage& image, QPoint at) {
  const QColor colour = image.pixelColor(at);
  return colour.blue() > colour.red() + 20 && colour.blue() > colour.green() + 20;
}

class ObservedOverlayPaint : public testing::Test {
 protected:
  void SetUp() override { ShowAllSeries(harness_); }

  // The saved SVG drawn at its own size over white.
  QImage SavedSvg() {
    const std::filesystem::path path = directory_.Path() / "graph.svg";
    const SaveFileAnswer answer(path.string());
    ChooseFromGraphMenu(harness_, chooser_, kSaveSvgItem);
    QSvgRenderer renderer(QString::fromStdString(path.string()));
    QImage rendered(renderer.viewBox().size(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    return rendered;
  }

  QImage SavedPicture() {
    const std::filesystem::path path = directory_.Path() / "graph.png";
    const SaveFileAnswer answer(path.string());
    ChooseFromGraphMenu(harness_, chooser_, kSavePngItem);
    return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
  }

  TemporaryCurrentDirectory directory_;
  MainDialogHarness harness_;
  MenuChooser chooser_;
};

TEST_F(ObservedOverlayPaint, ShowsThePointsAndTheBandOnScreenAndInThePicture) {
  const QImage before = GrabGraphBand(harness_);
  for (const ObservedCase& c : kObserved) {
    ASSERT_NE(before.pixelColor(PixelOf(c.step, c.value)), kSeriesColour) << c.step;
  }
  ASSERT_FALSE(Tinted(before, BandPixel()));

  harness_.Dialog().SetObservedOverlay(MadeOverlay());
  // The vector picture draws the same shapes, antialiased: the diamonds' middles
  // are pure, the band's tint is there.
  for (const QImage& image : {GrabGraphBand(harness_), SavedPicture(), SavedSvg()}) {
    for (const ObservedCase& c : kObserved) {
      EXPECT_EQ(image.pixelColor(PixelOf(c.step, c.value)), kSeriesColour) << c.step;
    }
    EXPECT_TRUE(Tinted(image, BandPixel())) << image.pixelColor(BandPixel()).name().toStdString();
    // Above the band the graph stays white.
    EXPECT_FALSE(Tinted(image, PixelOf(35, 0.99)));
  }

  harness_.Dialog().SetObservedOverlay({});
  EXPECT_TRUE(harness_.Dialog().Observed().Empty());
  const QImage after = GrabGraphBand(harness_);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace ui_test
