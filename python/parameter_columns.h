#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/run_arguments.h"

namespace pymodule {

// The 29 parameter columns of a table whose rows each belong to one of the
// settings: the whole-number parameters (int32) and the real ones (float64),
// each in the table's order, written into blocks of pandas' layout (a block
// row per column, `rows` values each).
class ParameterColumns {
 public:
  explicit ParameterColumns(const std::vector<model::RunArguments>& settings);

  std::size_t WholeCount() const { return whole_.size(); }
  std::size_t RealCount() const { return real_.size(); }

  // Sets rows first to first + count - 1 of every parameter column to the
  // setting's values; whole and real point at the first parameter column of
  // their blocks, which start zeroed (ZeroedBlock): zeros are not written.
  void Fill(std::size_t setting, std::int32_t* whole, double* real, std::size_t rows,
            std::size_t first, std::size_t count) const;

 private:
  std::vector<std::size_t> whole_;
  std::vector<std::size_t> real_;
  std::vector<double> values_;  // setting by setting, the parameters in the table's order
};

}  // namespace pymodule
