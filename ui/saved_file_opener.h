#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/result_series.h"
#include "ui/graph_pins.h"
#include "ui/saved_run_controls.h"

namespace ui {

// What opening a file needs of the window it opens into.
struct OpeningWindow {
  // The number of agents the window runs.
  std::function<int()> agentCount;
  // Sets every control as a user would, runs them once with seed and gives
  // the series of that run, now on screen.
  std::function<model::SeriesPointers(const ControlSettings& settings, std::int32_t seed)> remake;
};

// "Open Series CSV" and a file dropped on the window: a run saved as a series
// CSV, or the run on screen and its pins saved as a pinned-runs CSV, comes
// back with its seed. The file is read and checked whole first: one that
// cannot be read, or holds a run the controls cannot make, changes nothing
// and one message names the file and the first fault. Curves of the file that
// this version does not make again for their command stay as pins marked as
// saved, and one message says where they part.
class SavedFileOpener {
 public:
  SavedFileOpener(OpeningWindow window, GraphPins& pins);

  // False when the file was refused.
  bool Open(const std::string& path);

 private:
  bool OpenSeries(const std::string& path, std::string_view text);
  bool OpenPinnedRuns(const std::string& path, std::string_view text);

  OpeningWindow window_;
  GraphPins& pins_;
};

}  // namespace ui
