/*
 * Opens a saved run file into the window. Open reads the file with a size cap, then passes text
 * that looks like a pinned-runs CSV to OpenPinnedRuns and any other text to OpenSeries. Both map
 * the saved arguments onto the controls and refuse with one exclamation message before touching
 * the window; only after that do they replace pins or call window_.remake. Once the run is on
 * screen, its series are compared value by value with the file's. Approximated values, saved pins
 * and the first divergence are then gathered into a single information message. pins_ is a
 * reference, so the GraphPins must outlive the opener.
 */
#include "ui/saved_file_opener.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "batch/pinned_runs_csv.h"
#include "batch/run_values.h"
#include "batch/seeded_run.h"
#include "platform/message_box.h"
#include "run_description/saved_run.h"
#include "ui/regular_file_text.h"

namespace ui {
namespace {

// At most one byte beyond the largest file of either kind, which its reader refuses.
constexpr std::size_t kMostBytesRead =
    std::max(run::kMaxSavedRunBytes, batch::kMaxPinnedRunsBytes) + 1;

// Returns false so callers can return its result directly as Open's.
bool Refuse(const std::string& path, const std::string& reason) {
  platform::ShowMessageBox("Could not open \"" + path + "\": " + reason,
                           platform::MessageIcon::kExclamation);
  return false;
}

std::string OpenedText(const std::string& path) {
  return "Opened \"" + path + "\". ";
}

std::string ApproximationNotice(const std::vector<std::string>& approximated) {
  std::string notice =
      "These values lie a rounding error away from a trackbar position and "
      "were taken at it, so the curves can differ from the saved ones:";
  // Each approximated value goes on a line of its own.
  for (const std::string& value : approximated) notice += "\n" + value;
  return notice;
}

struct SeriesDifference {
  int step;
  int series;
};

// The first step, and at it the first series, where the run on screen and
// the file's curves part.
std::optional<SeriesDifference> FirstDifference(const model::SeriesPointers& now,
                                                const std::vector<float>& saved) {
  // Steps are the outer loop, so the earliest step wins: series 3 at step 5 is reported before
  // series 0 at step 6. A null series differs at step 0. Comparison is exact, so a NaN on both
  // sides still counts as a difference.
  for (int k = 0; k < model::kStepCount; ++k) {
    for (int s = 0; s < model::kSeriesCount; ++s) {
      const float file = saved[batch::ValueIndex(s, k)];
      if (now[s] == nullptr || now[s][k] != file) return SeriesDifference{k, s};
    }
  }
  return std::nullopt;
}

std::string DifferenceNotice(const SeriesDifference& difference, std::optional<int> pin) {
  std::string notice =
      "The file's curves differ from what this version computes for its "
      "command, first at step " +
      std::to_string(difference.step) + " of " + model::kSeriesNames[difference.series] + ". ";
  // The wording depends on whether PinSaved returned a pin number.
  notice += pin ? "They stay on the graph as pin " + std::to_string(*pin) + ", saved in the file."
                : "No pin is free to keep them on the graph.";
  return notice;
}

std::string SavedPinsNotice(const std::vector<int>& numbers) {
  std::string list;
  for (const int number : numbers) {
    if (!list.empty()) list += ", ";
    list += std::to_string(number);
  }
  // One number gives "Pin 2 keeps its", several give "Pins 2, 4 keep their".
  return (numbers.size() == 1 ? "Pin " + list + " keeps its" : "Pins " + list + " keep their") +
         " curves from the file, which differ from what this version computes for the "
         "command; the graph marks them as saved.";
}

// Adds a part to the message, on a line of its own after the first.
void AddToNotice(std::string& notice, const std::string& path, const std::string& part) {
  // The first part gets the "Opened" prefix and each later one a newline, so the message reads as
  // "Opened "a.csv". part1\npart2".
  notice += notice.empty() ? OpenedText(path) + part : "\n" + part;
}

// A pin of the file as the window keeps it: saved when this version makes
// other curves for its command. The reason when the run cannot be made.
std::string RestorePin(const batch::PinnedRunRecord& record, batch::SeededRunner& runner,
                       PinnedRun& pin) {
  // A runtime_error from the runner becomes the returned reason and leaves pin untouched; other
  // exceptions pass through.
  std::vector<float> rerun(batch::kValuesPerRun);
  try {
    runner.Run(record.run.arguments, record.run.seed, rerun);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  // This is a bitwise comparison of the whole buffer, so record.run.series must hold at least
  // kValuesPerRun floats. Any bit difference, even -0 against 0, makes the pin come from the file.
  const bool same =
      std::memcmp(rerun.data(), record.run.series.data(), rerun.size() * sizeof(float)) == 0;
  // In both cases the pin keeps the file's series, so the graph shows what was saved.
  pin = {record.number,
         {record.run.seed, record.run.arguments},
         record.run.series,
         same ? PinSource::kRun : PinSource::kFile};
  // An empty string means success; the caller tests for it.
  return {};
}

std::string RunPlace(const std::string& name, int line) {
  return name + " (from line " + std::to_string(line) + "): ";
}

}  // namespace

SavedFileOpener::SavedFileOpener(OpeningWindow window, GraphPins& pins)
    : window_(std::move(window)), pins_(pins) {}

bool SavedFileOpener::Open(const std::string& path) {
  const FileText file = ReadRegularFile(path, kMostBytesRead);
  if (!file.error.empty()) return Refuse(path, file.error);
  // The kind of file is decided by its content, not by its name.
  if (batch::LooksLikePinnedRunsCsv(file.text)) return OpenPinnedRuns(path, file.text);
  return OpenSeries(path, file.text);
}

bool SavedFileOpener::OpenSeries(const std::string& path, std::string_view text) {
  const run::SavedRunReading read = run::ReadSavedRun(text);
  if (!read.run) return Refuse(path, read.error);
  const ControlMapping mapping = MapToControls(read.run->arguments, window_.agentCount());
  // Refusing here, before remake, leaves the window as it was.
  if (!mapping.settings) return Refuse(path, mapping.error);

  // From here on the window has changed, and the file is never refused.
  const model::SeriesPointers now = window_.remake(*mapping.settings, read.run->seed);
  std::string notice;
  if (!mapping.approximated.empty()) {
    AddToNotice(notice, path, ApproximationNotice(mapping.approximated));
  }
  if (const std::optional<SeriesDifference> difference = FirstDifference(now, read.run->series)) {
    AddToNotice(notice, path, DifferenceNotice(*difference, pins_.PinSaved(*read.run)));
  }
  if (!notice.empty()) platform::ShowMessageBox(notice, platform::MessageIcon::kInformation);
  return true;
}

// Every pin is made again before anything changes, so a pin the model
// refuses leaves the window as it was.
bool SavedFileOpener::OpenPinnedRuns(const std::string& path, std::string_view text) {
  // firstLines[0] belongs to the run on screen and firstLines[i + 1] to pin i; these name the
  // place in every refusal.
  const batch::PinnedRunsReading read = batch::ReadPinnedRunsCsv(text, static_cast<int>(kMaxPins));
  if (!read.records) return Refuse(path, read.error);
  const int agentCount = window_.agentCount();
  const ControlMapping mapping = MapToControls(read.records->live.arguments, agentCount);
  if (!mapping.settings) {
    return Refuse(path, RunPlace("run 0, the run on screen,", read.firstLines[0]) + mapping.error);
  }
  // Pins are built in a local vector, so any refusal inside the loop leaves pins_ untouched.
  std::vector<PinnedRun> pins(read.records->pins.size());
  std::vector<int> savedPins;
  // One runner serves every pin.
  batch::SeededRunner runner;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const batch::PinnedRunRecord& record = read.records->pins[i];
    const std::string place =
        RunPlace("pin " + std::to_string(record.number), read.firstLines[i + 1]);
    // Each pin's arguments must map onto the controls as well, even though RestorePin reruns the
    // record's arguments itself.
    const ControlMapping pinMapping = MapToControls(record.run.arguments, agentCount);
    if (!pinMapping.settings) return Refuse(path, place + pinMapping.error);
    if (const std::string error = RestorePin(record, runner, pins[i]); !error.empty()) {
      return Refuse(path, place + error);
    }
    if (pins[i].source == PinSource::kFile) savedPins.push_back(record.number);
  }

  // Replace comes before remake and PinSaved, so the file's pins are in place when the live run's
  // curves are compared.
  pins_.Replace(std::move(pins));
  const model::SeriesPointers now = window_.remake(*mapping.settings, read.records->live.seed);
  std::string notice;
  if (!mapping.approximated.empty()) {
    AddToNotice(notice, path, ApproximationNotice(mapping.approximated));
  }
  // The parts appear in a fixed order: approximations, saved pins, then the first divergence.
  if (!savedPins.empty()) AddToNotice(notice, path, SavedPinsNotice(savedPins));
  if (const std::optional<SeriesDifference> difference =
          FirstDifference(now, read.records->live.series)) {
    AddToNotice(notice, path, DifferenceNotice(*difference, pins_.PinSaved(read.records->live)));
  }
  if (!notice.empty()) platform::ShowMessageBox(notice, platform::MessageIcon::kInformation);
  return true;
}

}  // namespace ui
