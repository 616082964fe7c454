#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "batch/response_sweep.h"

namespace pymodule {

// A swept parameter and its values, each read and checked as the runner's
// --sweep reads it; refusals raise ValueError with the runner's message.
batch::ResponseAxis ReadAxis(const std::string& name, const pybind11::iterable& values);

// The index of the series called name, or ValueError.
int SeriesIndex(const std::string& name);

// "final" (the value at the last step) or "late_mean" (the mean over the late
// steps), or ValueError.
batch::ResponseMeasure ReadResponseMeasure(const std::string& text);

}  // namespace pymodule
