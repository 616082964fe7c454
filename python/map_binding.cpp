/*
 * Exposes the two-parameter map. It reads both axes, the series, measure, threshold, replicates
 * and seed into a MapRequest, then runs ComputeMap on its own thread with the GIL released. It
 * returns the finest level's cells as numpy columns, together with the command that makes its
 * runs, the seed and the replicate count.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "batch/parameter_map.h"
#include "python/axis_reader.h"
#include "python/bindings.h"
#include "python/design_call.h"
#include "python/settings_reader.h"

namespace py = pybind11;

namespace pymodule {
namespace {

double ReadThreshold(py::handle value) {
  try {
    // Anything pybind11 casts to double is accepted, so an int such as 2 becomes 2.0. A failed
    // cast is reported as "threshold: expected a number".
    return value.cast<double>();
  } catch (const py::cast_error&) {
    throw py::value_error("threshold: expected a number");
  }
}

// The finest level's cells, x slowest, as the columns of the map window's
// CSV: both parameters' values, median, q05, q95, width, shareAbove.
py::dict CellColumns(const batch::MapRequest& request, const batch::MapLevel& level) {
  // The loops write one row per (i, j) pair, so cells must number xPositions times yPositions.
  // With 3 x positions and 4 y positions there are 12 rows, and row c is i * 4 + j.
  const std::size_t n = level.cells.size();
  py::array_t<double> x(n), y(n), median(n), q05(n), q95(n), width(n), share(n);
  std::size_t c = 0;
  for (std::size_t i = 0; i < level.xPositions.size(); ++i) {
    for (std::size_t j = 0; j < level.yPositions.size(); ++j, ++c) {
      const batch::MapCell& cell = level.At(i, j);
      // Positions index into the request's axis values, so a level may cover only some of those
      // values.
      x.mutable_at(c) = request.x.values[level.xPositions[i]];
      y.mutable_at(c) = request.y.values[level.yPositions[j]];
      median.mutable_at(c) = cell.median;
      q05.mutable_at(c) = cell.q05;
      q95.mutable_at(c) = cell.q95;
      // The width is the spread between the quantiles; for example, q05 0.2 and q95 0.8 give 0.6.
      width.mutable_at(c) = cell.q95 - cell.q05;
      share.mutable_at(c) = cell.shareAbove;
    }
  }
  py::dict columns;
  columns["x"] = x;
  columns["y"] = y;
  columns["median"] = median;
  columns["q05"] = q05;
  columns["q95"] = q95;
  columns["width"] = width;
  columns["shareAbove"] = share;
  return columns;
}

py::dict ParameterMap(const std::string& xName, const py::iterable& xValues,
                      const std::string& yName, const py::iterable& yValues, const py::dict& base,
                      const std::string& series, const std::string& measure, py::handle threshold,
                      py::handle replicates, py::handle seed, bool samePopulations,
                      py::handle jobs) {
  batch::MapRequest request;
  request.arguments = ReadParameters(base);
  request.x = ReadAxis(xName, xValues);
  request.y = ReadAxis(yName, yValues);
  // Mapping one parameter against itself is refused before any run starts.
  if (request.x.parameter == request.y.parameter)
    throw py::value_error("the map needs two different parameters, got " + xName + " twice");
  request.series = SeriesIndex(series);
  request.measure = ReadResponseMeasure(measure);
  request.threshold = ReadThreshold(threshold);
  request.replicates = ReadReplicates(replicates);
  request.seed = ReadSeed(seed);
  request.samePopulations = samePopulations;
  const unsigned threads = ReadJobs(jobs);
  std::optional<batch::MapLevel> finest;
  RunStoppableReleased(
      [&](const std::atomic<bool>& stop) {
        // The per-level callback ignores the levels it is handed, and only the finest level is
        // kept. An empty result makes the work return false, which raises the ValueError text
        // given below.
        finest = batch::ComputeMap(request, threads, stop, [](const batch::MapLevel&) {});
        return finest.has_value();
      },
      "the map failed: a run failed its checks");
  py::dict result;
  // finest is read only after RunStoppableReleased returned normally, which means ComputeMap
  // produced a level.
  result["cells"] = CellColumns(request, *finest);
  result["command"] = batch::MapSweepCommand(request, *finest);
  result["seed"] = request.seed;
  result["replicates"] = request.replicates;
  return result;
}

}  // namespace

void BindMap(py::module_& module) {
  module.def("parameter_map", &ParameterMap, py::arg("x"), py::arg("x_values"), py::arg("y"),
             py::arg("y_values"), py::arg("base"), py::arg("series"), py::arg("measure"),
             py::arg("threshold"), py::arg("replicates"), py::arg("seed"),
             py::arg("same_populations"), py::arg("jobs"),
             "The two-parameter map's finest level: each cell's statistics of the measure over "
             "its replicates, and the corvellan-run command that makes its runs.");
}

}  // namespace pymodule
