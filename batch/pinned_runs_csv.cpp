/*
 * Writes the run on screen and the pinned runs as one CSV, and reads such a file back with checks
 * on every cell. PinnedRunsCsv writes the header and then each run's rows through AppendRunCsv,
 * the live run as run 0 and each pin under its own number. ReadPinnedRunsCsv first checks the
 * whole text (size, bytes, header, row count) and then hands the lines to a Reader. The Reader
 * takes each row's step from its position: step 0 opens a run and is parsed in full, and later
 * rows must repeat that opening and add their series values. The first fault stops reading and
 * names its line and field.
 */
#include "batch/pinned_runs_csv.h"

#include <cmath>
#include <set>

#include "batch/batch_output.h"
#include "batch/run_values.h"
#include "batch/setting_check.h"
#include "run_description/number_text.h"
#include "run_description/parameter_table.h"
#include "run_description/text_lines.h"

namespace batch {
namespace {

// Cells of a row: run, replicate, seed, the parameters, step, the series.
constexpr std::size_t kRunCell = 0;
constexpr std::size_t kReplicateCell = 1;
constexpr std::size_t kSeedCell = 2;
constexpr std::size_t kFirstParameterCell = 3;
constexpr int kLiveRun = 0;
constexpr std::string_view kHeaderStart = "run,replicate,seed,";

// The step cell follows the three fixed cells and one cell per parameter; with 10 parameters it is
// cell 13, and the series start at cell 14.
std::size_t StepCell() {
  return kFirstParameterCell + run::ParameterTable().size();
}

std::size_t CellCount() {
  return StepCell() + 1 + static_cast<std::size_t>(model::kSeriesCount);
}

std::string Header() {
  std::string header;
  AppendRunCsvHeader(header);
  header.pop_back();  // its line end
  return header;
}

std::string Field(int line, std::string_view name) {
  return "line " + std::to_string(line) + ", field " + std::string(name) + ": ";
}

// One run's rows being read: what its first row said, which the others repeat.
struct RunInProgress {
  int number = 0;
  std::vector<std::string_view> opening;  // the cells before the step
  run::SavedRun run;
};

class Reader {
 public:
  Reader(std::span<const std::string_view> lines, int maxPins) : lines_(lines), maxPins_(maxPins) {}

  PinnedRunsReading Read();

 private:
  std::string ReadRow(std::size_t index);
  std::string StartRun(int line, const std::vector<std::string_view>& cells);
  std::string ReadOpening(int line, const std::vector<std::string_view>& cells);
  std::string RepeatsOpening(int line, const std::vector<std::string_view>& cells) const;
  std::string ReadSeries(int line, int step, const std::vector<std::string_view>& cells);
  void FinishRun();

  std::span<const std::string_view> lines_;
  int maxPins_;
  std::set<int> numbersSeen_;
  std::optional<RunInProgress> current_;
  PinnedRunsRecords records_;
  std::vector<int> firstLines_;
  bool liveRead_ = false;
};

PinnedRunsReading Reader::Read() {
  // Index 0 is the header, which ReadPinnedRunsCsv has already checked.
  for (std::size_t index = 1; index < lines_.size(); ++index) {
    if (std::string error = ReadRow(index); !error.empty()) return {std::nullopt, error, {}};
  }
  // A file whose last run is incomplete has already failed in ReadRow, so a run held here is
  // whole.
  if (!current_) {
    return {std::nullopt, "the file ends after its header, before the rows of run 0", {}};
  }
  FinishRun();
  return {std::move(records_), {}, std::move(firstLines_)};
}

std::string Reader::ReadRow(std::size_t index) {
  const int line = static_cast<int>(index) + 1;
  const std::vector<std::string_view> cells = run::SplitWords(lines_[index], ',');
  if (cells.size() != CellCount()) {
    return "line " + std::to_string(line) + " has " + std::to_string(cells.size()) +
           " fields where the header has " + std::to_string(CellCount());
  }
  const std::size_t rowsBefore = index - 1;
  // The step comes from the row's place and not from its cell: with K = kStepCount, rows 0 to K-1
  // are run 0 and row K is step 0 of the next run. The step cell is only checked against it below.
  const int step = static_cast<int>(rowsBefore % model::kStepCount);
  if (step == 0) {
    // Reaching step 0 again means the previous run has all its rows.
    if (current_) FinishRun();
    if (std::string error = StartRun(line, cells); !error.empty()) return error;
  } else if (std::string error = RepeatsOpening(line, cells); !error.empty()) {
    return error;
  }
  const std::string_view stepText = cells[StepCell()];
  if (stepText != std::to_string(step)) {
    return Field(line, "step") + run::Quoted(stepText) + " where step " + std::to_string(step) +
           " of run " + std::to_string(current_->number) + " belongs";
  }
  if (std::string error = ReadSeries(line, step, cells); !error.empty()) return error;
  // Each line must be the end of a run: a file that stops at step 3 fails here and does not fail
  // later at Read.
  const bool lastLine = index + 1 == lines_.size();
  if (lastLine && step + 1 < model::kStepCount) {
    return "the file ends after line " + std::to_string(line) + ", before the row of step " +
           std::to_string(step + 1) + " of run " + std::to_string(current_->number);
  }
  return {};
}

// The first row of a run: run 0 first, then each pin's number once.
std::string Reader::StartRun(int line, const std::vector<std::string_view>& cells) {
  const std::string_view runText = cells[kRunCell];
  const run::ParsedInteger number = run::ParseInteger(runText);
  // The first run must be number 0. Every later run is a pin, which must lie in 1..maxPins and not
  // repeat; set::insert reports a repeat.
  if (!liveRead_) {
    if (!number.value || *number.value != kLiveRun) {
      return Field(line, "run") + run::Quoted(runText) + " where run 0, the run on screen, belongs";
    }
  } else if (!number.value || *number.value < 1 || *number.value > maxPins_) {
    return Field(line, "run") + run::Quoted(runText) + " is no pin number (1 to " +
           std::to_string(maxPins_) + ")";
  } else if (!numbersSeen_.insert(*number.value).second) {
    return Field(line, "run") + "pin " + run::Quoted(runText) + " comes a second time";
  }
  current_ = RunInProgress{*number.value, {}, {}};
  // The series is sized and zeroed now, and ReadSeries fills in one step per row.
  current_->run.series.assign(kValuesPerRun, 0.0f);
  firstLines_.push_back(line);
  return ReadOpening(line, cells);
}

std::string Reader::ReadOpening(int line, const std::vector<std::string_view>& cells) {
  // This is an exact text comparison, so "00" or " 0" is refused.
  if (cells[kReplicateCell] != "0") {
    return Field(line, "replicate") + run::Quoted(cells[kReplicateCell]) +
           " where 0 belongs: each run is saved once";
  }
  const run::ParsedInteger seed = run::ParseInteger(cells[kSeedCell]);
  if (!seed.value) return Field(line, "seed") + seed.error;
  current_->run.seed = *seed.value;
  // The arguments start from the defaults, and each parameter cell then overrides its own value
  // once CheckSettingText accepts it.
  current_->run.arguments = run::DefaultRunArguments();
  const std::span<const run::ParameterRow> parameters = run::ParameterTable();
  for (std::size_t p = 0; p < parameters.size(); ++p) {
    const std::string_view cell = cells[kFirstParameterCell + p];
    double value = 0.0;
    const std::string error = CheckSettingText(parameters[p], std::string(cell), value);
    if (!error.empty()) return Field(line, parameters[p].name) + error;
    run::SetParameterValue(parameters[p], value, current_->run.arguments);
  }
  // The opening keeps views into the caller's text for RepeatsOpening, so they are valid only
  // while ReadPinnedRunsCsv runs.
  current_->opening.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(StepCell()));
  return {};
}

// Every row of a run repeats its number, seed and setting.
std::string Reader::RepeatsOpening(int line, const std::vector<std::string_view>& cells) const {
  const std::span<const run::ParameterRow> parameters = run::ParameterTable();
  for (std::size_t c = 0; c < current_->opening.size(); ++c) {
    // Cells are compared as text, so "0.5" against "0.50" counts as a difference even though the
    // numbers are equal.
    if (cells[c] == current_->opening[c]) continue;
    std::string name = c == kRunCell         ? "run"
                       : c == kReplicateCell ? "replicate"
                       : c == kSeedCell      ? "seed"
                                        : std::string(parameters[c - kFirstParameterCell].name);
    return Field(line, name) + run::Quoted(cells[c]) + " where the rows of run " +
           std::to_string(current_->number) + " have " + run::Quoted(current_->opening[c]) +
           " (a run has 101 rows, steps 0 to 100)";
  }
  return {};
}

std::string Reader::ReadSeries(int line, int step, const std::vector<std::string_view>& cells) {
  for (int s = 0; s < model::kSeriesCount; ++s) {
    const std::string_view cell = cells[StepCell() + 1 + static_cast<std::size_t>(s)];
    const std::string field = Field(line, model::kSeriesNames[s]);
    // The checks run in this order: it must parse, it must be finite, and it must lie in the
    // series' range. Each value is stored as a float at its series and step.
    const std::optional<double> value = run::ReadNumber(cell);
    if (!value) return field + run::Quoted(cell) + " is not a number";
    if (!std::isfinite(*value)) return field + run::Quoted(cell) + " is not a finite number";
    if (!run::InSeriesRange(s, *value)) return field + run::Quoted(cell) + " lies outside 0 to 1";
    current_->run.series[ValueIndex(s, step)] = static_cast<float>(*value);
  }
  return {};
}

void Reader::FinishRun() {
  // The first run finished is run 0, and each run after it is appended as a pin in file order.
  if (!liveRead_) {
    records_.live = std::move(current_->run);
    liveRead_ = true;
  } else {
    records_.pins.push_back({current_->number, std::move(current_->run)});
  }
  current_.reset();
}

}  // namespace

std::string PinnedRunsCsv(const PinnedRunsRecords& records) {
  std::string csv;
  AppendRunCsvHeader(csv);
  // Run 0 is written with 0 in the first place of the row's identity, and each pin below with its
  // own number.
  AppendRunCsv(csv, {0, 0, 0, records.live.seed}, records.live.arguments, records.live.series);
  for (const PinnedRunRecord& pin : records.pins) {
    const auto number = static_cast<std::uint64_t>(pin.number);
    AppendRunCsv(csv, {number, 0, 0, pin.run.seed}, pin.run.arguments, pin.run.series);
  }
  return csv;
}

bool LooksLikePinnedRunsCsv(std::string_view text) {
  // This checks only the opening cells of the header. ReadPinnedRunsCsv checks the full header.
  return text.starts_with(kHeaderStart);
}

PinnedRunsReading ReadPinnedRunsCsv(std::string_view text, int maxPins) {
  if (text.empty()) return {std::nullopt, "the file is empty", {}};
  if (text.size() > kMaxPinnedRunsBytes) {
    return {std::nullopt,
            "the file is larger than a pinned-runs CSV can be (" +
                std::to_string(kMaxPinnedRunsBytes) + " bytes)",
            {}};
  }
  // The reported byte is 1-based.
  if (const std::optional<std::size_t> at = run::FirstForeignByte(text)) {
    return {std::nullopt,
            "the file is not text: byte " + std::to_string(*at + 1) + " is no printable character",
            {}};
  }
  const std::vector<std::string_view> lines = run::SplitLines(text);
  if (lines[0] != Header()) {
    return {std::nullopt,
            "line 1 is not the header of a pinned-runs CSV (\"" + std::string(kHeaderStart) +
                "paramJ,\u2026\")",
            {}};
  }
  // The file may hold run 0 plus maxPins pins of kStepCount rows each. With maxPins 6 that is 7
  // runs. The error names line rowsAllowed + 2, which is the first row past the limit once the
  // header line is counted.
  const std::size_t runsAllowed = 1 + static_cast<std::size_t>(maxPins);
  const std::size_t rowsAllowed = runsAllowed * model::kStepCount;
  if (lines.size() - 1 > rowsAllowed) {
    return {std::nullopt,
            "line " + std::to_string(rowsAllowed + 2) + " follows the last row of run 0 and " +
                std::to_string(maxPins) + " pins, as many as the window keeps",
            {}};
  }
  return Reader(lines, maxPins).Read();
}

}  // namespace batch
