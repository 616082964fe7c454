/*
 * Writes each finished run's rows straight into zeroed, pandas-layout blocks. The constructor
 * sizes every block at the design's record count times the step count and keeps raw pointers into
 * them. Digest fills one run's rows in every block. Each run's rows start at its index times the
 * step count, so different runs write different rows. Consume only accepts.
 */
#include "python/runs_blocks.h"

#include <algorithm>

#include "batch/run_values.h"
#include "model/result_series.h"
#include "python/zeroed_block.h"

namespace py = pybind11;

namespace pymodule {
namespace {

constexpr std::size_t kSteps = static_cast<std::size_t>(model::kStepCount);
constexpr std::size_t kSeries = static_cast<std::size_t>(model::kSeriesCount);
// The label rows: run, replicate, step; and the seed's place among the whole numbers.
constexpr std::size_t kLabelRows = 3;
// These are rows of the labels block. The seed takes row 0 of the whole block, and the
// whole-number parameters follow it.
constexpr std::size_t kRunRow = 0;
constexpr std::size_t kReplicateRow = 1;
constexpr std::size_t kStepRow = 2;
constexpr std::size_t kSeedRow = 0;

}  // namespace

py::dict RunsBlocks::Arrays() const {
  py::dict arrays;
  arrays["labels"] = labels;
  arrays["whole"] = whole;
  arrays["real"] = real;
  arrays["series"] = series;
  return arrays;
}

RunsBlockWriter::RunsBlockWriter(const batch::SettingsDesign& design,
                                 const std::vector<model::RunArguments>& settings)
    : design_(design), rows_(design.RecordCount() * kSteps), parameters_(settings) {
  blocks_.labels = ZeroedBlock<std::int64_t>(kLabelRows, rows_);
  // The whole block has one extra row, for the seed.
  blocks_.whole = ZeroedBlock<std::int32_t>(1 + parameters_.WholeCount(), rows_);
  blocks_.real = ZeroedBlock<double>(parameters_.RealCount(), rows_);
  blocks_.series = ZeroedBlock<float>(kSeries, rows_);
  // The data pointers are taken here, while the GIL is held, so Digest writes through them without
  // touching Python objects.
  labels_ = blocks_.labels.mutable_data();
  whole_ = blocks_.whole.mutable_data();
  real_ = blocks_.real.mutable_data();
  series_ = blocks_.series.mutable_data();
}

void RunsBlockWriter::Digest(const batch::Record& record, std::size_t /*slot*/) {
  const std::uint64_t run = record.index;
  // For example, with 100 steps, run 3 fills rows 300 to 399.
  const std::size_t first = run * kSteps;
  const auto fill = [&](auto* block, std::size_t row, auto value) {
    // Table column row starts at block + row * rows_, and this run's slice starts first rows into
    // it.
    FillColumn(block + row * rows_ + first, kSteps, value);
  };
  fill(labels_, kRunRow, static_cast<std::int64_t>(run));
  fill(labels_, kReplicateRow, static_cast<std::int64_t>(design_.ReplicateOf(run, 0)));
  std::int64_t* steps = labels_ + kStepRow * rows_ + first;
  // Steps are labelled 0 to kSteps - 1 within each run.
  for (std::size_t k = 0; k < kSteps; ++k) steps[k] = static_cast<std::int64_t>(k);
  fill(whole_, kSeedRow, design_.Seed(run, 0));
  // The parameter columns start one row below the seed.
  parameters_.Fill(design_.SettingOf(run), whole_ + (kSeedRow + 1) * rows_, real_, rows_, first,
                   kSteps);
  for (std::size_t s = 0; s < kSeries; ++s) {
    // Each series' kSteps values lie next to each other in the record, starting at ValueIndex(s,
    // 0).
    const float* from = record.values.data() + batch::ValueIndex(static_cast<int>(s), 0);
    std::copy_n(from, kSteps, series_ + s * rows_ + first);
  }
}

bool RunsBlockWriter::Consume(const batch::Record& /*record*/, std::size_t /*slot*/) {
  // Does nothing and returns true; all writing happens in Digest.
  return true;
}

}  // namespace pymodule
