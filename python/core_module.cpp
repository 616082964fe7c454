/*
 * Defines the _core extension module. It sets the docstring, publishes the series names, summary
 * statistic names and step count as module attributes, and then has each binding part add its
 * functions.
 */
#include <pybind11/pybind11.h>

#include <string>

#include "batch/summary_statistics.h"
#include "model/result_series.h"
#include "python/bindings.h"

PYBIND11_MODULE(_core, module) {
  module.doc() =
      "The compiled core of the corvellan package: the model, its parameter table and the "
      "record engine. Use the functions of corvellan itself; these take checked, plain "
      "arguments.";
  // The tuple follows index order, so series_names[s] names series s, the same index SeriesIndex
  // returns.
  pybind11::tuple series(static_cast<std::size_t>(model::kSeriesCount));
  for (int s = 0; s < model::kSeriesCount; ++s)
    series[static_cast<std::size_t>(s)] = model::kSeriesNames[s];
  module.attr("series_names") = series;
  pybind11::tuple statistics(batch::kSummaryColumns.size());
  // The statistic names are copied in kSummaryColumns order.
  for (std::size_t c = 0; c < batch::kSummaryColumns.size(); ++c)
    statistics[c] = std::string(batch::kSummaryColumns[c].name);
  module.attr("statistic_names") = statistics;
  module.attr("step_count") = model::kStepCount;
  // The attributes are set before the functions are bound, so they exist by the time any binding
  // is added.
  pymodule::BindRun(module);
  pymodule::BindSweeps(module);
  pymodule::BindSensitivity(module);
  pymodule::BindMap(module);
  pymodule::BindCalibrate(module);
}
