/*
 * Fits the chosen trackbar parameters to an observed-data file by ABC-SMC and writes the particles
 * as one CSV or JSON table. RunCalibrateCommand checks the format, then reads the fit settings,
 * the fitted parameters with their priors, and the observed file, refusing bad input at each step.
 * A ModelSimulator built from the command's arguments, the observed points, the job count and an
 * interrupt flag pays for each proposal in RunAbcSmc. The table is written whole before an
 * interruption is reported, so a stopped fit keeps the populations it finished.
 */
#include "cli/calibrate_command.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "abc/fit_table.h"
#include "abc/model_fit.h"
#include "cli/error_line.h"
#include "cli/interrupt_request.h"
#include "cli/progress_bar.h"
#include "cli/runner.h"
#include "output/output_file.h"
#include "run_description/observed_data.h"
#include "run_description/parameter_table.h"

namespace cli {
namespace {

int Write(const std::string& text, const RunRequest& request, std::ostream& out,
          std::ostream& err) {
  if (request.outPath.empty()) {
    // errno is cleared first so that a value left over from earlier cannot be taken as this
    // write's cause.
    errno = 0;
    out << text;
    out.flush();
    if (out) return kExitSuccess;
    const std::string reason = errno != 0 ? std::system_category().message(errno) : "output error";
    return ReportError(err, output::FailureLine("standard output", reason), kExitFailure);
  }
  // A file is written whole from the finished text, so the fit's table is never streamed out part
  // by part.
  if (const output::WriteResult written = output::WriteWholeFile(request.outPath, text);
      !written.Written()) {
    return ReportError(err, output::FailureLine(request.outPath, written.reason), kExitFailure);
  }
  return kExitSuccess;
}

}  // namespace

int RunCalibrateCommand(const CalibrateOptions& options, const RunRequest& request, unsigned jobs,
                        std::ostream& out, std::ostream& err) {
  // Only csv and json are accepted; JSON lines is refused.
  if (request.format == run::OutputFormat::kJsonLines) {
    return ReportError(err, "--calibrate writes csv or json, one row or object per particle",
                       kExitBadInput);
  }
  abc::FitRequest fit;
  fit.arguments = request.arguments;
  fit.observedPath = options.observedPath;
  fit.allPopulations = options.allPopulations;
  if (std::string e = ReadFitSettings(options, fit.settings); !e.empty()) {
    return ReportError(err, e, kExitBadInput);
  }
  // The seed comes from the run request and overrides whatever ReadFitSettings left in the
  // settings.
  fit.settings.seed = request.seed;
  if (std::string e = ReadFits(options, request.arguments, request.givenAsOption, fit.fitted);
      !e.empty()) {
    return ReportError(err, e, kExitBadInput);
  }
  std::vector<abc::PriorRange> priors;
  // The priors follow the order of fit.fitted, which is the order the --fit options were given.
  for (const abc::FittedParameter& f : fit.fitted) priors.push_back(f.prior);
  if (std::string e = abc::FitSettingsRefusal(priors, fit.settings); !e.empty()) {
    return ReportError(err, e, kExitBadInput);
  }
  run::ObservedData observed;
  if (std::string e = ReadObservedFile(options.observedPath, observed); !e.empty()) {
    return ReportError(err, e, kExitBadInput);
  }

  const InterruptRequest interrupt;
  abc::ModelSimulator simulator(request.arguments, fit.fitted, observed.points, jobs,
                                interrupt.Flag());
  std::optional<ProgressBar> progress;
  if (ShowsProgress(err)) {
    // The bar counts simulations against the budget, the most runs the fit may make.
    progress.emplace(err, fit.settings.budget);
    simulator.SetProgress([&](std::uint64_t done) { progress->Update(done); });
  }
  const abc::FitResult result = abc::RunAbcSmc(priors, fit.settings, simulator);
  if (progress) progress->Finish();
  // A failed fit writes nothing; a stopped one still writes below.
  if (result.end == abc::FitEnd::kFailed) return ReportError(err, result.failure, kExitBadInput);
  const std::string table = request.format == run::OutputFormat::kJson ? abc::FitJson(fit, result)
                                                                       : abc::FitCsv(fit, result);
  // A write failure is returned at once, even for a stopped fit.
  const int written = Write(table, request, out, err);
  if (written != kExitSuccess) return written;
  if (result.end == abc::FitEnd::kStopped) {
    return ReportError(err,
                       "interrupted; " + std::to_string(result.populations.size()) +
                           " finished populations written",
                       kExitInterrupted);
  }
  return kExitSuccess;
}

}  // namespace cli
