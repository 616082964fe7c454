// Tooltips: the seed of the run on screen over the graph, and what each
// trackbar sets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "platform/dialog_window.h"
#include "res/control_ids.h"
#include "tests/support/case_name.h"
#include "tests/ui/graph_menu_driver.h"
#include "tests/ui/main_dialog_harness.h"
#include "tests/ui/temporary_current_directory.h"
#include "ui/seed_tool_tip.h"
#include "ui/slider_table.h"
#include "ui/slider_tool_tips.h"
#include "ui/value_label_text.h"

namespace ui_test {
namespace {

// QToolTip::hideText lets the tip fade out later; this takes it down now.
void TakeDownToolTip() {
  // Qt shows a tooltip in a top-level widget of the private class QTipLabel, so hiding each such
  // widget removes the tip at once instead of after its fade.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel")) {
      widget->hide();
    }
  }
}

// Focus events reach only the controls of the active window.
void Activate(MainDialogHarness& harness) {
  // Activation is asynchronous, so the helper waits until the window reports itself active. A
  // failed ASSERT_TRUE here returns only from this helper, not from the calling test.
  platform::DialogWindow* window = harness.Dialog().Window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Asks the window for its tooltip at point, as the pointer resting there would.
std::string ToolTipAt(MainDialogHarness& harness, QPoint point) {
  // Any tip left over from an earlier call is taken down first, so a tip visible afterwards can
  // only come from this event.
  TakeDownToolTip();
  platform::DialogWindow* window = harness.Dialog().Window();
  // The event carries point in window coordinates together with its global position, as the
  // ToolTip event of a resting pointer would.
  QHelpEvent event(QEvent::ToolTip, point, window->mapToGlobal(point));
  QApplication::sendEvent(window, &event);
  // An empty string stands for "no tip shown".
  return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// The lines after the first, "corvellan-run --seed ... \", read as a shell
// reads them and split into the runner's arguments.
std::vector<std::string> CommandArguments(const std::string& tip) {
  // The first line is the seed line and is skipped. Each following line loses a trailing " \" and
  // is joined to the rest with a blank.
  std::istringstream lines(tip);
  std::string line;
  std::getline(lines, line);
  std::string command;
  while (std::getline(lines, line)) {
    if (line.ends_with(" \\")) line.resize(line.size() - 2);
    command += line + ' ';
  }
  // For example, "corvellan-run --seed 5 \" followed by "  --paramX -0.5" joins into one command.
  // Splitting it on blanks, then checking and dropping the program name, gives {"--seed", "5",
  // "--paramX", "-0.5"}.
  std::istringstream words(command);
  std::vector<std::string> args;
  std::string word;
  words >> word;
  EXPECT_EQ(word, "corvellan-run");
  while (words >> word) {
    args.push_back(word);
  }
  return args;
}

// Each line of the command but the last goes on in the next, as a shell's.
void ExpectWrappedCommand(const std::string& tip) {
  std::istringstream lines(tip);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // At least the seed line and one command line must be present.
  ASSERT_GE(all.size(), 2U) << tip;
  for (std::size_t i = 1; i < all.size(); ++i) {
    // Each command line is held to 62 characters. Only the last one lacks the " \" that tells a
    // shell the command goes on.
    EXPECT_LE(all[i].size(), 62U) << all[i];
    EXPECT_EQ(all[i].ends_with(" \\"), i + 1 < all.size()) << all[i];
  }
}

class SeedToolTip : public testing::Test {
 protected:
  MainDialogHarness harness_;
};

TEST_F(SeedToolTip, NamesTheSeedOfTheRunOnScreen) {
  // The seeds cover a positive value, a negative one and the largest int32, so the sign and all
  // ten digits must come through in the tip.
  for (const std::int32_t seed : {12345, -7, 2147483647}) {
    harness_.Dialog().SetFixedSeed(seed);
    // The click makes a run with the fixed seed, so the tip must name that seed.
    harness_.Click(res::kIdRadioNormalR);
    const std::string tip = ToolTipAt(harness_, kInGraph);
    const std::string seedText = std::to_string(seed);
    // rfind from position 0 tests only for a prefix: the tip must begin with "Seed <n> ".
    EXPECT_EQ(tip.rfind("Seed " + seedText + " ", 0), 0U) << tip;
    EXPECT_NE(tip.find("corvellan-run --seed " + seedText), std::string::npos) << tip;
    ExpectWrappedCommand(tip);
  }
  // Asking for tips must leave the window title as it was.
  EXPECT_EQ(harness_.Dialog().Window()->windowTitle().toStdString(), "Corvellan");
}

TEST_F(SeedToolTip, ThereIsNoneOverTheControls) {
  EXPECT_FALSE(ToolTipAt(harness_, kInGraph).empty());
  // kBelowGraph lies outside the graph, where the window gives no seed tip.
  EXPECT_TRUE(ToolTipAt(harness_, kBelowGraph).empty());
}

TEST_F(SeedToolTip, AskingForItRunsNothing) {
  const int runsBefore = harness_.Runs();
  ToolTipAt(harness_, kInGraph);
  // Building the tip reads the run already on screen, so the run count must not change.
  EXPECT_EQ(harness_.Runs(), runsBefore);
}

// The command of the tooltip repeats the run: the runner prints what the
// window saves.
TEST_F(SeedToolTip, ItsCommandRepeatsTheRunOnScreen) {
  // The CSV is saved inside a temporary current directory.
  TemporaryCurrentDirectory directory;
  MenuChooser chooser;
  // Log-normal T, R' switched on and its median moved from where it started give the command
  // enough options to wrap over several lines.
  harness_.Click(res::kIdRadioLogNormalT);
  EnableRPrime(harness_);
  harness_.Keys(res::kIdSliderMedianRPrime, {Qt::Key_PageDown, Qt::Key_Right});
  const std::string path = (directory.Path() / "series.csv").string();
  const SaveFileAnswer answer(path);
  ChooseFromGraphMenu(harness_, chooser, kSaveCsvItem);
  // The file is read in binary so that its bytes are compared exactly with what the runner prints.
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::string tip = ToolTipAt(harness_, kInGraph);
  ExpectWrappedCommand(tip);
  EXPECT_GE(std::count(tip.begin(), tip.end(), '\n'), 2) << "many options, several lines";
  const std::vector<std::string> args = CommandArguments(tip);
  std::ostringstream out;
  std::ostringstream err;
  // The runner gets the arguments parsed from the tip, without the program name. It must succeed
  // and print the same CSV the window saved.
  ASSERT_EQ(cli::RunCommandLine(args, out, err), cli::kExitSuccess) << err.str();
  EXPECT_EQ(out.str(), saved);
}

// The parameter each trackbar sets, as the panel names it.
const std::map<int, std::string> kParameterNames = {
    {res::kIdSliderJ, "J"},
    {res::kIdSliderX, "X"},
    {res::kIdSliderSigmaR, "R Sigma"},
    {res::kIdSliderMedianR, "R Median"},
    {res::kIdSliderSigmaI, "I Sigma"},
    {res::kIdSliderValueI, "I Value"},
    {res::kIdSliderSigmaT, "T Sigma"},
    {res::kIdSliderValueT, "T Value"},
    {res::kIdSliderSigmaE, "E Sigma"},
    {res::kIdSliderValueE, "E Value"},
    {res::kIdSliderJPrime, "J'"},
    {res::kIdSliderM, "m"},
    {res::kIdSliderSigmaRPrime, "R' Sigma"},
    {res::kIdSliderMedianRPrime, "R' Median"},
    {res::kIdSliderCountR, "R N"},
    {res::kIdSliderCountRPrime, "R' N"},
    {res::kIdSliderCorrRRPrime, "R & R'"},
    {res::kIdSliderCorrRI, "R & I"},
    {res::kIdSliderCorrRPrimeI, "R' & I"},
    {res::kIdSliderCorrET, "E & T"},
};

}  // namespace
}  // namespace ui_test

namespace ui {
// gtest finds this printer by argument-dependent lookup, so it has to sit in namespace ui beside
// SliderSpec. Failures then name a row by its trackbar id.
void PrintTo(const SliderSpec& row, std::ostream* out) {
  *out << "trackbar " << row.trackbarId;
}
}  // namespace ui

namespace ui_test {
namespace {

class TrackbarToolTip : public testing::TestWithParam<ui::SliderSpec> {
 protected:
  MainDialogHarness harness_;
};

// "<name> — <meaning>, <lowest> to <highest>" on one line, once the trackbar
// is in use (a greyed-out one may say why on a second line).
TEST_P(TrackbarToolTip, NamesItsParameterAndRange) {
  const ui::SliderSpec& row = GetParam();
  // Choosing Normal for R, I, T and E, and then for R', also enables the correlation trackbars, so
  // each row is checked in use, with a one-line tip.
  for (const int normal :
       {res::kIdRadioNormalR, res::kIdRadioNormalI, res::kIdRadioNormalT, res::kIdRadioNormalE}) {
    harness_.Click(normal);
  }
  EnableRPrime(harness_);
  harness_.Click(res::kIdRadioNormalRPrime);
  const std::string tip = harness_.Dialog().ControlToolTip(row.trackbarId);
  ASSERT_TRUE(kParameterNames.contains(row.trackbarId));
  // The tip must start with the parameter's name, a blank, an em dash and a blank.
  EXPECT_EQ(tip.rfind(kParameterNames.at(row.trackbarId) + " \u2014 ", 0), 0U) << tip;
  // The expected range is the row's integer ends multiplied by its scale and formatted by
  // ValueLabelText with the row's decimals.
  const std::string range = ", " + ui::ValueLabelText(row.rangeMin * row.scale, row.decimals) +
                            " to " + ui::ValueLabelText(row.rangeMax * row.scale, row.decimals);
  ASSERT_GE(tip.size(), range.size());
  EXPECT_EQ(tip.substr(tip.size() - range.size()), range) << tip;
  EXPECT_EQ(tip.find('\n'), std::string::npos) << tip;
  // The widget's own toolTip must match, because that is the text Qt shows for a resting pointer.
  EXPECT_EQ(harness_.Control(row.trackbarId)->toolTip().toStdString(), tip);
}

// The control the Tab key leaves to reach control.
QWidget* TabPredecessor(QWidget* control) {
  // Walks back through the focus chain past widgets that take no Tab focus or are disabled. If the
  // walk comes round to control itself, control is returned.
  QWidget* previous = control->previousInFocusChain();
  while (previous != control &&
         (!(previous->focusPolicy() & Qt::TabFocus) || !previous->isEnabled())) {
    previous = previous->previousInFocusChain();
  }
  return previous;
}

// Reaching a trackbar with the Tab key shows what the pointer would.
TEST_P(TrackbarToolTip, ShowsWhenTheTabKeyBringsTheFocus) {
  QWidget* trackbar = harness_.Control(GetParam().trackbarId);
  // The trackbar is enabled first because Tab passes over disabled widgets.
  harness_.Dialog().EnableControl(GetParam().trackbarId, true);
  Activate(harness_);
  // Focus goes to the control just before the trackbar, so one Tab moves it onto the trackbar with
  // Tab as the reason.
  TabPredecessor(trackbar)->setFocus(Qt::OtherFocusReason);
  TakeDownToolTip();
  // The key is sent to the QWindow so that it goes through Qt's normal key dispatch, including the
  // focus change.
  QTest::keyClick(harness_.Dialog().Window()->windowHandle(), Qt::Key_Tab);
  // Focus is checked first, so a missing tip is not confused with a Tab that went elsewhere.
  ASSERT_EQ(QApplication::focusWidget(), trackbar);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), trackbar->toolTip());
}

INSTANTIATE_TEST_SUITE_P(EachTrackbar, TrackbarToolTip, testing::ValuesIn(ui::kSliderTable),
                         [](const testing::TestParamInfo<ui::SliderSpec>& row) {
                           // Test names are the trackbar ids, which keeps them to the digits gtest
                           // accepts in a name.
                           return std::to_string(row.param.trackbarId);
                         });

TEST(TrackbarToolTips, TheTabKeyShowsThemOnTheWay) {
  MainDialogHarness harness;
  Activate(harness);
  QWindow* window = harness.Dialog().Window()->windowHandle();
  QWidget* start = harness.Control(res::kIdSliderJ);
  start->setFocus(Qt::OtherFocusReason);
  TakeDownToolTip();
  // Through the window: the key's release reaches the control that took the focus.
  QTest::keyClick(window, Qt::Key_Tab);
  // The control after J depends on the dialog's layout, so the test accepts any control other than
  // J and checks the tip against that control's own text.
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  ASSERT_NE(focused, start);
  // A control without a tooltip must not bring one up.
  if (focused->toolTip().isEmpty()) {
    EXPECT_FALSE(QToolTip::isVisible());
  } else {
    EXPECT_EQ(QToolTip::text(), focused->toolTip());
  }
  // Back to J with Shift+Tab: its own tooltip.
  TakeDownToolTip();
  QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
  // Shift+Tab from the control after J must bring the focus back to J.
  ASSERT_EQ(QApplication::focusWidget(), start);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), start->toolTip());
}

struct CorrelationCase {
  const char* name;
  int trackbarId;
  std::vector<int> normals;  // radio buttons clicked first
  // Whether the trackbar is expected to be enabled after the clicks.
  bool enabled;
  std::string reason;  // the tooltip's second line; empty for none
};

const std::string kRRPrimeReason =
    "Disabled: correlating R and R' needs a Normal Distribution for both";
const std::string kETReason = "Disabled: correlating E and T needs a Normal Distribution for both";

// NormalAgainThenConstant shows that the trackbar greys out again when one side leaves Normal, and
// LogNormalIsNotNormal shows that log-normal does not count.
const CorrelationCase kCorrelationCases[] = {
    {"AtStartUp", res::kIdSliderCorrET, {}, false, kETReason},
    {"OneOfTwoNormal", res::kIdSliderCorrET, {res::kIdRadioNormalE}, false, kETReason},
    {"BothNormal", res::kIdSliderCorrET, {res::kIdRadioNormalE, res::kIdRadioNormalT}, true, ""},
    {"LogNormalIsNotNormal",
     res::kIdSliderCorrET,
     {res::kIdRadioNormalE, res::kIdRadioLogNormalT},
     false,
     kETReason},
    {"NormalAgainThenConstant",
     res::kIdSliderCorrET,
     {res::kIdRadioNormalE, res::kIdRadioNormalT, res::kIdRadioConstantT},
     false,
     kETReason},
    {"RAndRPrimeAtStartUp", res::kIdSliderCorrRRPrime, {}, false, kRRPrimeReason},
};

class CorrelationToolTip : public testing::TestWithParam<CorrelationCase> {
 protected:
  MainDialogHarness harness_;
};

// A greyed-out correlation trackbar says what brings it back; in use, it says
// only what it sets.
TEST_P(CorrelationToolTip, SaysWhyItIsGreyedOut) {
  // Radio buttons are clicked in the listed order, so a later click replaces an earlier choice for
  // the same variable.
  for (const int radio : GetParam().normals) harness_.Click(radio);
  ASSERT_EQ(harness_.Enabled(GetParam().trackbarId), GetParam().enabled);
  const std::string tip = harness_.Dialog().ControlToolTip(GetParam().trackbarId);
  // With no newline, firstLine is the whole tip and rest is empty, which matches the cases that
  // give no reason.
  const std::string firstLine = tip.substr(0, tip.find('\n'));
  EXPECT_EQ(firstLine, ui::SliderToolTipText(GetParam().trackbarId));
  const std::string rest = firstLine.size() < tip.size() ? tip.substr(firstLine.size() + 1) : "";
  EXPECT_EQ(rest, GetParam().reason);
  EXPECT_EQ(harness_.Control(GetParam().trackbarId)->toolTip().toStdString(), tip);
}

INSTANTIATE_TEST_SUITE_P(Cases, CorrelationToolTip, testing::ValuesIn(kCorrelationCases),
                         test_support::CaseName());

// The pointer over the greyed-out trackbar shows the reason.
TEST(CorrelationToolTips, ShowOverTheGreyedOutTrackbar) {
  MainDialogHarness harness;
  QWidget* trackbar = harness.Control(res::kIdSliderCorrRI);
  // The test requires this trackbar to start greyed out, since the point is a tip on a disabled
  // control.
  ASSERT_FALSE(trackbar->isEnabled());
  TakeDownToolTip();
  // The help event goes straight to the disabled trackbar at its centre, with the matching global
  // position.
  QHelpEvent event(QEvent::ToolTip, trackbar->rect().center(),
                   trackbar->mapToGlobal(trackbar->rect().center()));
  QApplication::sendEvent(trackbar, &event);
  ASSERT_TRUE(QToolTip::isVisible());
  // Only the start of the reason is matched.
  EXPECT_NE(QToolTip::text().toStdString().find("Disabled: correlating R and I needs a Normal"),
            std::string::npos);
}

TEST(DumpDataToolTip, SaysWhatItNeedsAndHowToMakeIt) {
  MainDialogHarness harness;
  const std::string tip = harness.Dialog().ControlToolTip(res::kIdButtonDumpData);
  // Each fragment must appear somewhere in the tip: the file name, where it is looked for, the
  // image size and depth it needs, and the command that makes one.
  for (const char* part : {"Graph.bmp", "current folder", "640 \u00d7 340 8-bit",
                           "corvellan-run --new-overlay Graph.bmp"}) {
    EXPECT_NE(tip.find(part), std::string::npos) << part;
  }
}

struct WrapCase {
  const char* name;
  std::string command;
  std::string wrapped;
};

// Lines break only before an option, so each option stays with its value, and a continued line
// begins with two blanks. "-2147483648" and "-0.25" start with a dash but are values, so no break
// comes before them.
const WrapCase kWrapCases[] = {
    {"Short", "corvellan-run --seed 5", "corvellan-run --seed 5"},
    {"OptionStaysWithItsValue",
     "corvellan-run --seed 123456789 --medianR 0.35000000000000003 --paramX -0.5",
     "corvellan-run --seed 123456789 --medianR 0.35000000000000003 \\\n  --paramX -0.5"},
    {"NegativeValueIsAValue",
     "corvellan-run --seed -2147483648 --corrRRPrime -0.25 --corrRI -0.75 --corrET -1",
     "corvellan-run --seed -2147483648 --corrRRPrime -0.25 \\\n  --corrRI -0.75 --corrET -1"},
};

class WrapCommandCase : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapCommandCase, BreaksAsAShellContinuesLines) {
  EXPECT_EQ(ui::WrapCommand(GetParam().command), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapCommandCase, testing::ValuesIn(kWrapCases),
                         test_support::CaseName());

}  // namespace
}  // namespace ui_test
