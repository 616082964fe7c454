/*
 * Fills three numpy blocks, one row per setting and step, from the records the engine hands out.
 * The constructor allocates the zeroed blocks and keeps raw pointers into them. Each Digest then
 * writes one record's labels, base seed, parameters and summary statistics. A block has shape
 * (columns, rows) in C order, so row r of column c sits at c * rows_ + r. A record touches only
 * the rows from point * kSummarySteps onward, so records with different indices write separate
 * cells.
 */
#include "python/summary_blocks.h"

#include <algorithm>

#include "batch/summary_statistics.h"
#include "model/result_series.h"
#include "python/zeroed_block.h"

namespace py = pybind11;

namespace pymodule {
namespace {

constexpr std::size_t kSummarySteps = static_cast<std::size_t>(model::kStepCount);
constexpr std::size_t kStatisticColumns =
    static_cast<std::size_t>(model::kSeriesCount) * batch::kSummaryColumns.size();
constexpr std::size_t kSummaryLabelRows = 3;
constexpr std::size_t kPointRow = 0;
constexpr std::size_t kReplicatesRow = 1;
constexpr std::size_t kSummaryStepRow = 2;
constexpr std::size_t kBaseSeedRow = 0;

}  // namespace

py::dict SummaryBlocks::Arrays() const {
  py::dict arrays;
  arrays["labels"] = labels;
  arrays["whole"] = whole;
  arrays["real"] = real;
  return arrays;
}

SummaryBlockWriter::SummaryBlockWriter(const batch::SettingsDesign& design,
                                       const std::vector<model::RunArguments>& settings)
    : design_(design), rows_(design.RecordCount() * kSummarySteps), parameters_(settings) {
  blocks_.labels = ZeroedBlock<std::int64_t>(kSummaryLabelRows, rows_);
  blocks_.whole = ZeroedBlock<std::int32_t>(1 + parameters_.WholeCount(), rows_);
  blocks_.real = ZeroedBlock<double>(parameters_.RealCount() + kStatisticColumns, rows_);
  // These pointers stay valid while blocks_ holds the arrays, and Digest writes through them
  // without touching any Python object.
  labels_ = blocks_.labels.mutable_data();
  whole_ = blocks_.whole.mutable_data();
  real_ = blocks_.real.mutable_data();
}

void SummaryBlockWriter::Digest(const batch::Record& record, std::size_t /*slot*/) {
  const std::uint64_t point = record.index;
  // With, say, 3 steps, point 2 owns rows 6 to 8 of every column.
  const std::size_t first = point * kSummarySteps;
  std::fill_n(labels_ + kPointRow * rows_ + first, kSummarySteps, static_cast<std::int64_t>(point));
  std::fill_n(labels_ + kReplicatesRow * rows_ + first, kSummarySteps,
              static_cast<std::int64_t>(design_.Replicates()));
  std::int64_t* steps = labels_ + kSummaryStepRow * rows_ + first;
  for (std::size_t k = 0; k < kSummarySteps; ++k) steps[k] = static_cast<std::int64_t>(k);
  std::fill_n(whole_ + kBaseSeedRow * rows_ + first, kSummarySteps, design_.BaseSeed());
  parameters_.Fill(design_.SettingOf(point), whole_ + (kBaseSeedRow + 1) * rows_, real_, rows_,
                   first, kSummarySteps);
  // SummariseRuns gives the cells series by series, each step by step.
  const std::vector<batch::SummaryStatistics> cells =
      batch::SummariseRuns(record.values, record.RunCount());
  double* statistics = real_ + parameters_.RealCount() * rows_ + first;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    // Cell index is series * kSummarySteps + step. Statistic c of that series goes to column
    // series * kSummaryColumns.size() + c, after the real parameters, at that step's row.
    const std::size_t series = cell / kSummarySteps;
    const std::size_t step = cell % kSummarySteps;
    for (std::size_t c = 0; c < batch::kSummaryColumns.size(); ++c) {
      const std::size_t column = series * batch::kSummaryColumns.size() + c;
      statistics[column * rows_ + step] = cells[cell].*batch::kSummaryColumns[c].member;
    }
  }
}

bool SummaryBlockWriter::Consume(const batch::Record& /*record*/, std::size_t /*slot*/) {
  return true;
}

}  // namespace pymodule
