/*
 * Drives the main dialog's graph menu to switch on a population band, then checks what the band
 * holds and how it is drawn. The band's statistics arrive only through the event loop, so each
 * check first waits until Band().Current() is non-empty. It then compares the band with
 * batch::SummariseReplicates run on the same shown run. Other tests compare grabbed graph images
 * pixel by pixel to find the tint, the fainter out-of-date band and its removal. The rest read the
 * graph tooltip and run its rerun command through the command-line runner, and check that a kept
 * seed holds across slider moves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_output.h"
#include "batch/replicate_summary.h"
#include "cli/runner.h"
#include "platform/dialog_window.h"
#include "res/control_ids.h"
#include "run_description/rerun_command.h"
#include "tests/support/case_name.h"
#include "tests/ui/graph_menu_driver.h"
#include "tests/ui/main_dialog_harness.h"
#include "ui/graph_view.h"

namespace ui_test {
namespace {

constexpr std::string_view kBandItem = "Population Band";
constexpr std::string_view kKeepSeedItem = "Keep This Seed";
// Upper limit for one band computation; WaitForBand gives up and returns false after 10 s.
constexpr int kBandWaitMs = 10'000;

// The statistics the band of the run on screen must hold.
std::vector<batch::SummaryStatistics> ExpectedBand(const ui::CMainDlg& dialog, int populations) {
  // Never set, so the summary is never cancelled and runs to the end.
  const std::atomic<bool> stop{false};
  const ui::RunOnScreen& run = *dialog.ShownRun();
  return *batch::SummariseReplicates(
      {run.arguments, run.seed, static_cast<std::uint64_t>(populations), 1}, stop);
}

bool WaitForBand(const ui::CMainDlg& dialog) {
  // qWaitFor keeps processing events, which is how the band gets delivered, until Current() is
  // non-empty or the limit passes.
  return QTest::qWaitFor([&dialog] { return !dialog.Band().Current().empty(); }, kBandWaitMs);
}

bool SameStatistics(const std::vector<batch::SummaryStatistics>& a,
                    const std::vector<batch::SummaryStatistics>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (const batch::SummaryColumn& column : batch::kSummaryColumns) {
      const double x = a[i].*column.member;
      const double y = b[i].*column.member;
      // Exact comparison of every summary column, with NaN matching NaN: x != x holds only for
      // NaN, so NaN against NaN passes while NaN against 0.5 fails.
      if (!(x == y || (x != x && y != y))) return false;
    }
  }
  return true;
}

struct BandCase {
  const char* name;
  std::string_view sizeItem;
  // The count that Band().Populations() must report once sizeItem has been chosen.
  int populations;
};

const BandCase kBandCases[] = {
    {"Eight", "Band of 8 Populations", 8},
    {"ThirtyTwo", "Band of 32 Populations", 32},
    {"HundredTwentyEight", "Band of 128 Populations", 128},
};

class PopulationBand : public testing::TestWithParam<BandCase> {
 protected:
  // Normal distributions for R and I, so the populations can differ; with both constant the band
  // only reports that every population is the same.
  void SetUp() override {
    harness_.Click(res::kIdRadioNormalR);
    harness_.Click(res::kIdRadioNormalI);
  }
  MainDialogHarness harness_;
  MenuChooser chooser_;
};

TEST_P(PopulationBand, HoldsTheReplicateQuantilesOfTheRunOnScreen) {
  const BandCase& c = GetParam();
  // The size is chosen before the band is switched on, and the band must take it.
  ChooseFromGraphMenu(harness_, chooser_, c.sizeItem);
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  ASSERT_TRUE(harness_.Dialog().Band().Shown());
  EXPECT_EQ(harness_.Dialog().Band().Populations(), c.populations);
  ASSERT_TRUE(WaitForBand(harness_.Dialog()));
  EXPECT_TRUE(SameStatistics(harness_.Dialog().Band().Current(),
                             ExpectedBand(harness_.Dialog(), c.populations)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopulationBand, testing::ValuesIn(kBandCases),
                         test_support::CaseName());

class BandOnScreen : public PopulationBand {};

// After a quick series of moves only the last position's band shows.
TEST_F(BandOnScreen, FollowsTheLastMoveOnly) {
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  // Net four steps to the right; with no size chosen the band uses ui::kDefaultBandPopulations.
  harness_.Keys(res::kIdSliderJ, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left,
                                  Qt::Key_Right, Qt::Key_Right});
  ASSERT_TRUE(WaitForBand(harness_.Dialog()));
  // Any stale delivery still queued would land now.
  QTest::qWait(50);
  EXPECT_TRUE(SameStatistics(harness_.Dialog().Band().Current(),
                             ExpectedBand(harness_.Dialog(), ui::kDefaultBandPopulations)));
}

TEST_F(BandOnScreen, TintsThePlotBeneathTheCurvesAndGoesAwayWhenSwitchedOff) {
  const QImage without = GrabGraphBand(harness_);
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  ASSERT_TRUE(WaitForBand(harness_.Dialog()));
  const QImage with = GrabGraphBand(harness_);
  // The first-order curve (black, the only series ticked at start) stays on
  // top; the tint changes only what lies beneath it.
  const QRgb curve = qRgb(0, 0, 0);
  // Changed pixels are split in two: those that were pure black before count as covered curve, the
  // rest as tint.
  int tinted = 0;
  int curveCovered = 0;
  for (int y = 0; y < without.height(); ++y) {
    for (int x = 0; x < without.width(); ++x) {
      const QRgb before = without.pixel(x, y);
      if (before == with.pixel(x, y)) continue;
      ++(before == curve ? curveCovered : tinted);
    }
  }
  EXPECT_GT(tinted, 100);
  EXPECT_EQ(curveCovered, 0);
  // The same item switches the band off, clearing its statistics and restoring the exact image
  // without it.
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  EXPECT_FALSE(harness_.Dialog().Band().Shown());
  EXPECT_TRUE(harness_.Dialog().Band().Current().empty());
  EXPECT_EQ(GrabGraphBand(harness_), without);
}

TEST_F(BandOnScreen, SaysSoWhenEveryPopulationIsTheSame) {
  harness_.Click(res::kIdRadioConstantR);
  harness_.Click(res::kIdRadioConstantI);
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  platform::DialogWindow* window = harness_.Dialog().Window();
  // kInGraph is a point inside the graph; sendEvent delivers the tooltip request synchronously, so
  // the tooltip is visible right after.
  QHelpEvent event(QEvent::ToolTip, kInGraph, window->mapToGlobal(kInGraph));
  QApplication::sendEvent(window, &event);
  ASSERT_TRUE(QToolTip::isVisible());
  // The tooltip text is wrapped, so the phrase holds a line break.
  EXPECT_NE(QToolTip::text().toStdString().find("every\npopulation is the same"),
            std::string::npos);
}

// Channel sum: lower is darker.
int Lightness(QRgb pixel) {
  // Ranges from 0 for black to 765 for white; 3 * 128 = 384 is the cut used below.
  return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// A move keeps the last band on the plot, fainter, until the band of the new
// position is there. Delivery needs the event loop, so right after the key
// the new band cannot have arrived.
TEST_F(BandOnScreen, StaysFainterWhileTheNewOneIsComputed) {
  const QImage without = GrabGraphBand(harness_);
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  ASSERT_TRUE(WaitForBand(harness_.Dialog()));
  const QImage current = GrabGraphBand(harness_);

  harness_.Keys(res::kIdSliderJ, {Qt::Key_Right});
  // The key starts a new computation; until events run, the band is out of date and holds no
  // statistics.
  ASSERT_TRUE(harness_.Dialog().Band().OutOfDate());
  EXPECT_TRUE(harness_.Dialog().Band().Current().empty());
  const QImage outOfDate = GrabGraphBand(harness_);
  int fainter = 0;
  int notFainter = 0;
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < without.height(); ++y) {
    for (int x = 0; x < without.width(); ++x) {
      // Plot area tinted both times, clear of every curve.
      if (without.pixel(x, y) != white || current.pixel(x, y) == white ||
          outOfDate.pixel(x, y) == white || Lightness(current.pixel(x, y)) < 3 * 128 ||
          Lightness(outOfDate.pixel(x, y)) < 3 * 128) {
        continue;
      }
      // Only pixels white without the band, tinted in both grabs and at least 384 light in both
      // are counted, which keeps curves out; a sum of 650 against 600 with the current band counts
      // as fainter.
      ++(Lightness(outOfDate.pixel(x, y)) > Lightness(current.pixel(x, y)) ? fainter : notFainter);
    }
  }
  EXPECT_GT(fainter, 100);
  EXPECT_EQ(notFainter, 0);

  // When the new band arrives, the out-of-date state ends.
  ASSERT_TRUE(WaitForBand(harness_.Dialog()));
  EXPECT_FALSE(harness_.Dialog().Band().OutOfDate());
}

TEST_F(BandOnScreen, OutOfDateGoesAwayWhenSwitchedOff) {
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  ASSERT_TRUE(WaitForBand(harness_.Dialog()));
  harness_.Keys(res::kIdSliderJ, {Qt::Key_Right});
  // Switched off while a computation is still pending.
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  EXPECT_FALSE(harness_.Dialog().Band().OutOfDate());
  // Gives any result still queued time to arrive; it must be dropped, leaving Current() empty.
  QTest::qWait(50);
  EXPECT_TRUE(harness_.Dialog().Band().Current().empty());
}

std::string GraphToolTip(MainDialogHarness& harness) {
  platform::DialogWindow* window = harness.Dialog().Window();
  QHelpEvent event(QEvent::ToolTip, kInGraph, window->mapToGlobal(kInGraph));
  QApplication::sendEvent(window, &event);
  // Empty when no tooltip shows, so a search of the text finds nothing.
  return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// The wrapped lines joined again, as a shell reads them.
std::string Unwrapped(const std::string& text) {
  // Space, backslash, newline and two spaces of indent: five characters.
  constexpr std::string_view kBreak = " \\\n  ";
  std::string joined;
  std::size_t from = 0;
  // Each break becomes one space and the text after the last break is appended; "a \\\n  b"
  // becomes "a b".
  for (std::size_t at; (at = text.find(kBreak, from)) != std::string::npos;
       from = at + kBreak.size()) {
    joined.append(text, from, at - from).push_back(' ');
  }
  return joined.append(text, from);
}

// The tooltip's command prints exactly the band's quantiles.
TEST_F(BandOnScreen, ItsTooltipGivesThePopulationsAndTheCommandOfItsNumbers) {
  ChooseFromGraphMenu(harness_, chooser_, "Band of 8 Populations");
  ChooseFromGraphMenu(harness_, chooser_, kBandItem);
  ASSERT_TRUE(WaitForBand(harness_.Dialog()));
  const std::string tip = Unwrapped(GraphToolTip(harness_));
  EXPECT_NE(tip.find("of 8 populations"), std::string::npos) << tip;
  const ui::RunOnScreen& run = *harness_.Dialog().ShownRun();
  const std::string command =
      run::ShortRerunCommand(run.seed, run.arguments) + " --replicates 8 --summary";
  ASSERT_NE(tip.find(command), std::string::npos) << tip;

  std::istringstream words(command);
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  // Splits on whitespace and drops the first word, the program name, leaving the arguments for
  // cli::RunCommandLine.
  args.erase(args.begin());
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(cli::RunCommandLine(args, out, err), cli::kExitSuccess) << err.str();
  std::string expected;
  // The summary CSV header, then the band's own statistics, so the command must print exactly the
  // numbers on screen.
  batch::AppendSummaryCsvHeader(expected);
  batch::AppendSummaryCsv(expected, {0, 8, run.seed}, run.arguments,
                          harness_.Dialog().Band().Current());
  EXPECT_EQ(out.str(), expected);
}

TEST_F(BandOnScreen, ItsTooltipSaysNothingOfABandSwitchedOff) {
  // With the band off, nothing in the tooltip names it; an empty tooltip also passes.
  EXPECT_EQ(GraphToolTip(harness_).find("Population band"), std::string::npos);
}

// A clock that moves on by a second at every reading.
std::int32_t TickingClock() {
  // Static, so the count carries across calls in the process: the first reading is 1,000,001, the
  // next 1,000,002, and no reading repeats.
  static std::int32_t seconds = 1'000'000;
  return ++seconds;
}

TEST(KeptSeed, EveryRunTakesTheSeedOnScreenUntilReleased) {
  MainDialogHarness harness;
  MenuChooser chooser;
  // Without the kept seed every run would take a new seed from this clock.
  harness.Dialog().SetSeedClock(TickingClock);
  const std::int32_t kept = harness.Dialog().ShownRun()->seed;
  ChooseFromGraphMenu(harness, chooser, kKeepSeedItem);
  EXPECT_TRUE(harness.Dialog().SeedKept());
  harness.Keys(res::kIdSliderJ, {Qt::Key_Right, Qt::Key_Right});
  EXPECT_EQ(harness.Dialog().ShownRun()->seed, kept);
  // The kept seed does not hold back the slider: the run still takes the new J.
  EXPECT_EQ(harness.Dialog().ShownRun()->arguments.paramJ, harness.LastRun().paramJ);
  ChooseFromGraphMenu(harness, chooser, kKeepSeedItem);
  EXPECT_FALSE(harness.Dialog().SeedKept());
  // Releasing also clears the model's fixed seed.
  EXPECT_FALSE(harness.Dialog().Model().fixedSeed.has_value());
  harness.Keys(res::kIdSliderJ, {Qt::Key_Right});
  // The next run takes a new reading from TickingClock instead of the kept seed.
  EXPECT_NE(harness.Dialog().ShownRun()->seed, kept);
}

}  // namespace
}  // namespace ui_test
