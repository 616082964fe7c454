// "Open Series CSV": a saved run sets every control and comes back pixel for
// pixel; a file the window cannot take changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "platform/dialog_window.h"
#include "platform/file_dialog.h"
#include "res/control_ids.h"
#include "tests/support/case_name.h"
#include "tests/ui/graph_menu_driver.h"
#include "tests/ui/main_dialog_harness.h"
#include "tests/ui/temporary_current_directory.h"
#include "ui/pinned_runs.h"
#include "ui/radio_work.h"
#include "ui/slider_table.h"

namespace ui_test {
namespace {

// The graph menu item is picked by this exact text, including its trailing ellipsis character, so
// it has to match the menu's text character for character.
constexpr std::string_view kOpenItem = "Open Series CSV\u2026";
// SetUpSavedSetting fixes this seed before its last trackbar move, so the run that SaveSeries
// writes carries it; MoveAway switches to the next seed so that only opening the file can bring
// this one back.
constexpr std::int32_t kSavedSeed = 424242;

// Everything a user sees of the controls.
struct ControlState {
  // One trackbar position for each row of kSliderTable, in table order.
  std::vector<int> positions;
  std::vector<std::string> labels;
  // One entry for each radio of kRadioWork, followed by the sanctions check as the last entry.
  std::vector<bool> checks;
  // Slider rows come first, then radios, so a control that is greyed differently makes two states
  // unequal.
  std::vector<bool> enabled;
  // The defaulted equality compares all four vectors element by element, so one moved trackbar or
  // one changed label is enough to make two states differ.
  friend bool operator==(const ControlState&, const ControlState&) = default;
};

// Reads every control through the harness in the fixed order of the two tables, so two states
// taken from the same window line up entry by entry.
ControlState StateOf(const MainDialogHarness& harness) {
  ControlState state;
  for (const ui::SliderSpec& row : ui::kSliderTable) {
    state.positions.push_back(harness.Position(row.trackbarId));
    state.labels.push_back(harness.Text(row.labelId));
    state.enabled.push_back(harness.Enabled(row.trackbarId));
  }
  for (const ui::RadioWork& work : ui::kRadioWork) {
    state.checks.push_back(harness.Checked(work.radioId));
    state.enabled.push_back(harness.Enabled(work.radioId));
  }
  // The sanctions check is in neither table, so it is added separately after the radios.
  state.checks.push_back(harness.Checked(res::kIdCheckSanctions));
  return state;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode writes the bytes without newline translation, and the temporary stream is flushed
  // and closed when this statement ends, before any test opens the file.
  std::ofstream(path, std::ios::binary) << text;
}

// A setting far from the defaults: distributions, sanctions, a correlation,
// moved trackbars.
void SetUpSavedSetting(MainDialogHarness& harness) {
  harness.Click(res::kIdCheckSecondOrderRate);
  harness.Click(res::kIdCheckSanctions);
  harness.Click(res::kIdRadioNormalR);
  harness.Click(res::kIdRadioNormalI);
  harness.Click(res::kIdRadioLogNormalRPrime);
  // End then Left twice leaves the correlation two positions below its maximum; the next line puts
  // J three positions above its minimum.
  harness.Keys(res::kIdSliderCorrRI, {Qt::Key_End, Qt::Key_Left, Qt::Key_Left});
  harness.Keys(res::kIdSliderJ, {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
  harness.Keys(res::kIdSliderCountR, {Qt::Key_PageDown});
  // The seed is fixed before the final M move, so the run shown after that move is the one
  // SaveSeries writes.
  harness.Dialog().SetFixedSeed(kSavedSeed);
  harness.Keys(res::kIdSliderM, {Qt::Key_Right});
}

// Somewhere else entirely, with another seed.
void MoveAway(MainDialogHarness& harness) {
  harness.Dialog().SetFixedSeed(kSavedSeed + 1);
  harness.Click(res::kIdRadioConstantR);
  harness.Click(res::kIdRadioLogNormalI);
  harness.Click(res::kIdRadioConstantRPrime);
  // This second click turns sanctions off again, undoing the click in SetUpSavedSetting.
  harness.Click(res::kIdCheckSanctions);
  harness.Keys(res::kIdSliderJ, {Qt::Key_End});
  harness.Keys(res::kIdSliderCountR, {Qt::Key_Home});
  harness.Dialog().SetFixedSeed(std::nullopt);
}

// Declared here because the pin test below uses it before its definition, which sits next to the
// bad-file cases.
std::string RunnerOutput(const std::vector<std::string>& args);

class OpenSeries : public testing::Test {
 protected:
  // The SaveFileAnswer stays alive across the menu choice, so the save dialog opened by that
  // choice gets this path.
  std::filesystem::path SaveSeries(const char* name) {
    const std::filesystem::path path = directory_.Path() / name;
    const SaveFileAnswer answer(path.string());
    ChooseFromGraphMenu(harness_, chooser_, kSaveCsvItem);
    return path;
  }
  void Open(const std::filesystem::path& path) {
    const OpenFileAnswer answer(path.string());
    ChooseFromGraphMenu(harness_, chooser_, kOpenItem);
  }

  TemporaryCurrentDirectory directory_;
  MainDialogHarness harness_;
  MenuChooser chooser_;
};

TEST_F(OpenSeries, BringsBackEveryControlAndTheGraphPixelForPixel) {
  SetUpSavedSetting(harness_);
  const ControlState saved = StateOf(harness_);
  const QImage graph = GrabGraphBand(harness_);
  // A copy is taken before MoveAway: its arguments are what the window must run again when the
  // file is opened.
  const ui::RunOnScreen shown = *harness_.Dialog().ShownRun();
  const std::filesystem::path file = SaveSeries("saved.csv");
  MoveAway(harness_);
  // Guards the test itself: if MoveAway left the controls as they were saved, the equality check
  // after Open would prove nothing.
  ASSERT_NE(StateOf(harness_), saved);

  Open(file);
  EXPECT_TRUE(harness_.Messages().empty());
  EXPECT_EQ(StateOf(harness_), saved);
  EXPECT_EQ(harness_.Dialog().ShownRun()->seed, kSavedSeed);
  EXPECT_EQ(harness_.LastRun(), shown.arguments);
  EXPECT_EQ(GrabGraphBand(harness_), graph);
  EXPECT_FALSE(harness_.Dialog().Model().fixedSeed.has_value());  // the next move takes the clock
  EXPECT_TRUE(harness_.Dialog().Pins().Empty());  // the curves are the file's: nothing to keep
}

// A file whose curves this version does not make for its command (here one
// value edited): said once, and the file's curves kept as a pin.
TEST_F(OpenSeries, KeepsCurvesThatDifferFromTheRerunAsASavedPin) {
  std::string text = RunnerOutput({"--seed", "5", "--distR", "1"});
  // "\n60," finds the start of step 60's row. The next comma closes the step cell, and the cell
  // after it is overwritten, so a row "60,<old>,..." becomes "60,0.25,...".
  const std::size_t row = text.find("\n60,");
  ASSERT_NE(row, std::string::npos);
  const std::size_t rate = text.find(',', row + 1);
  const std::size_t next = text.find(',', rate + 1);
  text.replace(rate + 1, next - rate - 1, "0.25");  // step 60's first-order rate
  const std::filesystem::path file = directory_.Path() / "edited.csv";
  WriteText(file, text);
  Open(file);

  ASSERT_EQ(harness_.Messages().size(), 1U);
  EXPECT_NE(harness_.Messages()[0].text.find("first at step 60 of firstOrderRate"),
            std::string::npos)
      << harness_.Messages()[0].text;
  ASSERT_EQ(harness_.Dialog().Pins().Pins().size(), 1U);
  const ui::PinnedRun& pin = harness_.Dialog().Pins().Pins().front();
  EXPECT_EQ(pin.source, ui::PinSource::kFile);
  // Pin values are laid out series by series, at index series × kStepCount + step, so this reads
  // step 60 of the first-order rate.
  EXPECT_EQ(pin.values[static_cast<std::size_t>(model::kFirstOrderRate) * model::kStepCount + 60],
            0.25f);
  EXPECT_EQ(pin.run.seed, 5);
  EXPECT_NE(ui::PinDifference(pin, *harness_.Dialog().ShownRun()).find("saved in the file"),
            std::string::npos);
}

TEST_F(OpenSeries, ADroppedFileOpensLikeTheMenu) {
  SetUpSavedSetting(harness_);
  const ControlState saved = StateOf(harness_);
  const QImage graph = GrabGraphBand(harness_);
  const std::filesystem::path file = SaveSeries("dropped.csv");
  MoveAway(harness_);

  QMimeData data;
  // The drop carries the saved file as a local-file URL, the form a file manager's drag would
  // have.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
  platform::DialogWindow* window = harness_.Dialog().Window();
  ASSERT_TRUE(window->acceptDrops());
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  // The drop is only sent after the enter event is accepted, as in a real drag.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  EXPECT_EQ(StateOf(harness_), saved);
  EXPECT_EQ(GrabGraphBand(harness_), graph);
}

// corvellan-run writes 0.35, a rounding error away from position 35's value.
TEST_F(OpenSeries, TakesADecimalNearAPositionAndSaysSo) {
  // --distR 1 is expected back as the Normal R radio, and --paramJ 0.35 is expected at trackbar
  // position 35 with exactly one message about it.
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(cli::RunCommandLine({"--seed", "5", "--paramJ", "0.35", "--distR", "1"}, out, err),
            cli::kExitSuccess);
  const std::filesystem::path file = directory_.Path() / "runner.csv";
  WriteText(file, out.str());
  Open(file);
  EXPECT_EQ(harness_.Position(res::kIdSliderJ), 35);
  EXPECT_TRUE(harness_.Checked(res::kIdRadioNormalR));
  EXPECT_EQ(harness_.Dialog().ShownRun()->seed, 5);
  ASSERT_EQ(harness_.Messages().size(), 1U);
  EXPECT_NE(harness_.Messages()[0].text.find("--paramJ 0.35"), std::string::npos);
}

struct BadOpen {
  const char* name;
  std::string content;  // empty: no file at all, or what make puts there
  // Text the message must contain in addition to the file's path.
  std::string reason;
  // Makes something other than a file at the path, when given.
  std::function<void(const std::filesystem::path&)> make = {};
};

// The exit status is not checked; the cases only need what the runner printed.
std::string RunnerOutput(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  cli::RunCommandLine(args, out, err);
  return out.str();
}

// Cut short after the row of step 49.
std::string Truncated(const std::string& text) {
  // find gives the newline that ends step 49's row; adding 1 keeps that newline, so the text stops
  // right after the complete row of step 49.
  return text.substr(0, text.find("\n50,") + 1);
}

// The cases are built once, in a function-local static, because building them runs the
// command-line runner several times.
const std::vector<BadOpen>& BadOpens() {
  static const std::vector<BadOpen> cases = {
      {"Missing", "", "No such file or directory"},
      {"NotText", std::string("\x89PNG\r\n\x1a\n", 8), "the file is not text"},
      {"Truncated", Truncated(RunnerOutput({"--seed", "1"})),
       "the file ends after line 52, before the row of step 50"},
      {"OtherAgentCount", RunnerOutput({"--seed", "1", "--agentCount", "200"}),
       "--agentCount 200: the window runs 100 agents"},
      {"BetweenPositions", RunnerOutput({"--seed", "1", "--paramX", "0.125"}),
       "--paramX 0.125 is no position of its trackbar"},
      {"OtherSlope", RunnerOutput({"--seed", "1", "--slopeM", "12"}),
       "--slopeM 12: the window always runs with 10"},
      // None of these may hold the window: a FIFO would until a writer came.
      {"Fifo", "", "not a regular file",
       [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0644); }},
      {"Folder", "", "not a regular file",
       [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
      {"LinkToADevice", "", "not a regular file",
       [](const std::filesystem::path& path) {
         // Each make case leaves its content empty, so nothing gets written over the link, folder
         // or FIFO it creates.
         std::filesystem::create_symlink("/dev/zero", path);
       }},
  };
  return cases;
}

// Reuses the OpenSeries fixture (directory, harness and chooser) with one BadOpen case as its
// parameter.
class RefusedOpen : public OpenSeries, public testing::WithParamInterface<BadOpen> {};

TEST_P(RefusedOpen, ChangesNothingAndNamesTheFileAndTheFault) {
  SetUpSavedSetting(harness_);
  const ControlState before = StateOf(harness_);
  const QImage graph = GrabGraphBand(harness_);
  const ui::RunOnScreen shown = *harness_.Dialog().ShownRun();
  // The run count is recorded so the test can check that a refused file starts no run.
  const int runs = harness_.Runs();
  const std::filesystem::path file = directory_.Path() / "bad.csv";
  // make takes precedence over content; when both are empty, as for "Missing", nothing is created
  // and the path does not exist.
  if (GetParam().make) {
    GetParam().make(file);
  } else if (!GetParam().content.empty()) {
    WriteText(file, GetParam().content);
  }

  Open(file);
  ASSERT_EQ(harness_.Messages().size(), 1U);
  const std::string& message = harness_.Messages()[0].text;
  // Every refusal has to name the path it was given as well as the reason.
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  EXPECT_EQ(harness_.Runs(), runs);
  EXPECT_EQ(StateOf(harness_), before);
  EXPECT_EQ(harness_.Dialog().ShownRun()->seed, shown.seed);
  EXPECT_EQ(GrabGraphBand(harness_), graph);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedOpen, testing::ValuesIn(BadOpens()),
                         test_support::CaseName());

}  // namespace
}  // namespace ui_test
