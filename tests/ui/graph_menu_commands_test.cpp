// What each item of the graph's menu does, on the window's parts alone: which
// switch it turns, and that an item needing a run does nothing without one.
#include "ui/graph_menu_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/runner.h"
#include "tests/support/case_name.h"
#include "tests/ui/graph_menu_driver.h"
#include "tests/ui/temporary_current_directory.h"

namespace ui_test {
namespace {

constexpr std::int32_t kSeed = 7;
// The copy action's picture is this many pixels square; its content is never checked, only that it
// was asked for.
constexpr int kPictureSide = 16;

// The window's parts around the commands, each action recorded as a line.
struct MenuParts {
  // Runs the model once under the fixed seed, so it already holds series before any command; the
  // CSV, pin and remake paths all read model.Series().
  MenuParts() {
    model.fixedSeed = kSeed;
    model.Run(run::DefaultRunArguments());
  }
  // Pairs with the Run in the constructor, so every test's model is released whether or not a run
  // was shown.
  ~MenuParts() { model.ReleaseArrays(); }

  // Until this is called shownRun stays empty, which the commands take as no run on screen; the
  // seed and arguments match what the constructor ran.
  void ShowRun() { shownRun = ui::RunOnScreen{kSeed, run::DefaultRunArguments()}; }

  // Each callback below appends one line here, and tests compare the whole vector, so an extra or
  // missing action fails as surely as a wrong one.
  std::vector<std::string> actions;
  std::optional<ui::RunOnScreen> shownRun;
  model::CPopulationModel model;
  ui::PopulationBand band{[] {}};
  ui::KeptSeed keptSeed;
  ui::GraphPins pins{[] {}};
  // The remake callback records "remake" and hands back the model's series; no expected list
  // contains that line, so any command that remade a run would fail its test.
  ui::SavedFileOpener opener{{[] { return 100; },
                              [this](const ui::ControlSettings&, std::int32_t) {
                                actions.push_back("remake");
                                return model.Series();
                              }},
                             pins};
  ui::AnalysisLinks analyses;
  // Declared after every part it is given, because members are built in declaration order and the
  // commands must not see unbuilt parts.
  ui::GraphMenuCommands commands{
      {shownRun, model, band, keptSeed, pins, opener, analyses},
      {[this] {
         // Recorded each time a command asks for the graph's picture, whether to copy it or to
         // save it.
         actions.push_back("picture");
         return platform::Picture{kPictureSide, kPictureSide, [](platform::PaintContext&) {},
                                  platform::kWhite, "menu test"};
       },
       [this](bool show) { actions.push_back("show band " + std::to_string(show)); },
       [this](int populations) { actions.push_back("band of " + std::to_string(populations)); },
       [this](bool keep) { actions.push_back("keep seed " + std::to_string(keep)); },
       [this] { actions.push_back("pin"); },
       [this](ui::AnalysisWindow window) {
         // The number is the AnalysisWindow's enum value, so the expected "open window n" lines
         // follow the enum's order.
         actions.push_back("open window " + std::to_string(static_cast<int>(window)));
       }}};
};

// Compares the full text, access-letter ampersands and ellipsis included, against each entry of
// kGraphMenu; a misspelt text throws invalid_argument and fails the test by name instead of
// running another item.
const ui::GraphMenuItem& ItemNamed(std::string_view text) {
  for (const ui::GraphMenuItem& item : ui::kGraphMenu) {
    if (item.text == text) return item;
  }
  throw std::invalid_argument("no menu item " + std::string(text));
}

// name labels the case, item is the menu text with its marks, and actions is the exact list the
// item must produce.
struct ActionCase {
  std::string_view name;
  std::string_view item;
  std::vector<std::string> actions;
};

class GraphMenuCommandAction : public testing::TestWithParam<ActionCase> {};

// A run is shown first, so items that need one act rather than being skipped.
TEST_P(GraphMenuCommandAction, TurnsItsSwitchOnly) {
  MenuParts parts;
  parts.ShowRun();
  parts.commands.Run(ItemNamed(GetParam().item));
  EXPECT_EQ(parts.actions, GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(
    Items, GraphMenuCommandAction,
    testing::Values(ActionCase{"Band", "Population &Band", {"show band 1"}},
                    ActionCase{"BandOf8", "Band of &8 Populations", {"band of 8"}},
                    ActionCase{"BandOf128", "Band of 128 Popu&lations", {"band of 128"}},
                    ActionCase{"KeepSeed", "&Keep This Seed", {"keep seed 1"}},
                    ActionCase{"Pin", "&Pin This Run", {"pin"}},
                    ActionCase{"CopyGraph", "&Copy Graph", {"picture"}},
                    ActionCase{"ExploreParameter", "&Explore Parameter\u2026", {"open window 0"}},
                    ActionCase{"Map", "&Map Two Parameters\u2026", {"open window 1"}},
                    ActionCase{"ShowPopulation", "Sho&w Population\u2026", {"open window 4"}}),
    test_support::CaseName());

// No ShowRun here, so there is no run on screen; a fresh MenuParts per item keeps one item's
// effects out of the next, and a cancelling save answer would catch any item that asked a question
// anyway.
TEST(GraphMenuCommands, ItemsThatNeedARunDoNothingWithoutOne) {
  for (const ui::GraphMenuItem& item : ui::kGraphMenu) {
    if (!item.needsRun) continue;
    MenuParts parts;
    SaveFileAnswer save(std::nullopt);
    parts.commands.Run(item);
    EXPECT_TRUE(parts.actions.empty()) << item.text;
    EXPECT_TRUE(save.Questions().empty()) << item.text;
  }
}

// With no run shown the SVG item still works, and its suggested name carries no seed, unlike the
// CSV name in the next test.
TEST(GraphMenuCommands, PicturesAreSavedWithoutARun) {
  TemporaryCurrentDirectory folder;
  MenuParts parts;
  SaveFileAnswer save("graph.svg");
  parts.commands.Run(ItemNamed("Save Graph as SV&G\u2026"));
  ASSERT_EQ(save.Questions().size(), 1u);
  EXPECT_EQ(save.Questions()[0].suggestedName, "corvellan.svg");
  EXPECT_EQ(parts.actions, std::vector<std::string>{"picture"});
  EXPECT_TRUE(std::filesystem::is_regular_file("graph.svg"));
}

// The file written from the model's series must equal, byte for byte, what the command-line runner
// prints for the same seed with default arguments; reading in binary keeps line endings as
// written.
TEST(GraphMenuCommands, SavedSeriesAreTheRunnersForTheSameSeed) {
  TemporaryCurrentDirectory folder;
  MenuParts parts;
  parts.ShowRun();
  SaveFileAnswer save("series.csv");
  parts.commands.Run(ItemNamed("&Save Series as CSV\u2026"));
  ASSERT_EQ(save.Questions().size(), 1u);
  EXPECT_EQ(save.Questions()[0].suggestedName, "corvellan-7.csv");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(cli::RunCommandLine({"--seed", std::to_string(kSeed)}, out, err), 0) << err.str();
  std::ifstream saved("series.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), out.str());
}

// Pin needs a pointer to the shown run and the series; removing every pin goes through the pins
// alone and triggers none of the window's callbacks.
TEST(GraphMenuCommands, RemoveAllPinsEmptiesThePins) {
  MenuParts parts;
  parts.ShowRun();
  ASSERT_TRUE(parts.pins.Pin(&*parts.shownRun, parts.model.Series()));
  parts.commands.Run(ItemNamed("Remove &All Pins"));
  EXPECT_TRUE(parts.pins.Empty());
  EXPECT_TRUE(parts.actions.empty());
}

// One question is asked, but with the save cancelled no picture is even requested, and the
// temporary directory stays empty.
TEST(GraphMenuCommands, ACancelledSaveWritesNothing) {
  TemporaryCurrentDirectory folder;
  MenuParts parts;
  parts.ShowRun();
  SaveFileAnswer save(std::nullopt);
  parts.commands.Run(ItemNamed("Save Graph as P&NG\u2026"));
  EXPECT_EQ(save.Questions().size(), 1u);
  EXPECT_TRUE(parts.actions.empty());
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

}  // namespace
}  // namespace ui_test
