/*
 * Exposes sensitivity analysis. The options become the runner's texts and are read into a plan by
 * the runner's own reader. The measured design then runs on the engine with the GIL released. From
 * its records come Sobol indices or Morris effects as result columns, plus the command, the seed
 * and, on request, the design's CSV.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "batch/sensitivity_analysis.h"
#include "batch/sensitivity_output.h"
#include "batch/sensitivity_plan.h"
#include "cli/sensitivity_options.h"
#include "python/bindings.h"
#include "python/design_call.h"
#include "python/settings_reader.h"
#include "python/value_text.h"

namespace py = pybind11;

namespace pymodule {
namespace {

// An option's text as the runner is handed it; None leaves it out.
std::string OptionText(py::handle value) {
  // A None value gives an empty text, as the runner sees an option it was not given.
  return value.is_none() ? std::string() : ValueText(value);
}

// The analysis's options by the runner's names (without the dashes), read by
// the runner's own reading of them.
batch::SensitivityPlan ReadPlan(const std::string& method, const py::dict& options,
                                const py::dict& base, py::handle seed) {
  cli::SensitivityOptions texts;
  texts.method = method;
  const auto text = [&](const char* name) {
    // A missing key also gives an empty text, so leaving an option out and passing None are read
    // alike.
    return options.contains(name) ? OptionText(options[name]) : std::string();
  };
  texts.samples = text("samples");
  texts.resamples = text("resamples");
  texts.trajectories = text("trajectories");
  texts.levels = text("levels");
  texts.series = text("measure-series");
  texts.steps = text("measure-steps");
  texts.replicates = text("point-replicates");
  texts.factors = text("factors");
  if (options.contains("range")) {
    // range takes any iterable, and each element becomes one range text, as for a repeated option.
    for (py::handle range : py::iterable(options["range"]))
      texts.ranges.push_back(ValueText(range));
  }
  batch::SensitivityPlan plan;
  if (std::string refusal =
          cli::ReadSensitivityPlan(texts, ReadParameters(base), ReadSeed(seed), plan);
      !refusal.empty()) {
    throw py::value_error(refusal);
  }
  return plan;
}

// The rows of the runner's results table as columns: factor, lower and upper
// (NaN for the draw's row), then each statistic.
template <typename Row, std::size_t N>
py::dict ResultColumns(const batch::SensitivityPlan& plan, std::span<const Row> rows,
                       const batch::ResultColumn<Row> (&columns)[N]) {
  const std::vector<batch::Factor>& factors = plan.context.factors;
  py::list names;
  py::array_t<double> lower(rows.size()), upper(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows past the factors belong to the draw. For example, with 3 factors and 4 rows, row 3 is
    // named kDrawFactorName and has NaN bounds.
    const bool draw = r >= factors.size();
    names.append(draw ? std::string(batch::kDrawFactorName)
                      : std::string(batch::FactorName(factors[r])));
    lower.mutable_at(r) = draw ? std::numeric_limits<double>::quiet_NaN() : factors[r].lower;
    upper.mutable_at(r) = draw ? std::numeric_limits<double>::quiet_NaN() : factors[r].upper;
  }
  py::dict result;
  result["factor"] = names;
  result["lower"] = lower;
  result["upper"] = upper;
  for (const batch::ResultColumn<Row>& column : columns) {
    py::array_t<double> values(rows.size());
    // A pointer-to-member reads each row's statistic, and the columns come out in the order of the
    // columns array.
    for (std::size_t r = 0; r < rows.size(); ++r) values.mutable_at(r) = rows[r].*column.member;
    result[column.name] = values;
  }
  return result;
}

py::dict Sensitivity(const std::string& method, const py::dict& options, const py::dict& base,
                     py::handle seed, py::handle jobs, bool withDesign) {
  const batch::SensitivityPlan plan = ReadPlan(method, options, base, seed);
  const unsigned threads = ReadJobs(jobs);
  // design lives until Sensitivity returns, and the worker uses it through a reference.
  const std::unique_ptr<batch::SensitivityDesign> design = batch::MakeSensitivityDesign(plan);
  batch::MeasuredDesign measured;
  RunEngineReleased(
      [&](const batch::EngineSettings& engine, const std::atomic<bool>& stop) {
        return batch::MeasureDesign(*design, plan.measure, engine, stop, measured);
      },
      threads);
  py::dict result;
  if (plan.method == batch::SensitivityMethod::kSobol) {
    // The downcast relies on MakeSensitivityDesign having made a Sobol design for kSobol. Any
    // other method is handled as Morris.
    const auto& sobol = static_cast<const batch::SobolModelDesign&>(*design);
    const std::vector<batch::SobolIndex> indices =
        batch::SobolIndicesOf(sobol, measured.records, plan.resamples, plan.level);
    result["table"] = ResultColumns(plan, std::span(indices), batch::kSobolColumns);
  } else {
    const auto& morris = static_cast<const batch::MorrisModelDesign&>(*design);
    const std::vector<batch::MorrisEffect> effects =
        batch::EstimateMorrisEffects(morris.Trajectories(), measured.records);
    result["table"] = ResultColumns(plan, std::span(effects), batch::kMorrisColumns);
  }
  // The design table is built only when design is true, from the same measured records.
  if (withDesign) result["design"] = batch::DesignCsv(plan, *design, measured);
  result["command"] = batch::SensitivityCommand(plan);
  // This is the seed the plan used, whether it was given or set when the plan was read.
  result["seed"] = plan.context.seed;
  return result;
}

}  // namespace

void BindSensitivity(py::module_& module) {
  module.def("sensitivity", &Sensitivity, py::arg("method"), py::arg("options"), py::arg("base"),
             py::arg("seed"), py::arg("jobs"), py::arg("design"),
             "Sobol indices or Morris effects as the runner's --sensitivity computes them: the "
             "results table's columns, the command and, when asked, the table of every run "
             "that --design-out writes.");
}

}  // namespace pymodule
