// Opening a pinned-runs CSV through "Open Series CSV" or a drop: the run on
// screen and every pin come back as saved; a damaged file changes nothing.
#include "ui/saved_file_opener.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "platform/dialog_window.h"
#include "res/control_ids.h"
#include "run_description/text_lines.h"
#include "tests/support/case_name.h"
#include "tests/ui/graph_menu_driver.h"
#include "tests/ui/main_dialog_harness.h"
#include "tests/ui/temporary_current_directory.h"
#include "ui/pin_label_layout.h"
#include "ui/slider_table.h"

namespace ui_test {
namespace {

constexpr std::string_view kOpenSeriesItem = "Open Series CSV\u2026";
constexpr std::string_view kSavePinsItem = "Save Pinned Runs as CSV\u2026";
// Pins the run on screen under the next free pin number.
constexpr std::string_view kPinRunItem = "Pin This Run";
// The run and the row that EditedSeriesCsv alters.
constexpr std::int32_t kEditedSeed = 5;
constexpr int kEditedStep = 60;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps '\n' line ends unchanged, so saved and written files compare byte for byte.
  std::ofstream(path, std::ios::binary) << text;
}

// A series CSV of the runner whose first-order rate at one step was edited,
// so that this version does not make its curves again.
std::string EditedSeriesCsv() {
  std::ostringstream out;
  std::ostringstream err;
  cli::RunCommandLine({"--seed", std::to_string(kEditedSeed), "--distR", "1"}, out, err);
  std::string text = out.str();
  // The leading '\n' anchors the match to the start of a row, so neither step 160 nor a value
  // ending in 60 can match.
  const std::size_t row = text.find('\n' + std::to_string(kEditedStep) + ',');
  const std::size_t rate = text.find(',', row + 1);
  const std::size_t next = text.find(',', rate + 1);
  // The field after the step, the first-order rate, becomes 0.25; "60,0.41,…" turns into
  // "60,0.25,…".
  text.replace(rate + 1, next - rate - 1, "0.25");
  return text;
}

// Everything a user sees of the controls.
struct OpenerControls {
  std::vector<int> positions;
  std::vector<bool> checks;
  // Defaulted equality compares both vectors element by element.
  friend bool operator==(const OpenerControls&, const OpenerControls&) = default;
};

OpenerControls OpenerControlsOf(const MainDialogHarness& harness) {
  OpenerControls state;
  // One position per slider-table row in table order, then the four check states in the order
  // listed.
  for (const ui::SliderSpec& row : ui::kSliderTable) {
    state.positions.push_back(harness.Position(row.trackbarId));
  }
  for (const int id : {res::kIdRadioConstantR, res::kIdRadioNormalR, res::kIdRadioLogNormalR,
                       res::kIdCheckSanctions}) {
    state.checks.push_back(harness.Checked(id));
  }
  return state;
}

bool SamePins(std::span<const ui::PinnedRun> a, std::span<const ui::PinnedRun> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool same = a[i].number == b[i].number && a[i].run.seed == b[i].run.seed &&
                      a[i].run.arguments == b[i].run.arguments && a[i].source == b[i].source &&
                      a[i].values.size() == b[i].values.size() &&
                      std::memcmp(a[i].values.data(), b[i].values.data(),
                                  a[i].values.size() * sizeof(float)) == 0;
    if (!same) return false;
  }
  return true;
}

enum class Way { kMenu, kDrop };

struct WayCase {
  const char* name;
  Way way;
};

class PinnedRunsFiles : public testing::Test {
 protected:
  // Pin 1 keeps an edited file's curves; pins 3 and 2 are runs of the window,
  // 2 pinned after 3 in the number a removed pin left free.
  void SetUpPins() {
    const std::filesystem::path edited = directory_.Path() / "edited.csv";
    WriteFileText(edited, EditedSeriesCsv());
    Open(edited, Way::kMenu);
    // Fixed seeds make each pinned run repeatable; the seed is released at the end, and opening
    // the saved file must not fix it again.
    harness_.Dialog().SetFixedSeed(21);
    harness_.Keys(res::kIdSliderJ, {Qt::Key_Right});
    ChooseFromGraphMenu(harness_, chooser_, kPinRunItem);
    harness_.Click(res::kIdCheckSanctions);
    ChooseFromGraphMenu(harness_, chooser_, kPinRunItem);
    // Removing pin 2 frees its number, so the next pin takes 2 again although 3 already exists.
    ChooseFromGraphMenu(harness_, chooser_, "Remove Pin 2");
    harness_.Keys(res::kIdSliderJ, {Qt::Key_Home});
    ChooseFromGraphMenu(harness_, chooser_, kPinRunItem);
    harness_.Dialog().SetFixedSeed(23);
    // A last move with no pin leaves a run on screen unlike any pin.
    harness_.Keys(res::kIdSliderX, {Qt::Key_Right});
    harness_.Dialog().SetFixedSeed(std::nullopt);
  }

  // Elsewhere, with one pin of another run.
  void MoveAway() {
    // Changes the seed, the pins, the R distribution and J, so that every part an opened file must
    // restore differs first.
    harness_.Dialog().SetFixedSeed(99);
    ChooseFromGraphMenu(harness_, chooser_, "Remove All Pins");
    harness_.Click(res::kIdRadioLogNormalR);
    harness_.Keys(res::kIdSliderJ, {Qt::Key_End});
    ChooseFromGraphMenu(harness_, chooser_, kPinRunItem);
    harness_.Dialog().SetFixedSeed(std::nullopt);
  }

  std::filesystem::path Save(std::string_view item, const char* name) {
    const std::filesystem::path path = directory_.Path() / name;
    // The answer is held through the menu choice, so the save dialog that choice opens receives
    // path.
    const SaveFileAnswer answer(path.string());
    ChooseFromGraphMenu(harness_, chooser_, item);
    return path;
  }

  void Open(const std::filesystem::path& path, Way way) {
    if (way == Way::kMenu) {
      // Held through the menu choice, as in Save, so the open dialog receives path.
      const OpenFileAnswer answer(path.string());
      ChooseFromGraphMenu(harness_, chooser_, kOpenSeriesItem);
      return;
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
    // The window must accept the drag-enter before the drop is sent to the same point. A failing
    // ASSERT here returns only from this helper, though gtest still records the failure.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(harness_.Dialog().Window(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(harness_.Dialog().Window(), &drop);
  }

  // Declared before harness_, so the directory is made first and outlives the dialog.
  TemporaryCurrentDirectory directory_;
  MainDialogHarness harness_;
  MenuChooser chooser_;
};

class OpenPinnedRuns : public PinnedRunsFiles, public testing::WithParamInterface<WayCase> {};

TEST_P(OpenPinnedRuns, BringsBackTheRunOnScreenAndEveryPinBitForBit) {
  SetUpPins();
  // A copy, as later menu choices change the dialog's own list.
  const std::vector<ui::PinnedRun> pins(harness_.Dialog().Pins().Pins().begin(),
                                        harness_.Dialog().Pins().Pins().end());
  ASSERT_EQ(pins.size(), 3U);
  ASSERT_EQ(pins[0].source, ui::PinSource::kFile);
  const ui::RunOnScreen shown = *harness_.Dialog().ShownRun();
  const OpenerControls controls = OpenerControlsOf(harness_);
  const QImage graph = GrabGraphBand(harness_);
  const std::filesystem::path file = Save(kSavePinsItem, "pins.csv");
  MoveAway();
  // Ensures MoveAway really changed the pins, so the check after opening cannot pass by default.
  ASSERT_FALSE(SamePins(harness_.Dialog().Pins().Pins(), pins));
  // Baseline so that opening must add exactly one message.
  const std::size_t messages = harness_.Messages().size();

  Open(file, GetParam().way);
  // Each way of opening must give back the pins, the run on screen, the controls and the same
  // graph image.
  EXPECT_TRUE(SamePins(harness_.Dialog().Pins().Pins(), pins));
  EXPECT_EQ(harness_.Dialog().ShownRun()->seed, shown.seed);
  EXPECT_EQ(harness_.Dialog().ShownRun()->arguments, shown.arguments);
  EXPECT_EQ(OpenerControlsOf(harness_), controls);
  EXPECT_EQ(GrabGraphBand(harness_), graph);
  EXPECT_FALSE(harness_.Dialog().Model().fixedSeed.has_value());
  // Said once: pin 1 keeps the file's curves.
  ASSERT_EQ(harness_.Messages().size(), messages + 1);
  EXPECT_NE(harness_.Messages().back().text.find("Pin 1 keeps its curves from the file"),
            std::string::npos)
      << harness_.Messages().back().text;
  // Saving the reopened state again must reproduce the first file byte for byte.
  EXPECT_EQ(ReadText(Save(kSavePinsItem, "again.csv")), ReadText(file));
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenPinnedRuns,
                         testing::Values(WayCase{"Menu", Way::kMenu}, WayCase{"Drop", Way::kDrop}),
                         test_support::CaseName());

// Cells of a pinned-runs CSV by column name.
using Lines = std::vector<std::string>;

Lines SplitText(const std::string& text) {
  Lines lines;
  // The views from SplitLines are copied into strings so that single lines can be edited.
  for (const std::string_view line : run::SplitLines(text)) lines.emplace_back(line);
  return lines;
}

std::size_t Column(const Lines& lines, std::string_view name) {
  const std::vector<std::string_view> header = run::SplitWords(lines[0], ',');
  // Index of name in the header row; a name missing from the header yields the header's size.
  return static_cast<std::size_t>(std::ranges::find(header, name) - header.begin());
}

void SetAtStep(Lines& lines, int run, int step, std::string_view column, std::string_view value) {
  const std::size_t cell = Column(lines, column);
  std::string& line = lines[static_cast<std::size_t>(1 + run * model::kStepCount + step)];
  const std::vector<std::string_view> cells = run::SplitWords(line, ',');
  std::string rebuilt;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    // Cells are rejoined with commas, the chosen column's cell replaced by value.
    rebuilt.append(c > 0 ? "," : "").append(c == cell ? value : cells[c]);
  }
  line = rebuilt;
}

// Every row of one run (0 for the run on screen) with the column set to value.
void SetInRun(Lines& lines, int run, std::string_view column, std::string_view value) {
  for (int k = 0; k < model::kStepCount; ++k) SetAtStep(lines, run, k, column, value);
}

// One pin, saved once as the window made it and once with a value of a
// hidden series edited: the second is kept as saved, with the same curves drawn.
TEST_F(PinnedRunsFiles, ASavedPinsMarkShowsOnScreenInThePngAndInTheSvg) {
  harness_.Dialog().SetFixedSeed(51);
  ChooseFromGraphMenu(harness_, chooser_, kPinRunItem);
  harness_.Keys(res::kIdSliderJ, {Qt::Key_Right});
  harness_.Dialog().SetFixedSeed(std::nullopt);
  const std::filesystem::path made = Save(kSavePinsItem, "made.csv");
  Lines lines = SplitText(ReadText(made));
  // Run 1 is the pin; its value at step 10 is changed in this column.
  SetAtStep(lines, 1, 10, "meanPropensityNonVolunteers", "0.123");
  std::string text;
  // Every line ends with '\n', the last one too.
  for (const std::string& line : lines) text.append(line).append(1, '\n');
  const std::filesystem::path edited = directory_.Path() / "edited.csv";
  WriteFileText(edited, text);

  struct Shown {
    QImage screen;
    QImage png;
    std::string svg;
  };
  // Each call opens a file through the menu, then grabs the screen and saves a PNG and an SVG of
  // that same state.
  const auto openAndSave = [this](const std::filesystem::path& file, const char* name) {
    Open(file, Way::kMenu);
    const std::string stem(name);
    return Shown{
        GrabGraphBand(harness_),
        QImage(QString::fromStdString(Save(kSavePngItem, (stem + ".png").c_str()).string())),
        ReadText(Save(kSaveSvgItem, (stem + ".svg").c_str()))};
  };
  const Shown plain = openAndSave(made, "plain");
  // The unedited file gives the pin back as a run of the window, the edited one as a pin kept from
  // the file.
  ASSERT_EQ(harness_.Dialog().Pins().Pins().front().source, ui::PinSource::kRun);
  const Shown saved = openAndSave(edited, "saved");
  ASSERT_EQ(harness_.Dialog().Pins().Pins().front().source, ui::PinSource::kFile);

  // The pin number and the saved-pin mark as the whole text of one SVG element.
  const std::string mark = ">1" + std::string(ui::kSavedPinMark) + "<";
  EXPECT_EQ(plain.svg.find(mark), std::string::npos);
  EXPECT_NE(saved.svg.find(mark), std::string::npos);
  EXPECT_NE(saved.screen, plain.screen);
  EXPECT_NE(saved.png, plain.png);
  // Only the label differs: the pixels left of its column are the same.
  const QRect leftOfLabels(0, 0, plain.png.width() * 3 / 4, plain.png.height());
  EXPECT_EQ(saved.png.copy(leftOfLabels), plain.png.copy(leftOfLabels));
  EXPECT_EQ(saved.screen.copy(leftOfLabels), plain.screen.copy(leftOfLabels));
}

struct DamagedPins {
  const char* name;
  std::function<void(Lines&)> damage;
  // damage edits the saved lines before they are written back; reason must appear in the refusal
  // message.
  std::string reason;
};

const std::vector<DamagedPins>& DamagedPinFiles() {
  // Built once, on the first call; each lambda edits the lines in place.
  static const std::vector<DamagedPins> cases = {
      {"NanInAPin", [](Lines& l) { SetAtStep(l, 1, 7, "meanPropensity", "nan"); },
       "line 110, field meanPropensity: \"nan\" is not a finite number"},
      {"RateOutOfRange", [](Lines& l) { SetAtStep(l, 0, 3, "firstOrderRate", "7.5"); },
       "line 5, field firstOrderRate: \"7.5\" lies outside 0 to 1"},
      {"PinCutShort", [](Lines& l) { l.resize(1 + model::kStepCount + 30); },
       "the file ends after line 132, before the row of step 30 of run 1"},
      {"PinOfOtherAgentCount", [](Lines& l) { SetInRun(l, 1, "agentCount", "200"); },
       "pin 1 (from line 103): --agentCount 200: the window runs 100 agents"},
      {"RunBetweenPositions", [](Lines& l) { SetInRun(l, 0, "paramX", "0.125"); },
       "run 0, the run on screen, (from line 2): --paramX 0.125 is no position of its trackbar"},
      {"PinTwice", [](Lines& l) { SetInRun(l, 2, "run", "1"); },
       "line 204, field run: pin \"1\" comes a second time"},
  };
  return cases;
}

class RefusedPinnedRuns : public PinnedRunsFiles,
                          public testing::WithParamInterface<DamagedPins> {};

TEST_P(RefusedPinnedRuns, ChangeNothingAndNameTheFileAndTheFault) {
  // Two pins made at seed 41, then a move at seed 43, so the file holds the run on screen and runs
  // 1 and 2.
  harness_.Dialog().SetFixedSeed(41);
  ChooseFromGraphMenu(harness_, chooser_, kPinRunItem);
  harness_.Keys(res::kIdSliderJ, {Qt::Key_Right});
  ChooseFromGraphMenu(harness_, chooser_, kPinRunItem);
  harness_.Dialog().SetFixedSeed(43);
  harness_.Keys(res::kIdSliderX, {Qt::Key_Right});
  const std::filesystem::path file = Save(kSavePinsItem, "pins.csv");
  Lines lines = SplitText(ReadText(file));
  GetParam().damage(lines);
  std::string text;
  for (const std::string& line : lines) text.append(line).append(1, '\n');
  WriteFileText(file, text);
  MoveAway();
  const std::vector<ui::PinnedRun> pins(harness_.Dialog().Pins().Pins().begin(),
                                        harness_.Dialog().Pins().Pins().end());
  const ui::RunOnScreen shown = *harness_.Dialog().ShownRun();
  const OpenerControls controls = OpenerControlsOf(harness_);
  const QImage graph = GrabGraphBand(harness_);
  // Run count before opening; a refused file must start no run.
  const int runs = harness_.Runs();
  const std::size_t messages = harness_.Messages().size();

  Open(file, Way::kMenu);
  ASSERT_EQ(harness_.Messages().size(), messages + 1);
  const std::string& message = harness_.Messages().back().text;
  // The message names both the file path and the fault.
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  EXPECT_EQ(harness_.Runs(), runs);
  EXPECT_TRUE(SamePins(harness_.Dialog().Pins().Pins(), pins));
  EXPECT_EQ(harness_.Dialog().ShownRun()->seed, shown.seed);
  EXPECT_EQ(OpenerControlsOf(harness_), controls);
  EXPECT_EQ(GrabGraphBand(harness_), graph);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPinnedRuns, testing::ValuesIn(DamagedPinFiles()),
                         test_support::CaseName());

}  // namespace
}  // namespace ui_test
