#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "batch/record_consumer.h"
#include "batch/settings_design.h"
#include "python/parameter_columns.h"

namespace pymodule {

// The runner's batch rows (one per run and step) as the blocks pandas keeps
// a table in: one two-dimensional array per type, a row of the array per
// column of the table. The workers fill them side by side as the runs
// finish, so the table costs no pass of its own afterwards and pandas takes
// the arrays as they are.
//   labels  int64:   run, replicate, step
//   whole   int32:   seed, then the whole-number parameters in the table's order
//   real    float64: the real parameters in the table's order
//   series  float32: the five series
struct RunsBlocks {
  pybind11::array_t<std::int64_t> labels;
  pybind11::array_t<std::int32_t> whole;
  pybind11::array_t<double> real;
  pybind11::array_t<float> series;

  // The arrays as a dict by the names above.
  pybind11::dict Arrays() const;
};

// Fills the blocks of a runs-layout design; made with the GIL held, used by
// the engine's workers without it.
class RunsBlockWriter : public batch::RecordConsumer {
 public:
  RunsBlockWriter(const batch::SettingsDesign& design,
                  const std::vector<model::RunArguments>& settings);

  const RunsBlocks& Blocks() const { return blocks_; }

  void Digest(const batch::Record& record, std::size_t slot) override;
  bool Consume(const batch::Record& record, std::size_t slot) override;

 private:
  const batch::SettingsDesign& design_;
  std::size_t rows_;
  ParameterColumns parameters_;
  RunsBlocks blocks_;
  std::int64_t* labels_;
  std::int32_t* whole_;
  double* real_;
  float* series_;
};

}  // namespace pymodule
