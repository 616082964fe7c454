/*
 * Checks ui::GraphPins, the list of pinned runs behind the graph: pinning a run on screen or a
 * saved run, numbering, removing, clearing and replacing pins, writing them with the current run
 * as CSV, and finding a tool tip near a pinned curve. The fixture counts each call of the change
 * callback in changes_, so a test can check that every change, and only a change, is told.
 */
#include "ui/graph_pins.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "batch/pinned_runs_csv.h"
#include "batch/run_values.h"
#include "run_description/parameter_table.h"
#include "run_description/saved_run.h"
#include "tests/support/case_name.h"

namespace ui_test {
namespace {

constexpr std::int32_t kPinsSeed = 17;

// Series whose every value differs, all within [0, 1].
std::vector<float> MadeUpValues(float offset) {
  // Each step within a block of model::kStepCount values adds 0.0013 and each whole block adds
  // 0.01; with offset 0.1, index kStepCount + 3 gives 0.1 + 0.0039 + 0.01 = 0.1139.
  std::vector<float> values(batch::kValuesPerRun);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = offset + 0.0013f * static_cast<float>(i % model::kStepCount) +
                0.01f * static_cast<float>(i / model::kStepCount);
  }
  return values;
}

// Points each series at the start of its block in values through batch::ValueIndex(s, 0); the
// pointers borrow values, so it must outlive every use of them.
model::SeriesPointers Pointers(const std::vector<float>& values) {
  model::SeriesPointers series{};
  for (int s = 0; s < model::kSeriesCount; ++s) {
    series[s] = values.data() + batch::ValueIndex(s, 0);
  }
  return series;
}

ui::RunOnScreen RunWithJ(double paramJ) {
  ui::RunOnScreen run{kPinsSeed, run::DefaultRunArguments()};
  run.arguments.paramJ = paramJ;
  return run;
}

class GraphPinsTest : public testing::Test {
 protected:
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const ui::PinnedRun& pin : pins_.Pins()) numbers.push_back(pin.number);
    return numbers;
  }

  // Declared before pins_ so it is constructed before pins_ is built with the callback that
  // increments it.
  int changes_ = 0;
  ui::GraphPins pins_{[this] { ++changes_; }};
  std::vector<float> values_ = MadeUpValues(0.1f);
};

// After pins 1, 2 and 3, removing 2 frees that number and the next pin takes it while staying
// last: the list keeps pinning order, not number order. Three pins, a removal and a pin make 5
// changes; Clear makes the sixth.
TEST_F(GraphPinsTest, APinTakesTheLowestFreeNumberAndEveryChangeIsTold) {
  const ui::RunOnScreen run = RunWithJ(0.3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pins_.Pin(&run, Pointers(values_)));
  pins_.Remove(2);
  ASSERT_TRUE(pins_.Pin(&run, Pointers(values_)));
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(changes_, 5);
  pins_.Clear();
  EXPECT_TRUE(pins_.Empty());
  EXPECT_EQ(changes_, 6);
}

// A null run is refused; once Full, a further pin is refused without a change being told, and the
// list holds exactly kMaxPins.
TEST_F(GraphPinsTest, NothingIsPinnedWithoutARunOrAFreePin) {
  EXPECT_FALSE(pins_.Pin(nullptr, Pointers(values_)));
  const ui::RunOnScreen run = RunWithJ(0.3);
  while (!pins_.Full()) ASSERT_TRUE(pins_.Pin(&run, Pointers(values_)));
  const int changes = changes_;
  EXPECT_FALSE(pins_.Pin(&run, Pointers(values_)));
  EXPECT_EQ(changes_, changes);
  EXPECT_EQ(pins_.Pins().size(), ui::kMaxPins);
}

// Curves() reads a saved pin's series in the same ValueIndex layout as the values it was given, so
// series 2 point 5 is values_[ValueIndex(2, 5)].
TEST_F(GraphPinsTest, SavedCurvesArePinnedAndDrawnAsSaved) {
  const run::SavedRun saved{kPinsSeed, RunWithJ(0.7).arguments, values_};
  const std::optional<int> number = pins_.PinSaved(saved);
  ASSERT_EQ(number, 1);
  ASSERT_EQ(pins_.Pins().size(), 1U);
  EXPECT_EQ(pins_.Pins()[0].source, ui::PinSource::kFile);
  EXPECT_EQ(pins_.Pins()[0].values, values_);
  const std::vector<ui::PinnedCurves> curves = pins_.Curves();
  ASSERT_EQ(curves.size(), 1U);
  EXPECT_TRUE(curves[0].saved);
  EXPECT_EQ(curves[0].series[2][5], values_[batch::ValueIndex(2, 5)]);
}

struct ReplaceCase {
  const char* name;
  std::vector<int> numbers;
  bool taken;
};

// Numbers 1 to 6 in any order, or none, are accepted; a repeat, 0, 7 or a seventh pin makes
// Replace refuse the whole list.
const ReplaceCase kReplaceCases[] = {
    {"InTheirOrder", {3, 1, 6}, true},
    {"None", {}, true},
    {"AllSix", {6, 5, 4, 3, 2, 1}, true},
    {"NumberTwice", {2, 2}, false},
    {"NumberZero", {0, 1}, false},
    {"NumberSeven", {7}, false},
    {"SevenPins", {1, 2, 3, 4, 5, 6, 1}, false},
};

class GraphPinsReplace : public GraphPinsTest, public testing::WithParamInterface<ReplaceCase> {};

// Starts from one pin numbered 1; a refused replacement must leave that list and tell no change,
// an accepted one tells exactly one.
TEST_P(GraphPinsReplace, TakesNumbersAndOrderAsGivenOrNothing) {
  const ui::RunOnScreen run = RunWithJ(0.3);
  ASSERT_TRUE(pins_.Pin(&run, Pointers(values_)));
  const std::vector<int> before = Numbers();
  std::vector<ui::PinnedRun> replacement;
  for (const int number : GetParam().numbers) {
    replacement.push_back({number, RunWithJ(0.01 * number), values_, ui::PinSource::kRun});
  }
  const int changes = changes_;
  EXPECT_EQ(pins_.Replace(replacement), GetParam().taken);
  EXPECT_EQ(Numbers(), GetParam().taken ? GetParam().numbers : before);
  EXPECT_EQ(changes_, changes + (GetParam().taken ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphPinsReplace, testing::ValuesIn(kReplaceCases),
                         test_support::CaseName());

// The CSV holds the run now as run 0 and each pin as the run of its number,
// every value as it was.
TEST_F(GraphPinsTest, ItsCsvReadsBackAsTheRunNowAndThePins) {
  const ui::RunOnScreen first = RunWithJ(0.3);
  const ui::RunOnScreen second = RunWithJ(0.9);
  const std::vector<float> other = MadeUpValues(0.2f);
  // First becomes 1 and second 2; removing 1 lets the saved run, with seed kPinsSeed + 1, take
  // number 1, so the list is 2 then 1 and the CSV must keep that order with numbers that are not
  // positions.
  pins_.Pin(&first, Pointers(values_));
  pins_.Pin(&second, Pointers(other));
  pins_.Remove(1);
  pins_.PinSaved({kPinsSeed + 1, first.arguments, values_});
  const ui::RunOnScreen now = RunWithJ(0.5);
  const std::vector<float> nowValues = MadeUpValues(0.05f);

  const batch::PinnedRunsReading read =
      batch::ReadPinnedRunsCsv(pins_.Csv(now, Pointers(nowValues)), ui::kMaxPins);
  ASSERT_TRUE(read.records) << read.error;
  EXPECT_EQ(read.records->live.seed, now.seed);
  EXPECT_EQ(read.records->live.arguments, now.arguments);
  EXPECT_EQ(read.records->live.series, nowValues);
  ASSERT_EQ(read.records->pins.size(), pins_.Pins().size());
  for (std::size_t i = 0; i < pins_.Pins().size(); ++i) {
    const ui::PinnedRun& pin = pins_.Pins()[i];
    EXPECT_EQ(read.records->pins[i].number, pin.number);
    EXPECT_EQ(read.records->pins[i].run.seed, pin.run.seed);
    EXPECT_EQ(read.records->pins[i].run.arguments, pin.run.arguments);
    // Compares bytes rather than floats, so each value must come back bit for bit, not just equal.
    EXPECT_EQ(std::memcmp(read.records->pins[i].run.series.data(), pin.values.data(),
                          pin.values.size() * sizeof(float)),
              0);
  }
}

// A graph of 828 by 600 pixels.
constexpr ui::ClientRect kClient{0, 0, 828, 600};
constexpr int kStep = 40;
constexpr int kSeries = model::kFirstOrderRate;

struct TipCase {
  const char* name;
  int dx;  // from the pin's point at kStep
  int dy;
  bool shown;  // the series ticked
  bool tip;
};

// Three pixels above the point still finds the pin, four below does not; an unticked series or a
// point far left of the plot gives no tip.
const TipCase kTipCases[] = {
    {"OnThePoint", 0, 0, true, true},          {"ThreePixelsAbove", 0, -3, true, true},
    {"FourPixelsBelow", 0, 4, true, false},    {"SeriesNotTicked", 0, 0, false, false},
    {"LeftOfThePlot", -10000, 0, true, false},
};

class GraphPinsTip : public GraphPinsTest, public testing::WithParamInterface<TipCase> {};

TEST_P(GraphPinsTip, NamesWhatThePinDiffersInNearItsPoint) {
  const ui::RunOnScreen pinned = RunWithJ(0.3);
  pins_.Pin(&pinned, Pointers(values_));
  const ui::RunOnScreen now = RunWithJ(0.5);
  const ui::GraphGeometry g = ui::ComputeGraphGeometry(kClient);
  ui::ShownSeries shown{};
  shown[kSeries] = GetParam().shown;
  // Places the probe at the pin's point for step kStep, from the geometry's left and x scale and
  // PlotY of the pin's value, then shifts it by the case's offset.
  const int x = g.plotLeft + kStep * g.xScale + GetParam().dx;
  const int y = *ui::PlotY(g, values_[batch::ValueIndex(kSeries, kStep)]) + GetParam().dy;
  const std::optional<platform::AreaToolTip> tip = pins_.ToolTipAt(g, shown, now, x, y);
  ASSERT_EQ(tip.has_value(), GetParam().tip);
  if (!tip) return;
  // The tip must name the difference between the pin and the run now, and its area, left and top
  // inclusive, right and bottom exclusive, must contain the probe.
  EXPECT_EQ(tip->text, ui::PinDifference(pins_.Pins()[0], now));
  EXPECT_LE(tip->area.left, x);
  EXPECT_GT(tip->area.right, x);
  EXPECT_LE(tip->area.top, y);
  EXPECT_GT(tip->area.bottom, y);
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphPinsTip, testing::ValuesIn(kTipCases),
                         test_support::CaseName());

}  // namespace
}  // namespace ui_test
