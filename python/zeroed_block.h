#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pymodule {

// The blocks of a table start as zeros (numpy.zeros, which is calloc). A
// block this large is memory the kernel has not handed the process yet, and a
// page of it that is never written is never faulted in or cleared: so columns
// whose value is zero (the correlations, the kinds and Sanctions at the
// defaults, a third of a batch table) are left unwritten, and cost nothing.
template <typename T>
pybind11::array_t<T> ZeroedBlock(std::size_t columns, std::size_t rows) {
  return pybind11::module_::import("numpy")
      .attr("zeros")(pybind11::make_tuple(columns, rows), pybind11::dtype::of<T>())
      .template cast<pybind11::array_t<T>>();
}

// Sets count values from to on to value, unless value is zero in every bit
// (-0.0 is written), which a zeroed block holds already.
template <typename T>
void FillColumn(T* to, std::size_t count, T value) {
  const T zero{};
  if (std::memcmp(&value, &zero, sizeof(T)) == 0) return;
  std::fill_n(to, count, value);
}

}  // namespace pymodule
