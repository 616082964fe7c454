// OnCommand of the main dialog: the work of each distribution radio button,
// the correlation rules and the sanctions rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "res/control_ids.h"
#include "tests/support/case_name.h"
#include "tests/ui/main_dialog_harness.h"

namespace ui_test {
namespace {

using Rows = std::vector<int>;

// Drives the main dialog through a fresh MainDialogHarness in every test, clicks controls in a set
// order, and then checks enabled states, check marks, trackbar positions, caption text and the run
// arguments the clicks produce. Three parameterised suites cover the radio table, correlation
// click sequences and sanctions off-and-on cases; two plain suites cover the sanctions checkbox
// and notifications from other controls. The Rows lists name controls that must switch together: R
// and R' have location and sigma rows, while I, T and E have only a sigma row. Wherever an R'
// radio is clicked, the sanctions box is clicked first.
const Rows kRLocationSigma = {res::kIdSliderMedianR, res::kIdReadoutMedianR, res::kIdCaptionMedianR,
                              res::kIdSliderSigmaR,  res::kIdReadoutSigmaR,  res::kIdCaptionSigmaR};
const Rows kISigma = {res::kIdSliderSigmaI, res::kIdReadoutSigmaI, res::kIdCaptionSigmaI};
const Rows kTSigma = {res::kIdSliderSigmaT, res::kIdReadoutSigmaT, res::kIdCaptionSigmaT};
const Rows kESigma = {res::kIdSliderSigmaE, res::kIdReadoutSigmaE, res::kIdCaptionSigmaE};
const Rows kRPrimeLocationSigma = {res::kIdSliderMedianRPrime,  res::kIdReadoutMedianRPrime,
                                   res::kIdCaptionMedianRPrime, res::kIdSliderSigmaRPrime,
                                   res::kIdReadoutSigmaRPrime,  res::kIdCaptionSigmaRPrime};

// Written into the Sigma trackbar before each radio click. A Constant click leaves it as it is, so
// a linkedSigma equal to this value means untouched. It differs from 17 and 0, so any move shows.
constexpr int kHandSetSigma = 7;

// One radio button: the kind field it sets, the rows it switches, the caption
// it writes, the trackbars it links and the button to click before it so that
// its work shows.
struct RadioCase {
  const char* name;
  int radioId;
  // Another radio of the same group, clicked in Prepare so that the button under test starts
  // unchecked and its click really changes the kind.
  int peerId;
  model::Attribute attribute;
  // In the table, 0 for Constant, 1 for Normal and 2 for Log-Normal, compared with Dialog().Kind
  // for the attribute.
  int expectedKind;
  Rows rows;
  // True only for the Normal and Log-Normal entries: a Constant kind disables the whole location
  // and sigma rows.
  bool rowsEnabled;
  int captionId;
  // Text expected in captionId. For I, T and E it reads "Value" under Constant and "Median"
  // otherwise, while for R and R' it is always "Median".
  const char* caption;
  int sigmaId;
  int linkedSigma;  // where Sigma lands; kHandSetSigma when it stays
  // The other two radios of the group, each expected unchecked after the click.
  std::vector<int> otherRadios;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const RadioCase& c) {
  return out << c.name;
}

// Fifteen entries: five attributes, each with Constant, Normal and Log-Normal. The Normal and
// Log-Normal entries of an attribute differ only in radio id, peer and kind. Each Normal or
// Log-Normal entry moves Sigma from 7 to 17, except I, which goes to 0.
const std::vector<RadioCase> kRadioCases = {
    {"ConstantR",
     res::kIdRadioConstantR,
     res::kIdRadioNormalR,
     model::Attribute::R,
     0,
     kRLocationSigma,
     false,
     res::kIdCaptionMedianR,
     "Median",
     res::kIdSliderSigmaR,
     kHandSetSigma,
     {res::kIdRadioNormalR, res::kIdRadioLogNormalR}},
    {"NormalR",
     res::kIdRadioNormalR,
     res::kIdRadioConstantR,
     model::Attribute::R,
     1,
     kRLocationSigma,
     true,
     res::kIdCaptionMedianR,
     "Median",
     res::kIdSliderSigmaR,
     17,
     {res::kIdRadioConstantR, res::kIdRadioLogNormalR}},
    {"LogNormalR",
     res::kIdRadioLogNormalR,
     res::kIdRadioConstantR,
     model::Attribute::R,
     2,
     kRLocationSigma,
     true,
     res::kIdCaptionMedianR,
     "Median",
     res::kIdSliderSigmaR,
     17,
     {res::kIdRadioConstantR, res::kIdRadioNormalR}},
    {"ConstantI",
     res::kIdRadioConstantI,
     res::kIdRadioNormalI,
     model::Attribute::I,
     0,
     kISigma,
     false,
     res::kIdCaptionValueI,
     "Value",
     res::kIdSliderSigmaI,
     kHandSetSigma,
     {res::kIdRadioNormalI, res::kIdRadioLogNormalI}},
    // I's Value stands at 1.00: the linked Sigma is 0.
    {"NormalI",
     res::kIdRadioNormalI,
     res::kIdRadioConstantI,
     model::Attribute::I,
     1,
     kISigma,
     true,
     res::kIdCaptionValueI,
     "Median",
     res::kIdSliderSigmaI,
     0,
     {res::kIdRadioConstantI, res::kIdRadioLogNormalI}},
    {"LogNormalI",
     res::kIdRadioLogNormalI,
     res::kIdRadioConstantI,
     model::Attribute::I,
     2,
     kISigma,
     true,
     res::kIdCaptionValueI,
     "Median",
     res::kIdSliderSigmaI,
     0,
     {res::kIdRadioConstantI, res::kIdRadioNormalI}},
    {"ConstantT",
     res::kIdRadioConstantT,
     res::kIdRadioNormalT,
     model::Attribute::T,
     0,
     kTSigma,
     false,
     res::kIdCaptionValueT,
     "Value",
     res::kIdSliderSigmaT,
     kHandSetSigma,
     {res::kIdRadioNormalT, res::kIdRadioLogNormalT}},
    {"NormalT",
     res::kIdRadioNormalT,
     res::kIdRadioConstantT,
     model::Attribute::T,
     1,
     kTSigma,
     true,
     res::kIdCaptionValueT,
     "Median",
     res::kIdSliderSigmaT,
     17,
     {res::kIdRadioConstantT, res::kIdRadioLogNormalT}},
    {"LogNormalT",
     res::kIdRadioLogNormalT,
     res::kIdRadioConstantT,
     model::Attribute::T,
     2,
     kTSigma,
     true,
     res::kIdCaptionValueT,
     "Median",
     res::kIdSliderSigmaT,
     17,
     {res::kIdRadioConstantT, res::kIdRadioNormalT}},
    {"ConstantE",
     res::kIdRadioConstantE,
     res::kIdRadioNormalE,
     model::Attribute::E,
     0,
     kESigma,
     false,
     res::kIdCaptionValueE,
     "Value",
     res::kIdSliderSigmaE,
     kHandSetSigma,
     {res::kIdRadioNormalE, res::kIdRadioLogNormalE}},
    {"NormalE",
     res::kIdRadioNormalE,
     res::kIdRadioConstantE,
     model::Attribute::E,
     1,
     kESigma,
     true,
     res::kIdCaptionValueE,
     "Median",
     res::kIdSliderSigmaE,
     17,
     {res::kIdRadioConstantE, res::kIdRadioLogNormalE}},
    {"LogNormalE",
     res::kIdRadioLogNormalE,
     res::kIdRadioConstantE,
     model::Attribute::E,
     2,
     kESigma,
     true,
     res::kIdCaptionValueE,
     "Median",
     res::kIdSliderSigmaE,
     17,
     {res::kIdRadioConstantE, res::kIdRadioNormalE}},
    {"ConstantRPrime",
     res::kIdRadioConstantRPrime,
     res::kIdRadioNormalRPrime,
     model::Attribute::RPrime,
     0,
     kRPrimeLocationSigma,
     false,
     res::kIdCaptionMedianRPrime,
     "Median",
     res::kIdSliderSigmaRPrime,
     kHandSetSigma,
     {res::kIdRadioNormalRPrime, res::kIdRadioLogNormalRPrime}},
    {"NormalRPrime",
     res::kIdRadioNormalRPrime,
     res::kIdRadioConstantRPrime,
     model::Attribute::RPrime,
     1,
     kRPrimeLocationSigma,
     true,
     res::kIdCaptionMedianRPrime,
     "Median",
     res::kIdSliderSigmaRPrime,
     17,
     {res::kIdRadioConstantRPrime, res::kIdRadioLogNormalRPrime}},
    {"LogNormalRPrime",
     res::kIdRadioLogNormalRPrime,
     res::kIdRadioConstantRPrime,
     model::Attribute::RPrime,
     2,
     kRPrimeLocationSigma,
     true,
     res::kIdCaptionMedianRPrime,
     "Median",
     res::kIdSliderSigmaRPrime,
     17,
     {res::kIdRadioConstantRPrime, res::kIdRadioNormalRPrime}},
};

// Shares Prepare across the five tests below; each test builds its own harness, so no dialog state
// leaks between cases.
class RadioWork : public testing::TestWithParam<RadioCase> {
 protected:
  // Sanctions on so that R' takes clicks; the peer clicked first; Sigma set by hand.
  void Prepare(MainDialogHarness& harness) const {
    harness.Click(res::kIdCheckSanctions);
    harness.Click(GetParam().peerId);
    harness.Dialog().SetTrackbarPos(GetParam().sigmaId, kHandSetSigma, true);
  }
};

TEST_P(RadioWork, SetsTheKindAndSwitchesTheRows) {
  const RadioCase& c = GetParam();
  MainDialogHarness harness;
  Prepare(harness);
  // Taken after Prepare, so the runs caused by Prepare's clicks are left out and only the radio
  // click is counted.
  const int runsBefore = harness.Runs();
  harness.Click(c.radioId);
  EXPECT_EQ(harness.Dialog().Kind(c.attribute), c.expectedKind);
  // Every control in the rows list must match rowsEnabled. The id in the message tells which one
  // failed.
  for (const int id : c.rows) {
    EXPECT_EQ(harness.Enabled(id), c.rowsEnabled) << "control " << id;
  }
  EXPECT_EQ(harness.Text(c.captionId), c.caption);
  // One click must start exactly one run, not zero and not one per changed control.
  EXPECT_EQ(harness.Runs() - runsBefore, 1);
}

TEST_P(RadioWork, ChecksOnlyItselfInItsGroup) {
  const RadioCase& c = GetParam();
  MainDialogHarness harness;
  Prepare(harness);
  harness.Click(c.radioId);
  // Checks the radio group's exclusivity: the clicked button is on and both others are off,
  // including the peer that was checked by Prepare.
  EXPECT_TRUE(harness.Checked(c.radioId));
  for (const int other : c.otherRadios) {
    EXPECT_FALSE(harness.Checked(other)) << "radio " << other;
  }
}

TEST_P(RadioWork, PullsSigmaOnlyForNormalAndLogNormal) {
  const RadioCase& c = GetParam();
  MainDialogHarness harness;
  Prepare(harness);
  harness.Click(c.radioId);
  // For a Constant case this stays 7; otherwise it is the linked value from the table, 17 or 0.
  EXPECT_EQ(harness.Position(c.sigmaId), c.linkedSigma);
}

// Clicking the button that is already checked does its work again.
TEST_P(RadioWork, RepeatsItsWorkWhenClickedAgain) {
  const RadioCase& c = GetParam();
  MainDialogHarness harness;
  Prepare(harness);
  harness.Click(c.radioId);
  // Sigma and the first row are put back into the wrong state between the clicks. The second click
  // must therefore redo both. If a click on an already checked button did nothing, both checks
  // below would fail.
  harness.Dialog().SetTrackbarPos(c.sigmaId, kHandSetSigma, true);
  harness.Dialog().EnableControl(c.rows.front(), !c.rowsEnabled);
  harness.Click(c.radioId);
  EXPECT_EQ(harness.Enabled(c.rows.front()), c.rowsEnabled);
  EXPECT_EQ(harness.Position(c.sigmaId), c.linkedSigma);
}

TEST_P(RadioWork, TheRunSeesTheNewKind) {
  const RadioCase& c = GetParam();
  MainDialogHarness harness;
  Prepare(harness);
  harness.Click(c.radioId);
  const model::RunArguments& run = harness.LastRun();
  // The order R, I, T, E, R' matches the fields vector. Comparing the whole vectors checks that
  // all five kinds reach the run, not only the one just clicked.
  const std::vector<int> kinds = {run.distR, run.distI, run.distT, run.distE, run.distRPrime};
  const std::vector<int> fields = {
      harness.Dialog().Kind(model::Attribute::R), harness.Dialog().Kind(model::Attribute::I),
      harness.Dialog().Kind(model::Attribute::T), harness.Dialog().Kind(model::Attribute::E),
      harness.Dialog().Kind(model::Attribute::RPrime)};
  EXPECT_EQ(kinds, fields);
}

// The CaseName generator gives each instance a readable name in test output.
INSTANTIATE_TEST_SUITE_P(EveryRadioButton, RadioWork, testing::ValuesIn(kRadioCases),
                         test_support::CaseName());

// The four correlation rows after a sequence of clicks.
struct CorrelationCase {
  const char* name;
  // Applied in order to a fresh harness. Each kSanctions entry toggles the checkbox, so an even
  // count leaves sanctions off.
  std::vector<int> clicks;
  // Expected enabled state of the four correlation rows: R with R', R with I, R' with I, and E
  // with T.
  bool rRPrime;
  bool rI;
  bool rPrimeI;
  bool eT;
};

std::ostream& operator<<(std::ostream& out, const CorrelationCase& c) {
  return out << c.name;
}

constexpr int kSanctions = res::kIdCheckSanctions;

// A row is on only when both of its attributes are Normal; Log-Normal on either side turns it off.
// The rows touching R' also need sanctions on. For example, AllNormalThenRConstant turns off R-R'
// and R-I and keeps R'-I and E-T, while switching sanctions off only drops the two R' rows.
const std::vector<CorrelationCase> kCorrelationCases = {
    {"NothingNormal", {}, false, false, false, false},
    {"RAndRPrimeNormalWithSanctions",
     {kSanctions, res::kIdRadioNormalR, res::kIdRadioNormalRPrime},
     true,
     false,
     false,
     false},
    {"RAndRPrimeLogNormal",
     {kSanctions, res::kIdRadioLogNormalR, res::kIdRadioLogNormalRPrime},
     false,
     false,
     false,
     false},
    {"RNormalRPrimeLogNormal",
     {kSanctions, res::kIdRadioNormalR, res::kIdRadioLogNormalRPrime},
     false,
     false,
     false,
     false},
    {"RAndINormal", {res::kIdRadioNormalR, res::kIdRadioNormalI}, false, true, false, false},
    {"RNormalILogNormal",
     {res::kIdRadioNormalR, res::kIdRadioLogNormalI},
     false,
     false,
     false,
     false},
    {"RPrimeAndINormal",
     {kSanctions, res::kIdRadioNormalRPrime, res::kIdRadioNormalI},
     false,
     false,
     true,
     false},
    {"EAndTNormal", {res::kIdRadioNormalE, res::kIdRadioNormalT}, false, false, false, true},
    {"ELogNormalTNormal",
     {res::kIdRadioLogNormalE, res::kIdRadioNormalT},
     false,
     false,
     false,
     false},
    {"AllNormal",
     {kSanctions, res::kIdRadioNormalR, res::kIdRadioNormalI, res::kIdRadioNormalT,
      res::kIdRadioNormalE, res::kIdRadioNormalRPrime},
     true,
     true,
     true,
     true},
    {"AllNormalThenSanctionsOff",
     {kSanctions, res::kIdRadioNormalR, res::kIdRadioNormalI, res::kIdRadioNormalT,
      res::kIdRadioNormalE, res::kIdRadioNormalRPrime, kSanctions},
     false,
     true,
     false,
     true},
    {"AllNormalThenRConstant",
     {kSanctions, res::kIdRadioNormalR, res::kIdRadioNormalI, res::kIdRadioNormalT,
      res::kIdRadioNormalE, res::kIdRadioNormalRPrime, res::kIdRadioConstantR},
     false,
     false,
     true,
     true},
    {"AllNormalThenSanctionsOffAndOn",
     {kSanctions, res::kIdRadioNormalR, res::kIdRadioNormalI, res::kIdRadioNormalT,
      res::kIdRadioNormalE, res::kIdRadioNormalRPrime, kSanctions, kSanctions},
     true,
     true,
     true,
     true},
};

class CorrelationRules : public testing::TestWithParam<CorrelationCase> {};

TEST_P(CorrelationRules, EnableARowOnlyWhenBothSidesAreNormal) {
  const CorrelationCase& c = GetParam();
  MainDialogHarness harness;
  for (const int id : c.clicks) {
    harness.Click(id);
  }
  // Each row is its caption, slider and readout, paired with the expected state from the case.
  const std::vector<std::pair<Rows, bool>> rows = {
      {{res::kIdCaptionCorrRRPrime, res::kIdSliderCorrRRPrime, res::kIdReadoutCorrRRPrime},
       c.rRPrime},
      {{res::kIdCaptionCorrRI, res::kIdSliderCorrRI, res::kIdReadoutCorrRI}, c.rI},
      {{res::kIdCaptionCorrRPrimeI, res::kIdSliderCorrRPrimeI, res::kIdReadoutCorrRPrimeI},
       c.rPrimeI},
      {{res::kIdCaptionCorrET, res::kIdSliderCorrET, res::kIdReadoutCorrET}, c.eT},
  };
  for (const auto& [row, enabled] : rows) {
    for (const int id : row) {
      EXPECT_EQ(harness.Enabled(id), enabled) << "control " << id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorrelationRules, testing::ValuesIn(kCorrelationCases),
                         test_support::CaseName());

// Controls that switching sanctions on must enable: the group and its J' and M rows, plus the R'
// group, its three radios and its count row. The R' location and sigma rows are not included.
const Rows kSanctionsOn = {res::kIdGroupSanctions,
                           res::kIdSliderJPrime,
                           res::kIdReadoutJPrime,
                           res::kIdCaptionJPrime,
                           res::kIdSliderM,
                           res::kIdReadoutM,
                           res::kIdCaptionM,
                           res::kIdGroupRPrime,
                           res::kIdRadioConstantRPrime,
                           res::kIdRadioNormalRPrime,
                           res::kIdRadioLogNormalRPrime,
                           res::kIdCaptionCountRPrime,
                           res::kIdSliderCountRPrime,
                           res::kIdReadoutCountRPrime};

TEST(SanctionsRule, SwitchingOnEnablesTheGroupButNotTheConstantRPrimeRows) {
  MainDialogHarness harness;
  harness.Click(kSanctions);
  EXPECT_TRUE(harness.Dialog().SanctionsEnabled());
  // The run arguments carry the new state, so the checkbox click also starts a run.
  EXPECT_EQ(harness.LastRun().sanctionsOn, 1);
  for (const int id : kSanctionsOn) {
    EXPECT_TRUE(harness.Enabled(id)) << "control " << id;
  }
  // Right after switching on, with no R' Normal or Log-Normal click yet, these rows stay disabled.
  for (const int id : kRPrimeLocationSigma) {
    EXPECT_FALSE(harness.Enabled(id)) << "control " << id;
  }
}

TEST(SanctionsRule, SwitchingOffDisablesTheGroupAndTheRowsOfRPrime) {
  MainDialogHarness harness;
  // Turns everything Normal with sanctions on, so every correlation row is on before the
  // switch-off below.
  for (const int id : {kSanctions, res::kIdRadioNormalR, res::kIdRadioNormalI, res::kIdRadioNormalT,
                       res::kIdRadioNormalE, res::kIdRadioNormalRPrime}) {
    harness.Click(id);
  }
  harness.Click(kSanctions);
  EXPECT_FALSE(harness.Dialog().SanctionsEnabled());
  EXPECT_EQ(harness.LastRun().sanctionsOn, 0);
  // Everything sanctions enabled, plus the R' location and sigma rows, plus the two correlation
  // rows that involve R', must now be off.
  Rows off = kSanctionsOn;
  off.insert(off.end(), kRPrimeLocationSigma.begin(), kRPrimeLocationSigma.end());
  off.insert(off.end(),
             {res::kIdCaptionCorrRRPrime, res::kIdSliderCorrRRPrime, res::kIdReadoutCorrRRPrime,
              res::kIdCaptionCorrRPrimeI, res::kIdSliderCorrRPrimeI, res::kIdReadoutCorrRPrimeI});
  for (const int id : off) {
    EXPECT_FALSE(harness.Enabled(id)) << "control " << id;
  }
  // R & I and E & T stay as their kinds decide.
  for (const int id : {res::kIdCaptionCorrRI, res::kIdSliderCorrRI, res::kIdReadoutCorrRI,
                       res::kIdCaptionCorrET, res::kIdSliderCorrET, res::kIdReadoutCorrET}) {
    EXPECT_TRUE(harness.Enabled(id)) << "control " << id;
  }
}

// Switching sanctions back on gives the R' location and sigma rows back when
// R' is Normal or Log-Normal.
struct ReEnableCase {
  const char* name;
  // R' radio clicked while sanctions are on, before the off-and-on toggle.
  int rPrimeRadio;
  // True for Normal and Log-Normal: the rows come back from the stored kind, not from a fresh
  // click.
  bool rowsEnabled;
};

std::ostream& operator<<(std::ostream& out, const ReEnableCase& c) {
  return out << c.name;
}

class SanctionsBackOn : public testing::TestWithParam<ReEnableCase> {};

TEST_P(SanctionsBackOn, RestoresTheRPrimeRowsFromItsKind) {
  MainDialogHarness harness;
  // Order: sanctions on, pick the R' kind, sanctions off, sanctions on again.
  harness.Click(kSanctions);
  harness.Click(GetParam().rPrimeRadio);
  harness.Click(kSanctions);
  harness.Click(kSanctions);
  for (const int id : kRPrimeLocationSigma) {
    EXPECT_EQ(harness.Enabled(id), GetParam().rowsEnabled) << "control " << id;
  }
  // The R' radio keeps its check mark through the off-and-on toggle.
  EXPECT_TRUE(harness.Checked(GetParam().rPrimeRadio));
}

INSTANTIATE_TEST_SUITE_P(
    RPrimeKinds, SanctionsBackOn,
    testing::Values(ReEnableCase{"Constant", res::kIdRadioConstantRPrime, false},
                    ReEnableCase{"Normal", res::kIdRadioNormalRPrime, true},
                    ReEnableCase{"LogNormal", res::kIdRadioLogNormalRPrime, true}),
    test_support::CaseName());

TEST(Commands, NotificationsOfOtherControlsOnlyRunTheClosingSteps) {
  MainDialogHarness harness;
  // The slider is enabled by hand. No Normal pairing or sanctions exists here, so only the closing
  // steps re-applying the correlation rule can switch it back off.
  harness.Dialog().EnableControl(res::kIdSliderCorrRRPrime, true);
  const int runsBefore = harness.Runs();
  // Setting the text raises two notifications, each counted below as its own run.
  harness.Dialog().SetControlText(res::kIdEditAgentCount, "100");
  // Update and change: two commands, each with its own run.
  EXPECT_EQ(harness.Runs() - runsBefore, 2);
  EXPECT_FALSE(harness.Enabled(res::kIdSliderCorrRRPrime));
  // The kind of R is unchanged, so these notifications did none of the radio work.
  EXPECT_EQ(harness.Dialog().Kind(model::Attribute::R), 0);
}

}  // namespace
}  // namespace ui_test
