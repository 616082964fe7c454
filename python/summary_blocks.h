#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "batch/record_consumer.h"
#include "batch/settings_design.h"
#include "python/parameter_columns.h"

namespace pymodule {

// The rows of the runner's --summary (one per setting and step) as the
// blocks pandas keeps a table in (see runs_blocks.h), filled by the workers:
//   labels  int64:   point, replicates, step
//   whole   int32:   baseSeed, then the whole-number parameters in the table's order
//   real    float64: the real parameters in the table's order, then each
//                    series' statistics (batch::kSummaryColumns), series by series
struct SummaryBlocks {
  pybind11::array_t<std::int64_t> labels;
  pybind11::array_t<std::int32_t> whole;
  pybind11::array_t<double> real;

  pybind11::dict Arrays() const;
};

// Fills the blocks of a summary-layout design; made with the GIL held, used
// by the engine's workers without it.
class SummaryBlockWriter : public batch::RecordConsumer {
 public:
  SummaryBlockWriter(const batch::SettingsDesign& design,
                     const std::vector<model::RunArguments>& settings);

  const SummaryBlocks& Blocks() const { return blocks_; }

  void Digest(const batch::Record& record, std::size_t slot) override;
  bool Consume(const batch::Record& record, std::size_t slot) override;

 private:
  const batch::SettingsDesign& design_;
  std::size_t rows_;
  ParameterColumns parameters_;
  SummaryBlocks blocks_;
  std::int64_t* labels_;
  std::int32_t* whole_;
  double* real_;
};

}  // namespace pymodule
