// The window's own paint: the graph of the ticked series over the plot band.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialog_window.h"
#include "res/control_ids.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_paint_context.h"
#include "tests/ui/main_dialog_harness.h"
#include "tests/ui/paint_test_helpers.h"
#include "ui/graph_view.h"

namespace ui_test {
namespace {

// One row per plotted series: the name labels failures and names the parameterised cases, the
// check box is the one Tick clicks, and the colour is the exact RGB value the tests count in the
// grabbed image.
struct SeriesColour {
  const char* name;
  int checkBoxId;
  QColor colour;
};

// Prints only the name, so gtest shows the series name in parameter and failure output instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const SeriesColour& s) {
  return out << s.name;
}

// The five rows in series order; the colours must differ from one another and from the grid, frame
// and labels, because the tests count exact colour matches.
const std::vector<SeriesColour> kSeriesColours = {
    {"FirstOrderRate", res::kIdCheckFirstOrderRate, QColor(0, 0, 0)},
    {"SecondOrderRate", res::kIdCheckSecondOrderRate, QColor(200, 100, 200)},
    {"MeanPropensityVolunteers", res::kIdCheckMeanPropensityVolunteers, QColor(0, 200, 0)},
    {"MeanPropensityNonVolunteers", res::kIdCheckMeanPropensityNonVolunteers, QColor(0, 0, 200)},
    {"MeanPropensity", res::kIdCheckMeanPropensity, QColor(222, 0, 0)},
};

// The ".5" label's cell reaches a few pixels into the plot.
constexpr int kLabelClearance = 4;

// Pixels of one colour inside the plot, clear of the frame and the labels.
int PixelsInPlot(const QImage& image, const ui::GraphGeometry& g, const QColor& colour) {
  // Counts exact matches of one colour over every row from plotTop to plotBottom inclusive.
  int found = 0;
  for (int y = g.plotTop; y <= g.plotBottom; ++y) {
    // Columns start kLabelClearance pixels right of plotLeft so the label's cell is skipped, and
    // stop before plotRight so the frame's right edge is not scanned.
    for (int x = g.plotLeft + kLabelClearance; x < g.plotRight; ++x) {
      if (image.pixelColor(x, y) == colour) {
        ++found;
      }
    }
  }
  return found;
}

// Sanctions on so that the second-order series is more than its base line.
class GraphPaint : public testing::Test {
 protected:
  // Every GraphPaint test, OneSeries included, starts with sanctions switched on.
  void SetUp() override { harness_.Click(res::kIdCheckSanctions); }

  // Makes the ticked set exactly `boxes` by clicking only the boxes whose state differs. At
  // start-up only FirstOrderRate is ticked, so Tick({}) clicks that one box and leaves the others
  // alone.
  void Tick(const std::vector<int>& boxes) {
    for (const SeriesColour& series : kSeriesColours) {
      if (harness_.Checked(series.checkBoxId) != Contains(boxes, series.checkBoxId)) {
        harness_.Click(series.checkBoxId);
      }
    }
  }

  static bool Contains(const std::vector<int>& boxes, int id) {
    return std::find(boxes.begin(), boxes.end(), id) != boxes.end();
  }

  QImage Grab() const {
    // Converts to RGB32 so that pixelColor returns opaque colours that compare equal to the QColor
    // values in kSeriesColours.
    return harness_.Dialog().Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Geometry comes from a fixed 828 x 621 client rect, the size AllFiveTicked asserts for the
  // grab. If the window size changes, this rect must change with it.
  ui::GraphGeometry Geometry() const { return ui::ComputeGraphGeometry({0, 0, 828, 621}); }

  MainDialogHarness harness_;
};

TEST_F(GraphPaint, AllFiveTickedDrawsAllFiveSeries) {
  Tick({res::kIdCheckFirstOrderRate, res::kIdCheckSecondOrderRate,
        res::kIdCheckMeanPropensityVolunteers, res::kIdCheckMeanPropensityNonVolunteers,
        res::kIdCheckMeanPropensity});
  const QImage image = Grab();
  ASSERT_EQ(image.size(), QSize(828, 621));
  for (const SeriesColour& series : kSeriesColours) {
    EXPECT_GT(PixelsInPlot(image, Geometry(), series.colour), 0) << series.name;
  }
}

// Reuses the GraphPaint fixture, with sanctions on, Tick and Grab, and takes one kSeriesColours
// row as its parameter.
class OneSeries : public GraphPaint, public testing::WithParamInterface<SeriesColour> {};

TEST_P(OneSeries, OnlyTheTickedSeriesIsDrawn) {
  Tick({GetParam().checkBoxId});
  const QImage image = Grab();
  for (const SeriesColour& series : kSeriesColours) {
    const int pixels = PixelsInPlot(image, Geometry(), series.colour);
    // The ticked series must leave pixels in the plot, and every other series colour must leave
    // none.
    if (series.checkBoxId == GetParam().checkBoxId) {
      EXPECT_GT(pixels, 0) << series.name;
    } else {
      EXPECT_EQ(pixels, 0) << series.name;
    }
  }
}

// One case for each of the five rows of kSeriesColours.
INSTANTIATE_TEST_SUITE_P(EachBox, OneSeries, testing::ValuesIn(kSeriesColours),
                         test_support::CaseName());

// With nothing ticked, none of the five colours may appear in the scanned band. This also shows
// that the grid, frame and labels there use none of them.
TEST_F(GraphPaint, NoTickedBoxLeavesOnlyGridFrameAndLabels) {
  Tick({});
  const QImage image = Grab();
  for (const SeriesColour& series : kSeriesColours) {
    EXPECT_EQ(PixelsInPlot(image, Geometry(), series.colour), 0) << series.name;
  }
}

// The paint reads the boxes when it paints: ticking from code shows at the next paint.
TEST_F(GraphPaint, TheBoxesAreReadAtPaintTime) {
  Tick({});
  // SetCheck changes the box from code without a click, so only a paint that reads the boxes when
  // it runs can draw the blue series here.
  harness_.Dialog().SetCheck(res::kIdCheckMeanPropensityNonVolunteers, platform::kChecked);
  EXPECT_GT(PixelsInPlot(Grab(), Geometry(), QColor(0, 0, 200)), 0);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// The dialog with its paint handler callable on a recording context.
class PaintableMainDlg : public ui::CMainDlg {
 public:
  using CMainDlg::OnPaint;
};

// Calls OnPaint directly on a recording context and checks the drawing operations, not pixels.
TEST(MainDialogPaint, HandsTheGraphTheClientRectAndTheTickedSeries) {
  const MessageRecorder messages;
  PaintableMainDlg dialog;
  dialog.Create();
  // Start-up ticks only FirstOrderRate. Adding MeanPropensity makes two series, while
  // NonVolunteers (blue) stays unticked.
  dialog.SetCheck(res::kIdCheckMeanPropensity, platform::kChecked);
  platform::RecordingPaintContext context;
  dialog.OnPaint(context);
  EXPECT_TRUE(context.Problems().empty());
  // Black (1100, ticked at start-up) and red (1104): 101 lines each.
  const platform::Colour black = platform::Rgb{0, 0, 0};
  const platform::Colour red = platform::Rgb{222, 0, 0};
  const platform::Colour blue = platform::Rgb{0, 0, 200};
  EXPECT_EQ(LinesIn(context, black).size(), 101U);
  EXPECT_EQ(LinesIn(context, red).size(), 101U);
  EXPECT_TRUE(LinesIn(context, blue).empty());
  // The last point of the first series, where the window's geometry puts it.
  const ui::GraphGeometry g = ui::ComputeGraphGeometry({0, 0, 828, 621});
  // Index 100 is the last of the 101 points. Its segment must end at plotRight, at the height
  // PlotY gives for that value.
  const float last = dialog.Model().firstOrderRate[100];
  EXPECT_EQ(LinesIn(context, black).back().to,
            (platform::PaintPoint{g.plotRight, *ui::PlotY(g, last)}));
}

TEST(MainDialogPaint, AMinimisedWindowShowsOnlyItsIcon) {
  const MessageRecorder messages;
  PaintableMainDlg dialog;
  dialog.Create();
  dialog.Window()->showMinimized();
  // Some platform plugins cannot minimise windows, and without an iconic window the branch under
  // test is never reached.
  if (!dialog.IsIconic()) {
    GTEST_SKIP() << "this platform plugin does not minimise windows";
  }
  platform::RecordingPaintContext context;
  dialog.OnPaint(context);
  // An iconic window must draw exactly one icon, the application's, and no LineTo operation, so
  // the graph is skipped.
  const auto icons = context.OpsOf<platform::DrawIconOp>();
  ASSERT_EQ(icons.size(), 1U);
  EXPECT_EQ(icons.front().iconId, dialog.AppIcon());
  EXPECT_TRUE(context.OpsOf<platform::LineToOp>().empty());
}

}  // namespace
}  // namespace ui_test
