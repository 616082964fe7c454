/*
 * Exposes the batch engine to Python. runs and summary turn columns of settings into the numpy
 * blocks of the runner's batch or --summary rows, response returns a one-parameter sweep's
 * statistics, and ModelFunction wraps the engine as a callable f(X) -> y. Each entry first reads
 * its Python arguments through the Read* helpers, builds a SettingsDesign, and passes it with a
 * RecordConsumer (a block writer or MeasureAverager) to RunDesignReleased, which feeds that
 * consumer the records. Results come back as dicts that also echo the replicates, seed and seed
 * choice, so a caller can repeat the call.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "batch/response_sweep.h"
#include "batch/run_values.h"
#include "batch/settings_design.h"
#include "batch/summary_statistics.h"
#include "model/result_series.h"
#include "python/axis_reader.h"
#include "python/bindings.h"
#include "python/design_call.h"
#include "python/measure_text.h"
#include "python/runs_blocks.h"
#include "python/settings_reader.h"
#include "python/summary_blocks.h"
#include "run_description/parameter_table.h"

namespace py = pybind11;

namespace pymodule {
namespace {

// Each setting's measure, averaged over its replicates in their order.
class MeasureAverager : public batch::RecordConsumer {
 public:
  // Holds its own copy of the measure, since measure_ is a value and not a reference; out_ must
  // have one slot per setting, indexed by record.index.
  MeasureAverager(const MeasureChoice& measure, double* out) : measure_(measure), out_(out) {}
  void Digest(const batch::Record& record, std::size_t /*slot*/) override {
    // Summing in replicate order, whichever thread digests the record, keeps the floating-point
    // total, and so y, the same from call to call.
    double sum = 0.0;
    for (std::uint64_t r = 0; r < record.RunCount(); ++r) sum += measure_.Of(record.Run(r));
    out_[record.index] = sum / static_cast<double>(record.RunCount());
  }
  bool Consume(const batch::Record& /*record*/, std::size_t /*slot*/) override { return true; }

 private:
  const MeasureChoice measure_;
  double* out_;
};

// The arguments shared by runs and summary, once converted from Python.
struct BatchRequest {
  std::vector<model::RunArguments> settings;
  std::uint64_t replicates;
  std::int32_t seed;
  unsigned jobs;
  batch::SeedScheme seeds;
};

batch::SeedScheme SeedSchemeOf(bool samePopulations) {
  return samePopulations ? batch::SeedScheme::kSamePopulations : batch::SeedScheme::kPerPoint;
}

BatchRequest ReadBatch(const py::dict& columns, std::size_t count, const py::dict& base,
                       py::handle replicates, py::handle seed, py::handle jobs,
                       bool samePopulations) {
  BatchRequest request;
  // The columns give the named parameters of each of the count settings, and base gives the rest.
  request.settings = ReadSettingColumns(columns, count, ReadParameters(base));
  request.replicates = ReadReplicates(replicates);
  request.seed = ReadSeed(seed);
  request.jobs = ReadJobs(jobs);
  request.seeds = SeedSchemeOf(samePopulations);
  return request;
}

py::dict Runs(const py::dict& columns, std::size_t count, const py::dict& base,
              py::handle replicates, py::handle seed, py::handle jobs, bool samePopulations) {
  const BatchRequest request =
      ReadBatch(columns, count, base, replicates, seed, jobs, samePopulations);
  const batch::SettingsDesign design(request.settings, request.replicates, request.seed,
                                     batch::SweepLayout::kRuns, request.seeds);
  // The writer is made here, while the GIL is still held, because its blocks are numpy arrays;
  // RunDesignReleased then drives its Digest calls.
  RunsBlockWriter writer(design, request.settings);
  RunDesignReleased(design, writer, request.jobs);
  py::dict result;
  // The dict holds references to the writer's arrays, which live on as Python objects after the
  // writer goes out of scope.
  result["blocks"] = writer.Blocks().Arrays();
  result["replicates"] = request.replicates;
  result["seed"] = request.seed;
  result["same_populations"] = samePopulations;
  return result;
}

// Same steps as Runs, but with the summary layout and SummaryBlockWriter, so the blocks hold one
// row per setting and step.
py::dict Summary(const py::dict& columns, std::size_t count, const py::dict& base,
                 py::handle replicates, py::handle seed, py::handle jobs, bool samePopulations) {
  const BatchRequest request =
      ReadBatch(columns, count, base, replicates, seed, jobs, samePopulations);
  const batch::SettingsDesign design(request.settings, request.replicates, request.seed,
                                     batch::SweepLayout::kSummary, request.seeds);
  SummaryBlockWriter writer(design, request.settings);
  RunDesignReleased(design, writer, request.jobs);
  py::dict result;
  result["blocks"] = writer.Blocks().Arrays();
  result["replicates"] = request.replicates;
  result["seed"] = request.seed;
  result["same_populations"] = samePopulations;
  return result;
}

// f(X): row i of X sets the named parameters of setting i; every call is
// seeded alike, so the same X gives the same y.
class ModelFunction {
 public:
  ModelFunction(std::vector<std::string> names, const std::string& measure, py::handle seed,
                py::handle replicates, py::handle jobs, const py::dict& base)
      : names_(std::move(names)),
        measureText_(measure),
        measure_(ReadMeasure(measure)),
        base_(ReadParameters(base)),
        seed_(ReadSeed(seed)),
        replicates_(ReadReplicates(replicates)),
        jobs_(ReadJobs(jobs)) {
    // The result is unused: each name goes through ParameterIndex at construction for whatever
    // checking that does, before any call is made.
    for (const std::string& name : names_) ParameterIndex(name);
  }

  py::array_t<double> operator()(const py::object& x) const {
    // ensure converts any array-like to a C-ordered float64 array, copying if it must, and gives a
    // null handle when it cannot.
    auto matrix = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(x);
    if (!matrix) throw py::value_error("X must be a matrix of numbers");
    // With a single name, a plain vector is accepted: [0.1, 0.2, 0.3] becomes a 3 x 1 matrix.
    if (matrix.ndim() == 1 && names_.size() == 1) matrix = matrix.reshape({matrix.shape(0), 1L});
    if (matrix.ndim() != 2 || static_cast<std::size_t>(matrix.shape(1)) != names_.size()) {
      throw py::value_error("X must have one column per name: " + std::to_string(names_.size()));
    }
    py::dict columns;
    // Row j of the transpose is column j of X, the values of names_[j] for every setting, which
    // gives the same column dict that runs() and summary() pass to ReadSettingColumns.
    const py::object numpyColumns = matrix.attr("T");
    for (std::size_t j = 0; j < names_.size(); ++j)
      columns[py::str(names_[j])] = numpyColumns[py::int_(j)];
    const std::size_t count = static_cast<std::size_t>(matrix.shape(0));
    // Unlike runs and summary, the design gets no seed scheme argument, and it uses the stored
    // seed and replicates, so repeated calls are seeded alike.
    const batch::SettingsDesign design(ReadSettingColumns(columns, count, base_), replicates_,
                                       seed_, batch::SweepLayout::kSummary);
    // y is written only by the averager, one slot per record index.
    py::array_t<double> y(count);
    MeasureAverager averager(measure_, y.mutable_data());
    RunDesignReleased(design, averager, jobs_);
    return y;
  }

  const std::vector<std::string>& Names() const { return names_; }
  const std::string& Measure() const { return measureText_; }
  std::int32_t Seed() const { return seed_; }
  std::uint64_t Replicates() const { return replicates_; }

 private:
  std::vector<std::string> names_;
  std::string measureText_;
  MeasureChoice measure_;
  model::RunArguments base_;
  std::int32_t seed_;
  std::uint64_t replicates_;
  unsigned jobs_;
};

py::dict Response(const std::string& name, const py::iterable& values, const py::dict& base,
                  const std::string& series, const std::string& measure, py::handle replicates,
                  py::handle seed, py::handle jobs, bool samePopulations) {
  batch::ResponseRequest request;
  request.arguments = ReadParameters(base);
  request.axis = ReadAxis(name, values);
  // series and measure are looked up by their text, so unknown names are handled by those readers
  // before any run starts.
  request.series = SeriesIndex(series);
  request.measure = ReadResponseMeasure(measure);
  request.replicates = ReadReplicates(replicates);
  request.seed = ReadSeed(seed);
  request.samePopulations = samePopulations;
  const unsigned threads = ReadJobs(jobs);
  std::vector<batch::ResponsePoint> points;
  // The lambda's return tells RunStoppableReleased whether ComputeResponse produced points; they
  // are moved out only in that case, and the message goes with a failure.
  RunStoppableReleased(
      [&](const std::atomic<bool>& stop) {
        auto computed = batch::ComputeResponse(request, threads, stop);
        if (computed) points = std::move(*computed);
        return computed.has_value();
      },
      "the response sweep failed: a run failed its checks");
  const std::size_t n = points.size();
  py::array_t<double> value(n), median(n), q05(n), q95(n), mean(n), sd(n);
  py::array_t<std::uint64_t> counts(n);
  // Each point's fields are spread into parallel arrays of n entries, one array per field.
  for (std::size_t i = 0; i < n; ++i) {
    value.mutable_at(i) = points[i].value;
    median.mutable_at(i) = points[i].median;
    q05.mutable_at(i) = points[i].q05;
    q95.mutable_at(i) = points[i].q95;
    mean.mutable_at(i) = points[i].mean;
    sd.mutable_at(i) = points[i].sd;
    counts.mutable_at(i) = points[i].replicates;
  }
  py::dict result;
  // The x column is keyed by the parameter's own name rather than a fixed key.
  result[py::str(name)] = value;
  result["median"] = median;
  result["q05"] = q05;
  result["q95"] = q95;
  result["mean"] = mean;
  result["sd"] = sd;
  result["replicates"] = counts;
  // The run command named in the docstring, built from the same request as the points.
  result["command"] = batch::ResponseSweepCommand(request);
  result["seed"] = request.seed;
  return result;
}

}  // namespace

void BindSweeps(py::module_& module) {
  // Keyword names here are the Python ones, and their order follows each C++ signature, so a
  // change to either must be mirrored in the other.
  module.def("runs", &Runs, py::arg("columns"), py::arg("count"), py::arg("base"),
             py::arg("replicates"), py::arg("seed"), py::arg("jobs"), py::arg("same_populations"),
             "Every run of count settings as the blocks of the runner's batch rows "
             "(runs_blocks.h).");
  module.def("summary", &Summary, py::arg("columns"), py::arg("count"), py::arg("base"),
             py::arg("replicates"), py::arg("seed"), py::arg("jobs"), py::arg("same_populations"),
             "Each setting's statistics over its replicates as the blocks of the runner's "
             "--summary rows (summary_blocks.h).");
  module.def("response", &Response, py::arg("name"), py::arg("values"), py::arg("base"),
             py::arg("series"), py::arg("measure"), py::arg("replicates"), py::arg("seed"),
             py::arg("jobs"), py::arg("same_populations"),
             "The response sweep's points and its corvellan-run command.");
  // The read-only properties expose what the constructor stored; jobs and base are not exposed.
  py::class_<ModelFunction>(module, "ModelFunction",
                            "f(X) -> y over an n x d matrix of settings; see "
                            "corvellan.model_function.")
      .def(py::init<std::vector<std::string>, const std::string&, py::handle, py::handle,
                    py::handle, const py::dict&>(),
           py::arg("names"), py::arg("measure"), py::arg("seed"), py::arg("replicates"),
           py::arg("jobs"), py::arg("base"))
      .def("__call__", &ModelFunction::operator(), py::arg("X"),
           "y[i]: the measure of setting X[i], averaged over the replicates (float64).")
      .def_property_readonly("names", &ModelFunction::Names)
      .def_property_readonly("measure", &ModelFunction::Measure)
      .def_property_readonly("seed", &ModelFunction::Seed)
      .def_property_readonly("replicates", &ModelFunction::Replicates);
}

}  // namespace pymodule
