/*
 * Exposes calibrate to Python. Option values become the runner's texts and are read by the
 * runner's own readers, and ABC-SMC then runs on its own thread with the GIL released. Calibrate
 * reads the settings, seed, fits and prior check before the observed data, so a refused option
 * raises ValueError before any observed file is read. The result dict holds the particles as numpy
 * columns, plus the command, how the fit ended, the simulation and population counts, and the
 * seed.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "abc/abc_smc.h"
#include "abc/fit_table.h"
#include "abc/model_fit.h"
#include "cli/calibrate_options.h"
#include "python/bindings.h"
#include "python/design_call.h"
#include "python/settings_reader.h"
#include "python/value_text.h"
#include "run_description/observed_data.h"
#include "run_description/parameter_table.h"

namespace py = pybind11;

namespace pymodule {
namespace {

std::string OptionText(const py::dict& options, const char* name) {
  // A missing key and a None value both give an empty text, so the two are read alike.
  if (!options.contains(name) || options[name].is_none()) return {};
  return ValueText(options[name]);
}

// The fit's options by the runner's names (without the dashes), as texts its
// own reading takes.
cli::CalibrateOptions ReadOptionTexts(const std::string& observedPath, const py::iterable& fits,
                                      const py::dict& options) {
  cli::CalibrateOptions texts;
  texts.observedPath = observedPath;
  for (py::handle fit : fits) texts.fits.push_back(ValueText(fit));
  texts.particles = OptionText(options, "particles");
  texts.budget = OptionText(options, "budget");
  texts.quantile = OptionText(options, "quantile");
  texts.finalTolerance = OptionText(options, "final-tolerance");
  texts.minAcceptance = OptionText(options, "min-acceptance");
  texts.maxPopulations = OptionText(options, "max-populations");
  return texts;
}

// Which parameters the base names, as the runner marks those given as options.
std::vector<bool> GivenParameters(const py::dict& base) {
  // There is one flag per parameter table row. A parameter given as None stays false, exactly as
  // if it had been left out.
  std::vector<bool> given(run::ParameterTable().size(), false);
  for (const auto& [name, value] : base) {
    if (!value.is_none()) given[ParameterIndex(py::str(name).cast<std::string>())] = true;
  }
  return given;
}

run::ObservedData ReadObserved(const std::string& path, const py::object& text) {
  run::ObservedData observed;
  if (text.is_none()) {
    // With no text given, the file at path is read. Otherwise the text is parsed directly and the
    // path is not opened, though Calibrate still records it in the request.
    if (std::string e = cli::ReadObservedFile(path, observed); !e.empty()) throw py::value_error(e);
    return observed;
  }
  run::ObservedDataReading read = run::ReadObservedData(text.cast<std::string>());
  // A failed parse leaves data empty, and its error is raised with the prefix "observed: ".
  if (!read.data) throw py::value_error("observed: " + read.error);
  return std::move(*read.data);
}

void Check(const std::string& refusal) {
  // An empty refusal means the step was accepted.
  if (!refusal.empty()) throw py::value_error(refusal);
}

// Every particle of the populations the table shows: population, particle,
// tolerance, weight, distance, seed and the fitted parameters' values.
py::dict ParticleColumns(const abc::FitRequest& fit, const abc::FitResult& result) {
  std::vector<const abc::Population*> shown;
  // When there are no populations, nothing is shown, so every column has length zero.
  if (!result.populations.empty()) {
    if (fit.allPopulations) {
      for (const abc::Population& p : result.populations) shown.push_back(&p);
    } else {
      shown.push_back(&result.populations.back());
    }
  }
  std::size_t n = 0;
  // The row count is the sum over the shown populations; for example, two populations of 500
  // particles give 1000 rows.
  for (const abc::Population* p : shown) n += p->particles.size();
  py::array_t<std::int64_t> population(n), particle(n);
  py::array_t<double> tolerance(n), weight(n), distance(n);
  py::array_t<std::int32_t> seed(n);
  std::vector<py::array_t<double>> theta;
  // There is one column per fitted parameter, in fit.fitted order. Each particle's theta is read
  // with the same index k, so theta must have fit.fitted.size() entries.
  for (std::size_t k = 0; k < fit.fitted.size(); ++k) theta.emplace_back(n);
  std::size_t row = 0;
  for (const abc::Population* p : shown) {
    for (std::size_t i = 0; i < p->particles.size(); ++i, ++row) {
      const abc::Particle& at = p->particles[i];
      // The population column takes the population's own index rather than its place in the shown
      // list, so it keeps the true number when only the last population is shown. The particle
      // column is the position within that population.
      population.mutable_at(row) = static_cast<std::int64_t>(p->index);
      particle.mutable_at(row) = static_cast<std::int64_t>(i);
      tolerance.mutable_at(row) = p->tolerance;
      weight.mutable_at(row) = at.weight;
      distance.mutable_at(row) = at.distance;
      seed.mutable_at(row) = at.seed;
      for (std::size_t k = 0; k < theta.size(); ++k) theta[k].mutable_at(row) = at.theta[k];
    }
  }
  py::dict columns;
  columns["population"] = population;
  columns["particle"] = particle;
  columns["tolerance"] = tolerance;
  columns["weight"] = weight;
  columns["distance"] = distance;
  columns["seed"] = seed;
  for (std::size_t k = 0; k < theta.size(); ++k)
    columns[py::str(std::string(run::ParameterTable()[fit.fitted[k].parameter].name))] = theta[k];
  return columns;
}

py::dict Calibrate(const std::string& observedPath, const py::object& observedText,
                   const py::iterable& fits, const py::dict& options, bool allPopulations,
                   const py::dict& base, py::handle seed, py::handle jobs) {
  const cli::CalibrateOptions texts = ReadOptionTexts(observedPath, fits, options);
  abc::FitRequest fit;
  // The base arguments are read first, because ReadFits takes them in.
  fit.arguments = ReadParameters(base);
  fit.observedPath = observedPath;
  fit.allPopulations = allPopulations;
  Check(cli::ReadFitSettings(texts, fit.settings));
  // The seed is set after ReadFitSettings, so it replaces whatever that reading left in
  // settings.seed.
  fit.settings.seed = ReadSeed(seed);
  Check(cli::ReadFits(texts, fit.arguments, GivenParameters(base), fit.fitted));
  std::vector<abc::PriorRange> priors;
  // The priors follow fit.fitted order, which is also the order of the theta columns.
  for (const abc::FittedParameter& f : fit.fitted) priors.push_back(f.prior);
  Check(abc::FitSettingsRefusal(priors, fit.settings));
  const run::ObservedData observed = ReadObserved(observedPath, observedText);
  const unsigned threads = ReadJobs(jobs);
  abc::FitResult result;
  RunStoppableReleased(
      [&](const std::atomic<bool>& stop) {
        abc::ModelSimulator simulator(fit.arguments, fit.fitted, observed.points, threads, stop);
        result = abc::RunAbcSmc(priors, fit.settings, simulator);
        return true;
      },
      "");
  // Only kFailed raises here; any other end returns the particles of the populations made so far.
  if (result.end == abc::FitEnd::kFailed) throw py::value_error(result.failure);
  py::dict outcome;
  outcome["particles"] = ParticleColumns(fit, result);
  outcome["command"] = abc::FitCommand(fit);
  outcome["ended"] = abc::DescribeFitEnd(result.end);
  outcome["simulations"] = result.simulations;
  // This counts every population run, even when only the last one is in the particle columns.
  outcome["populations"] = result.populations.size();
  outcome["seed"] = fit.settings.seed;
  return outcome;
}

}  // namespace

void BindCalibrate(py::module_& module) {
  module.def("calibrate", &Calibrate, py::arg("observed_path"), py::arg("observed_text"),
             py::arg("fits"), py::arg("options"), py::arg("all_populations"), py::arg("base"),
             py::arg("seed"), py::arg("jobs"),
             "A fit by ABC-SMC as the runner's --calibrate makes it: the particles' columns, "
             "the command, how it ended and what it cost.");
}

}  // namespace pymodule
