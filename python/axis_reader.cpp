/*
 * Turns Python arguments into a sweep axis, a series index and a response measure, raising
 * ValueError with the runner's message for anything refused.
 */
#include "python/axis_reader.h"

#include "batch/setting_check.h"
#include "model/result_series.h"
#include "python/settings_reader.h"
#include "python/value_text.h"
#include "run_description/parameter_table.h"

namespace py = pybind11;

namespace pymodule {

batch::ResponseAxis ReadAxis(const std::string& name, const py::iterable& values) {
  batch::ResponseAxis axis;
  axis.label = name;
  axis.parameter = ParameterIndex(name);
  // The axis keeps its parameter's table row, so each value is checked against that parameter's
  // own rules.
  const run::ParameterRow& entry = run::ParameterTable()[axis.parameter];
  for (py::handle value : values) {
    double checked = 0.0;
    // Values are checked as text, the same form the command line gives. An empty reason means the
    // value was accepted, and checked then holds it as a number.
    const std::string text = ValueText(value);
    if (std::string reason = batch::CheckSettingText(entry, text, checked); !reason.empty())
      throw py::value_error("--" + name + ": " + reason);
    axis.values.push_back(checked);
  }
  // The emptiness check comes after the loop, so an empty iterable such as [] raises "name: give
  // at least one value".
  if (axis.values.empty()) throw py::value_error(name + ": give at least one value");
  return axis;
}

int SeriesIndex(const std::string& name) {
  for (int s = 0; s < model::kSeriesCount; ++s) {
    // A linear search of the names; the index of the first exact match is returned.
    if (name == model::kSeriesNames[s]) return s;
  }
  throw py::value_error("no series \"" + name + "\"");
}

batch::ResponseMeasure ReadResponseMeasure(const std::string& text) {
  if (text == "final") return batch::ResponseMeasure::kFinalValue;
  if (text == "late_mean") return batch::ResponseMeasure::kLateMean;
  throw py::value_error("measure " + text + ": expected \"final\" or \"late_mean\"");
}

}  // namespace pymodule
