// The slider operations of the main dialog driven by real input: value labels,
// the linked-sigma rule, the "N" trackbars and what every trackbar feeds a run.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "res/control_ids.h"
#include "tests/support/case_name.h"
#include "tests/ui/main_dialog_harness.h"
#include "ui/slider_table.h"
#include "ui/value_label_text.h"

namespace ui_test {
namespace {

// Each trackbar position is worth position × 0.01, shown with two decimals. SigmaR's default
// position 15 reads "0.15".
constexpr double kScale = 0.01;
constexpr int kDecimals = 2;

// Expected label text for a trackbar position. It assumes the 0.01 scale that every case in this
// file uses.
std::string Label(int position) {
  return ui::ValueLabelText(position * kScale, kDecimals);
}

// A location trackbar, its Sigma trackbar and labels, and the clicks that make
// the pair usable.
struct LinkedPair {
  const char* name;
  int locationId;
  int locationLabelId;
  int sigmaId;
  int sigmaLabelId;
  // Clicks that enable the pair before the keys are sent. They run before runsBefore is read, so
  // their runs are not counted.
  std::function<void(MainDialogHarness&)> prepare;
};

// Preparation for pairs whose location trackbar is already enabled at start-up.
void Nothing(MainDialogHarness& /*harness*/) {}

// R needs Normal because its Median and Sigma start disabled. I, T and E stay Constant. RPrime
// relies on EnableRPrime.
const std::vector<LinkedPair> kLinkedPairs = {
    {"R", res::kIdSliderMedianR, res::kIdReadoutMedianR, res::kIdSliderSigmaR,
     res::kIdReadoutSigmaR, [](MainDialogHarness& h) { h.Click(res::kIdRadioNormalR); }},
    // I, T and E are Constant: their Sigma trackbars are disabled and still follow.
    {"I", res::kIdSliderValueI, res::kIdReadoutValueI, res::kIdSliderSigmaI, res::kIdReadoutSigmaI,
     Nothing},
    {"T", res::kIdSliderValueT, res::kIdReadoutValueT, res::kIdSliderSigmaT, res::kIdReadoutSigmaT,
     Nothing},
    {"E", res::kIdSliderValueE, res::kIdReadoutValueE, res::kIdSliderSigmaE, res::kIdReadoutSigmaE,
     Nothing},
    {"RPrime", res::kIdSliderMedianRPrime, res::kIdReadoutMedianRPrime, res::kIdSliderSigmaRPrime,
     res::kIdReadoutSigmaRPrime, EnableRPrime},
};

// Keys that bring a location trackbar to a position, and where Sigma follows.
struct LinkedMove {
  const char* name;
  // Keys sent in order to the location trackbar. They start with Home or End so the result does
  // not depend on the default position.
  std::vector<int> keys;
  int location;
  // Position Sigma must reach after the keys, while the location sits at `location`.
  int sigma;
};

// Appends `times` copies of key to a copy of keys. Repeat({Home}, Right, 2) gives {Home, Right,
// Right}.
std::vector<int> Repeat(std::vector<int> keys, int key, int times) {
  keys.insert(keys.end(), static_cast<std::size_t>(times), key);
  return keys;
}

// The rows imply steps of 20 for PageUp and PageDown and 1 for the arrows, with Down and Right
// raising the position and Up and Left lowering it. For example, Home, PageDown, PageDown and ten
// Down give 0 → 40 → 50. Sigma is pinned on both sides of the middle: it goes from 17 at 50 to 16
// at 51, and back to 0 at both ends.
const std::vector<LinkedMove> kLinkedMoves = {
    {"At0", {Qt::Key_Home}, 0, 0},
    {"At2", Repeat({Qt::Key_Home}, Qt::Key_Right, 2), 2, 1},
    {"At15", Repeat({Qt::Key_Home, Qt::Key_PageDown}, Qt::Key_Left, 5), 15, 5},
    {"At50", Repeat({Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown}, Qt::Key_Down, 10), 50, 17},
    {"At51", Repeat({Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageUp}, Qt::Key_Up, 9), 51, 16},
    {"At70", Repeat({Qt::Key_End, Qt::Key_PageUp}, Qt::Key_Left, 10), 70, 10},
    {"At100", {Qt::Key_End}, 100, 0},
};

// Every pair is crossed with every move, so there are 5 × 7 = 35 cases.
class LinkedSigmaKeys : public testing::TestWithParam<std::tuple<LinkedPair, LinkedMove>> {};

TEST_P(LinkedSigmaKeys, SigmaFollowsTheLocationAndEveryKeyRunsTwice) {
  const auto& [pair, move] = GetParam();
  MainDialogHarness harness;
  // Preparation comes first, so its own runs are excluded from the count of two runs per key.
  pair.prepare(harness);
  const int runsBefore = harness.Runs();
  for (const int key : move.keys) {
    harness.Key(pair.locationId, key);
  }
  EXPECT_EQ(harness.Position(pair.locationId), move.location);
  EXPECT_EQ(harness.Position(pair.sigmaId), move.sigma);
  EXPECT_EQ(harness.Text(pair.locationLabelId), Label(move.location));
  EXPECT_EQ(harness.Text(pair.sigmaLabelId), Label(move.sigma));
  // A step and the end of tracking per key.
  EXPECT_EQ(harness.Runs() - runsBefore, 2 * static_cast<int>(move.keys.size()));
}

INSTANTIATE_TEST_SUITE_P(LocationTrackbars, LinkedSigmaKeys,
                         testing::Combine(testing::ValuesIn(kLinkedPairs),
                                          testing::ValuesIn(kLinkedMoves)),
                         [](const testing::TestParamInfo<LinkedSigmaKeys::ParamType>& row) {
                           // Case names join the pair and the move, for example "R" + "At15" gives
                           // "RAt15".
                           return std::string(std::get<0>(row.param).name) +
                                  std::get<1>(row.param).name;
                         });

// Every attribute Normal and sanctions on: every trackbar takes input.
void EnableEverything(MainDialogHarness& harness) {
  // Switches R, I, T and E to Normal before EnableRPrime, so that the Sigma trackbars that start
  // disabled can take keys.
  for (const int radio :
       {res::kIdRadioNormalR, res::kIdRadioNormalI, res::kIdRadioNormalT, res::kIdRadioNormalE}) {
    harness.Click(radio);
  }
  EnableRPrime(harness);
}

class UnlinkedTrackbars : public testing::TestWithParam<ui::SliderSpec> {};

// For each unlinked trackbar, one arrow key must move it by exactly one and leave every other
// trackbar of kSliderTable where it was.
TEST_P(UnlinkedTrackbars, MoveNoOtherTrackbar) {
  const ui::SliderSpec& row = GetParam();
  MainDialogHarness harness;
  EnableEverything(harness);
  // Fails early if EnableEverything did not enable this trackbar, because a key on a disabled
  // trackbar would prove nothing.
  ASSERT_TRUE(harness.Enabled(row.trackbarId));
  std::map<int, int> before;
  for (const ui::SliderSpec& other : ui::kSliderTable) {
    before[other.trackbarId] = harness.Position(other.trackbarId);
  }
  // A trackbar already at rangeMax cannot step right, so it steps left instead and the expected
  // position becomes one lower.
  const bool atTop = before[row.trackbarId] == row.rangeMax;
  harness.Key(row.trackbarId, atTop ? Qt::Key_Left : Qt::Key_Right);
  const int moved = before[row.trackbarId] + (atTop ? -1 : 1);
  for (const ui::SliderSpec& other : ui::kSliderTable) {
    const int expected = other.trackbarId == row.trackbarId ? moved : before[other.trackbarId];
    EXPECT_EQ(harness.Position(other.trackbarId), expected) << "trackbar " << other.trackbarId;
  }
  // The moved trackbar's own label must show the new position, scaled by 0.01.
  EXPECT_EQ(harness.Text(row.labelId), Label(moved));
}

// Keeps only the rows without a linked Sigma, because the linked location trackbars move their
// Sigma and LinkedSigmaKeys covers them.
std::vector<ui::SliderSpec> RowsWithoutLinkedSigma() {
  std::vector<ui::SliderSpec> rows;
  for (const ui::SliderSpec& row : ui::kSliderTable) {
    if (row.linkedSigmaId == ui::kNoLinkedSigma) {
      rows.push_back(row);
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryUnlinkedRow, UnlinkedTrackbars,
                         testing::ValuesIn(RowsWithoutLinkedSigma()),
                         [](const testing::TestParamInfo<ui::SliderSpec>& row) {
                           // SliderSpec carries no name, so cases are named after the trackbar id.
                           return "Trackbar" + std::to_string(row.param.trackbarId);
                         });

struct EndCase {
  const char* name;
  int trackbarId;
  int key;
  const char* label;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) {
  return out << c.name;
}

class TrackbarEnds : public testing::TestWithParam<EndCase> {};

// M and Sigma R' start disabled according to the start-up table. Every case runs EnableRPrime
// first so the Home or End key is taken.
TEST_P(TrackbarEnds, ShowTheirValues) {
  MainDialogHarness harness;
  EnableRPrime(harness);
  harness.Key(GetParam().trackbarId, GetParam().key);
  // The label is found through the slider table's labelId for this trackbar, not a hard-coded id.
  EXPECT_EQ(harness.Text(ui::FindSlider(GetParam().trackbarId)->labelId), GetParam().label);
}

// Reading the labels at 0.01 per position, X spans -100 to 100, M spans 100 to 200, J starts at 0,
// and Sigma R' ends at 35.
INSTANTIATE_TEST_SUITE_P(Ends, TrackbarEnds,
                         testing::Values(EndCase{"XLeft", res::kIdSliderX, Qt::Key_Home, "-1.00"},
                                         EndCase{"XRight", res::kIdSliderX, Qt::Key_End, "1.00"},
                                         EndCase{"MRight", res::kIdSliderM, Qt::Key_End, "2.00"},
                                         EndCase{"MLeft", res::kIdSliderM, Qt::Key_Home, "1.00"},
                                         EndCase{"JLeft", res::kIdSliderJ, Qt::Key_Home, "0.00"},
                                         EndCase{"SigmaRPrimeRight", res::kIdSliderSigmaRPrime,
                                                 Qt::Key_End, "0.35"}),
                         test_support::CaseName());

// The requested count is the share times 100 agents in double precision,
// truncated: 0.29 x 100 and 0.58 x 100 fall just below 29 and 58.
struct CountCase {
  const char* name;
  int trackbarId;
  int position;
  // Agent count the run must request: the share times 100, truncated.
  int requested;
  const char* label;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) {
  return out << c.name;
}

class CountTrackbars : public testing::TestWithParam<CountCase> {};

// The key step must produce the run under test, so the trackbar is first placed one position away
// from code and then moved onto the position by a key.
TEST_P(CountTrackbars, RequestTruncatedAgentCounts) {
  const CountCase& c = GetParam();
  MainDialogHarness harness;
  EnableRPrime(harness);
  // Stand one position off and step onto the position with a key.
  const bool fromBelow = c.position > 0;
  harness.Dialog().SetTrackbarPos(c.trackbarId, fromBelow ? c.position - 1 : c.position + 1, true);
  harness.Key(c.trackbarId, fromBelow ? Qt::Key_Right : Qt::Key_Left);
  ASSERT_EQ(harness.Position(c.trackbarId), c.position);
  EXPECT_EQ(harness.Text(ui::FindSlider(c.trackbarId)->labelId), c.label);
  const model::CPopulationModel& model = harness.Dialog().Model();
  // CountR feeds requestedCountR and the model's countR. Every other row here feeds the R' pair.
  if (c.trackbarId == res::kIdSliderCountR) {
    EXPECT_EQ(harness.LastRun().requestedCountR, c.requested);
    EXPECT_EQ(model.countR, c.requested);
  } else {
    EXPECT_EQ(harness.LastRun().requestedCountRPrime, c.requested);
    EXPECT_EQ(model.countRPrime, c.requested);
  }
}

// Rows 29 and 58 request 28 and 57 because of truncation. Row 57 requests exactly 57, and 0 and
// 100 are exact at both ends.
INSTANTIATE_TEST_SUITE_P(
    Shares, CountTrackbars,
    testing::Values(CountCase{"RAt29", res::kIdSliderCountR, 29, 28, "0.29"},
                    CountCase{"RAt58", res::kIdSliderCountR, 58, 57, "0.58"},
                    CountCase{"RAt0", res::kIdSliderCountR, 0, 0, "0.00"},
                    CountCase{"RAt100", res::kIdSliderCountR, 100, 100, "1.00"},
                    CountCase{"RAt57", res::kIdSliderCountR, 57, 57, "0.57"},
                    CountCase{"RPrimeAt29", res::kIdSliderCountRPrime, 29, 28, "0.29"},
                    CountCase{"RPrimeAt58", res::kIdSliderCountRPrime, 58, 57, "0.58"},
                    CountCase{"RPrimeAt0", res::kIdSliderCountRPrime, 0, 0, "0.00"}),
    test_support::CaseName());

// A disabled trackbar, set from code, passes its value to the next run.
struct DisabledCase {
  const char* name;
  int trackbarId;
  int position;
  // Field of RunArguments that must hold position × 0.01 after the next run.
  double model::RunArguments::*argument;
};

std::ostream& operator<<(std::ostream& out, const DisabledCase& c) {
  return out << c.name;
}

class DisabledTrackbars : public testing::TestWithParam<DisabledCase> {};

// The trackbar must start disabled. It is set from code, and a click on the SecondOrderRate box
// makes the run whose arguments are read.
TEST_P(DisabledTrackbars, StillFeedTheRun) {
  const DisabledCase& c = GetParam();
  MainDialogHarness harness;
  ASSERT_FALSE(harness.Enabled(c.trackbarId));
  harness.Dialog().SetTrackbarPos(c.trackbarId, c.position, true);
  harness.Click(res::kIdCheckSecondOrderRate);
  // Exact equality: CorrRI at -57 must give -0.57 and M at 169 must give 1.69, bit for bit as
  // position × 0.01 in double.
  EXPECT_EQ(harness.LastRun().*c.argument, c.position * kScale);
}

INSTANTIATE_TEST_SUITE_P(
    WhileDisabled, DisabledTrackbars,
    testing::Values(
        DisabledCase{"MedianR", res::kIdSliderMedianR, 30, &model::RunArguments::medianR},
        DisabledCase{"SigmaR", res::kIdSliderSigmaR, 7, &model::RunArguments::sigmaR},
        DisabledCase{"SigmaI", res::kIdSliderSigmaI, 3, &model::RunArguments::sigmaI},
        DisabledCase{"JPrime", res::kIdSliderJPrime, 83, &model::RunArguments::paramJPrime},
        DisabledCase{"M", res::kIdSliderM, 169, &model::RunArguments::paramM},
        DisabledCase{"MedianRPrime", res::kIdSliderMedianRPrime, 41,
                     &model::RunArguments::medianRPrime},
        DisabledCase{"CorrRI", res::kIdSliderCorrRI, -57, &model::RunArguments::corrRI},
        DisabledCase{"CorrET", res::kIdSliderCorrET, 95, &model::RunArguments::corrET}),
    test_support::CaseName());

// The R' count is an int and is truncated like the enabled case: position 58 requests 57 agents
// even while disabled.
TEST(DisabledTrackbars, TheCountOfRPrimeStillFeedsTheRun) {
  MainDialogHarness harness;
  ASSERT_FALSE(harness.Enabled(res::kIdSliderCountRPrime));
  harness.Dialog().SetTrackbarPos(res::kIdSliderCountRPrime, 58, true);
  harness.Click(res::kIdCheckSecondOrderRate);
  EXPECT_EQ(harness.LastRun().requestedCountRPrime, 57);
}

// kIdButtonExit is not in the slider table, so SliderValue gives 0.0. ApplyLinkedSigma does
// nothing for it, and nothing for SigmaR either, because SigmaR is a Sigma trackbar, not a
// location. SigmaR keeps its default 15 and its label.
TEST(SliderOperations, AnIdOutsideTheTableGivesZeroAndChangesNothing) {
  MainDialogHarness harness;
  EXPECT_EQ(harness.Dialog().SliderValue(res::kIdButtonExit), 0.0);
  const std::string before = harness.Text(res::kIdReadoutSigmaR);
  harness.Dialog().ApplyLinkedSigma(res::kIdButtonExit);
  harness.Dialog().ApplyLinkedSigma(res::kIdSliderSigmaR);
  EXPECT_EQ(harness.Text(res::kIdReadoutSigmaR), before);
  EXPECT_EQ(harness.Position(res::kIdSliderSigmaR), 15);
}

TEST(SliderOperations, SetSliderValueRoundsToTheNearestPositionAndClamps) {
  MainDialogHarness harness;
  // 0.374 is position 37.4, which rounds to 37 and reads "0.37".
  harness.Dialog().SetSliderValue(res::kIdSliderJ, 0.374f);
  EXPECT_EQ(harness.Position(res::kIdSliderJ), 37);
  EXPECT_EQ(harness.Text(res::kIdReadoutJ), "0.37");
  harness.Dialog().SetSliderValue(res::kIdSliderSigmaI, 0.9f);
  EXPECT_EQ(harness.Position(res::kIdSliderSigmaI), 20);
  EXPECT_EQ(harness.Text(res::kIdReadoutSigmaI), "0.20");
}

}  // namespace
}  // namespace ui_test
