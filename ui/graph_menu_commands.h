#pragma once

#include <functional>
#include <optional>
#include <string>

#include "drawing/picture.h"
#include "model/population_model.h"
#include "platform/dialog.h"
#include "ui/analysis_links.h"
#include "ui/graph_menu.h"
#include "ui/graph_pins.h"
#include "ui/kept_seed.h"
#include "ui/population_band.h"
#include "ui/run_on_screen.h"
#include "ui/saved_file_opener.h"

namespace ui {

// The parts of the window the graph's menu shows and acts on.
struct GraphMenuParts {
  const std::optional<RunOnScreen>& shownRun;
  // Its series are those of the run on screen.
  const model::CPopulationModel& model;
  const PopulationBand& band;
  const KeptSeed& keptSeed;
  GraphPins& pins;
  SavedFileOpener& opener;
  const AnalysisLinks& analyses;
};

// What only the window can do: draw its graph, and switch the additions that
// follow the run on screen and repaint.
struct GraphMenuActions {
  std::function<platform::Picture()> graphPicture;
  std::function<void(bool show)> showBand;
  std::function<void(int populations)> setBandPopulations;
  std::function<void(bool keep)> keepSeed;
  std::function<void()> pinThisRun;
  std::function<void(AnalysisWindow window)> openAnalysis;
};

// The graph's menu: the items the window's state allows, and what a chosen
// item does. It saves, copies and opens files and switches the additions; it
// never runs the model or changes a control itself.
class GraphMenuCommands {
 public:
  GraphMenuCommands(GraphMenuParts parts, GraphMenuActions actions);

  // Shows the menu at (x, y) of owner's client area and carries out the item chosen.
  void ShowAt(const platform::Dialog& owner, int x, int y);
  // Carries out item as if chosen; an item that needs a run does nothing without one.
  void Run(const GraphMenuItem& item);

 private:
  void SaveToFile(const GraphMenuItem& item);
  // What the item saves: the series as CSV or the graph as a picture; empty
  // when the picture could not be made.
  std::string FileBytes(const GraphMenuItem& item) const;

  GraphMenuParts parts_;
  GraphMenuActions actions_;
};

}  // namespace ui
