#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run_description/saved_run.h"

namespace batch {

// The window's "Save Pinned Runs as CSV": the run on screen as run 0 and each
// pin as the run of its number, in the long rows `corvellan-run` writes for a
// batch (batch_output.h), so every run's rows equal those of its command.
// Series in a SavedRun are laid out as in run_values.h.

struct PinnedRunRecord {
  int number = 0;
  run::SavedRun run;
};

struct PinnedRunsRecords {
  run::SavedRun live;
  std::vector<PinnedRunRecord> pins;  // in the order they were pinned
};

std::string PinnedRunsCsv(const PinnedRunsRecords& records);

struct PinnedRunsReading {
  std::optional<PinnedRunsRecords> records;
  std::string error;  // the first fault, naming its line and field, when records is empty
  // The line each run starts on, run 0 first, when records were read.
  std::vector<int> firstLines;
};

// Seven runs of 101 rows, each a few hundred bytes: a file over this is not one.
inline constexpr std::size_t kMaxPinnedRunsBytes = 4 << 20;

// Whether text starts as a pinned-runs CSV does, with its header's first cells.
bool LooksLikePinnedRunsCsv(std::string_view text);

// Reads what PinnedRunsCsv writes: the header, then run 0's 101 rows, then
// those of each pin, every run whole and in step order, with one seed and one
// setting in all its rows; pin numbers from 1 to maxPins, each once; every
// parameter as the runner would take it, every series value finite and in its
// series' range. The last line may lack its end.
PinnedRunsReading ReadPinnedRunsCsv(std::string_view text, int maxPins);

}  // namespace batch
