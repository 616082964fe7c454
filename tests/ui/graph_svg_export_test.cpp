// "Save Graph as SVG": vector line art a paper can scale. Each ticked series
// is one polyline through the vertices the window's lines join, the grid is
// dashed lines and the frame a polyline; rendered at 1x it looks like the PNG.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "res/control_ids.h"
#include "tests/support/case_name.h"
#include "tests/ui/graph_menu_driver.h"
#include "tests/ui/main_dialog_harness.h"
#include "tests/ui/temporary_current_directory.h"
#include "ui/graph_view.h"

namespace ui_test {
namespace {

struct LineElement {
  std::string name;  // "polyline" or "line"
  std::string points;
  std::string stroke;
  std::string dashes;
};

std::string Attribute(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QString::fromLatin1(name)).toString().toStdString();
}

std::vector<LineElement> ReadLines(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  std::vector<LineElement> lines;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const std::string name = xml.name().toString().toStdString();
    if (name == "polyline") {
      lines.push_back({name, Attribute(xml, "points"), Attribute(xml, "stroke"), ""});
    } else if (name == "line") {
      lines.push_back({name,
                       Attribute(xml, "x1") + "," + Attribute(xml, "y1") + " " +
                           Attribute(xml, "x2") + "," + Attribute(xml, "y2"),
                       Attribute(xml, "stroke"), Attribute(xml, "stroke-dasharray")});
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return lines;
}

std::string Hex(platform::Rgb colour) {
  constexpr int kHexDigits = 7;
  char text[kHexDigits + 1];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

std::string Vertex(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// The window's arithmetic: from the bottom-left corner, one line to each
// point at plotLeft + i * xScale and the series' PlotY.
std::string ExpectedSeriesPoints(const ui::GraphGeometry& g, const float* values) {
  std::string points = Vertex(g.plotLeft, g.plotBottom);
  for (int i = 0; i < model::kStepCount; ++i) {
    const std::optional<int> y = ui::PlotY(g, values[i]);
    EXPECT_TRUE(y.has_value()) << "point " << i;
    points.append(" ").append(Vertex(g.plotLeft + i * g.xScale, y.value_or(0)));
  }
  return points;
}

struct SvgTickCase {
  const char* name;
  bool allSeries;
};

class GraphSvg : public testing::TestWithParam<SvgTickCase> {
 public:
  std::filesystem::path Save(std::string_view item, const char* name) {
    const std::filesystem::path path = directory_.Path() / name;
    const SaveFileAnswer answer(path.string());
    ChooseFromGraphMenu(harness_, chooser_, item);
    return path;
  }
  std::filesystem::path Folder() const { return directory_.Path(); }

 protected:
  void SetUp() override {
    if (GetParam().allSeries) {
      ShowAllSeries(harness_);
    }
  }

  ui::GraphGeometry Geometry() const {
    return ui::ComputeGraphGeometry(harness_.Dialog().GetClientRect());
  }

  TemporaryCurrentDirectory directory_;
  MainDialogHarness harness_;
  MenuChooser chooser_;
};

TEST_P(GraphSvg, EachTickedSeriesIsOnePolylineThroughTheWindowsVertices) {
  const std::vector<LineElement> lines = ReadLines(Save(kSaveSvgItem, "graph.svg"));
  const ui::GraphGeometry g = Geometry();
  const model::SeriesPointers series = harness_.Dialog().Model().Series();
  for (const ui::SeriesPen& pen : ui::kSeriesPens) {
    std::vector<std::string> drawn;
    for (const LineElement& line : lines) {
      if (line.name == "polyline" && line.stroke == Hex(pen.colour)) drawn.push_back(line.points);
    }
    if (!harness_.Checked(pen.checkBoxId)) {
      EXPECT_TRUE(drawn.empty()) << pen.checkBoxId;
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u) << pen.checkBoxId;
    EXPECT_EQ(drawn[0], ExpectedSeriesPoints(g, series[pen.series])) << pen.checkBoxId;
  }
}

// Dashed grid lines run half a pixel back, over the pixels the window dots.
TEST_P(GraphSvg, GridIsDashedLinesAndTheFrameOnePolyline) {
  const std::vector<LineElement> lines = ReadLines(Save(kSaveSvgItem, "graph.svg"));
  const ui::GraphGeometry g = Geometry();
  std::vector<std::string> grid;
  std::vector<std::string> frame;
  for (const LineElement& line : lines) {
    if (line.name == "line" && line.stroke == "#ababab" && line.dashes == "3 3") {
      grid.push_back(line.points);
    } else if (line.name == "polyline" && line.stroke == "#a0a0a0") {
      frame.push_back(line.points);
    }
  }
  constexpr int kCellsBetweenLines = 10;
  constexpr int kGridLines = 9 + 10;  // inside the plot across, and from its top down
  ASSERT_EQ(grid.size(), static_cast<std::size_t>(kGridLines));
  const int firstX = g.plotLeft + kCellsBetweenLines * g.xScale;
  EXPECT_EQ(grid.front(), Vertex(firstX, g.plotBottom) + ".5 " + Vertex(firstX, g.plotTop) + ".5");
  // Half a pixel before a whole coordinate.
  const auto halfBack = [](int v) { return std::to_string(v - 1) + ".5"; };
  EXPECT_EQ(grid[9], halfBack(g.plotLeft) + "," + std::to_string(g.plotTop) + " " +
                         halfBack(g.plotRight) + "," + std::to_string(g.plotTop));
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0], Vertex(g.plotLeft, g.plotTop) + " " + Vertex(g.plotLeft, g.plotBottom) + " " +
                          Vertex(g.plotRight, g.plotBottom) + " " + Vertex(g.plotRight, g.plotTop));
}

// How far two pictures of one size are apart.
struct Difference {
  double shareOff;  // of pixels with a channel off by more than kChannelTolerance
  double mean;      // absolute difference over all channels, as a share of full scale
};

constexpr int kChannelTolerance = 64;
constexpr double kFullScale = 255.0;
constexpr int kChannels = 3;

Difference Compare(const QImage& a, const QImage& b) {
  long off = 0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int dr = std::abs(qRed(p) - qRed(q));
      const int dg = std::abs(qGreen(p) - qGreen(q));
      const int db = std::abs(qBlue(p) - qBlue(q));
      off += std::max({dr, dg, db}) > kChannelTolerance ? 1 : 0;
      sum += dr + dg + db;
    }
  }
  const double pixels = static_cast<double>(a.width()) * a.height();
  return {off / pixels, sum / (pixels * kChannels * kFullScale)};
}

QImage RenderWithRsvg(const std::filesystem::path& svg, const std::filesystem::path& png) {
  const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  if (rsvg.isEmpty()) {
    ADD_FAILURE() << "rsvg-convert is missing: scripts/install-deps installs librsvg2-bin";
    return {};
  }
  QProcess process;
  process.start(rsvg, {QStringLiteral("--background-color=white"), QStringLiteral("-o"),
                       QString::fromStdString(png.string()), QString::fromStdString(svg.string())});
  constexpr int kNoTimeout = -1;
  EXPECT_TRUE(process.waitForFinished(kNoTimeout));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
}

// Measured at the defaults and with all five series: about 0.8 to 1 % of the
// pixels off by more than a quarter (the antialiased edges of slanted lines
// and of glyphs, which the window draws aliased), mean difference about 0.5 %.
constexpr double kMostPixelsOff = 0.02;
constexpr double kLargestMeanDifference = 0.01;

struct RenderingLimits {
  double mostPixelsOff;
  double largestMeanDifference;
};
constexpr RenderingLimits kLineArtLimits{kMostPixelsOff, kLargestMeanDifference};
// With the band and pins: tinted polygons, whose edges rsvg smooths, and
// many short dashes, which SVG measures along each slant while the window
// counts them along its major axis. Over clock-seeded populations: 1.5 to
// 3.4 % off and a mean of 0.9 to 2.1 %; at the seed the test keeps, 1.9 and
// 3.3 % off, mean 1.5 and 2.2 %.
constexpr RenderingLimits kAdditionsLimits{0.04, 0.03};

void ExpectRsvgRenderingClose(GraphSvg& test, const RenderingLimits& limits);

TEST_P(GraphSvg, RenderedByRsvgAt1xMatchesThePngClosely) {
  ExpectRsvgRenderingClose(*this, kLineArtLimits);
}

void ExpectRsvgRenderingClose(GraphSvg& test, const RenderingLimits& limits) {
  const std::filesystem::path svg = test.Save(kSaveSvgItem, "graph.svg");
  const QImage png = QImage(QString::fromStdString(test.Save(kSavePngItem, "graph.png").string()))
                         .convertToFormat(QImage::Format_RGB32);
  const QImage rendered = RenderWithRsvg(svg, test.Folder() / "rendered.png");
  ASSERT_EQ(rendered.size(), png.size());
  const Difference difference = Compare(png, rendered);
  testing::Test::RecordProperty("share_of_pixels_off", std::to_string(difference.shareOff));
  testing::Test::RecordProperty("mean_difference", std::to_string(difference.mean));
  std::printf("rsvg at 1x against the PNG: %.4f %% of pixels off by more than %d, mean %.4f %%\n",
              difference.shareOff * 100, kChannelTolerance, difference.mean * 100);
  EXPECT_LT(difference.shareOff, limits.mostPixelsOff);
  EXPECT_LT(difference.mean, limits.largestMeanDifference);
}

INSTANTIATE_TEST_SUITE_P(Ticks, GraphSvg,
                         testing::Values(SvgTickCase{"Defaults", false},
                                         SvgTickCase{"AllFive", true}),
                         test_support::CaseName());

// The band and two pins: a tinted polygon per ticked series, the pins' dashes,
// and still close to the PNG once rendered.
class GraphSvgWithAdditions : public GraphSvg {
 protected:
  static constexpr std::int32_t kSeed = 20261211;

  void SetUp() override {
    GraphSvg::SetUp();
    // One population throughout, so the picture compared is the same every time.
    harness_.Dialog().SetFixedSeed(kSeed);
    harness_.Click(res::kIdRadioNormalR);
    harness_.Dialog().ShowBand(true);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !harness_.Dialog().Band().Current().empty(); }, 10'000));
    ASSERT_TRUE(harness_.Dialog().PinThisRun());
    harness_.Keys(res::kIdSliderJ, {Qt::Key_End});
    ASSERT_TRUE(harness_.Dialog().PinThisRun());
    harness_.Keys(res::kIdSliderJ, {Qt::Key_Home});
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !harness_.Dialog().Band().Current().empty(); }, 10'000));
  }
};

TEST_P(GraphSvgWithAdditions, DrawsATintedPolygonPerTickedSeries) {
  QFile file(QString::fromStdString(Save(kSaveSvgItem, "graph.svg").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int polygons = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"polygon") {
      ++polygons;
      constexpr double kOpacity = ui::kBandOpacity / 255.0;
      constexpr double kWritten = 0.001;  // three decimals
      EXPECT_NEAR(std::stod(Attribute(xml, "fill-opacity")), kOpacity, kWritten);
    }
  }
  EXPECT_FALSE(xml.hasError());
  EXPECT_EQ(polygons, GetParam().allSeries ? model::kSeriesCount : 1);
}

// The grid's 19 dotted lines are the only <line> elements: each pinned curve
// is one dashed polyline, a pattern of its own for each pin.
TEST_P(GraphSvgWithAdditions, DrawsEachPinnedCurveAsOneDashedPolyline) {
  QFile file(QString::fromStdString(Save(kSaveSvgItem, "graph.svg").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int lines = 0;
  std::vector<std::string> dashes;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"line") ++lines;
    if (xml.name() == u"polyline" && xml.attributes().hasAttribute("stroke-dasharray")) {
      dashes.push_back(Attribute(xml, "stroke-dasharray"));
    }
  }
  EXPECT_FALSE(xml.hasError());
  constexpr int kGridLines = 19;
  constexpr std::size_t kPins = 2;
  EXPECT_EQ(lines, kGridLines);
  ASSERT_EQ(dashes.size(), kPins * (GetParam().allSeries ? model::kSeriesCount : 1));
  EXPECT_NE(dashes[0], dashes[1]);
}

TEST_P(GraphSvgWithAdditions, RenderedByRsvgAt1xMatchesThePngClosely) {
  ExpectRsvgRenderingClose(*this, kAdditionsLimits);
}

INSTANTIATE_TEST_SUITE_P(Ticks, GraphSvgWithAdditions,
                         testing::Values(SvgTickCase{"Defaults", false},
                                         SvgTickCase{"AllFive", true}),
                         test_support::CaseName());

}  // namespace
}  // namespace ui_test
