/*
 * Carries out a sensitivity request in one of three ways. It measures the whole design, measures a
 * single shard of it, or rebuilds the measurements from part files given to --join. Analyse
 * produces the result table, or a shard's design part, plus the design table when one was asked
 * for. Failures are written as error lines and reported through the status argument.
 * RunSensitivityCommand writes the design file before the table, so a failed design write leaves
 * the table unwritten.
 */
#include "cli/sensitivity_command.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include "batch/sensitivity_analysis.h"
#include "batch/unit_shard_design.h"
#include "cli/error_line.h"
#include "cli/interrupt_request.h"
#include "cli/progress_bar.h"
#include "cli/runner.h"
#include "cli/sensitivity_join.h"
#include "output/output_file.h"

namespace cli {
namespace {

struct Texts {
  std::string table;  // the results, or a shard's part
  std::string design;
};

// The outcome's refusal or notice, or an empty string when it completed.
std::string OutcomeLine(const batch::DesignOutcome& outcome, int& status) {
  // status is changed only for a run that did not finish; a completed design leaves it as the
  // caller set it.
  switch (outcome.end) {
    case batch::DesignEnd::kComplete:
      return {};
    case batch::DesignEnd::kRunFailed:
      status = kExitBadInput;
      return outcome.failure;
    case batch::DesignEnd::kStopped:
    case batch::DesignEnd::kConsumerRefused:
      // Both a stop request and a refusal from the consumer are reported as an interruption, with
      // the number of runs made. No output is written.
      status = kExitInterrupted;
      return "interrupted; " + std::to_string(outcome.runsDone) + " runs made, nothing written";
  }
  return {};
}

// Runs design (the whole one or a shard of it) with a progress bar on a
// terminal and Ctrl-C to stop; false, with the line written, when it did not
// finish.
bool Measure(const batch::Design& design, const SensitivityRequest& request, std::ostream& err,
             batch::MeasuredDesign& measured, int& status) {
  std::optional<ProgressBar> progress;
  // The bar's total is records times runs per record, the same unit as the count the engine
  // reports.
  if (ShowsProgress(err)) progress.emplace(err, design.RecordCount() * design.RunsPerRecord());
  batch::EngineSettings engine;
  engine.jobs = request.jobs;
  if (progress) engine.progress = [&](std::uint64_t done) { progress->Update(done); };
  // The interrupt request lives for the duration of the measurement. Its flag is what
  // MeasureDesign checks for a stop.
  const InterruptRequest interrupt;
  const batch::DesignOutcome outcome =
      batch::MeasureDesign(design, request.plan.measure, engine, interrupt.Flag(), measured);
  // The bar is blanked before any error line, so that line starts on a clean terminal line.
  if (progress) progress->Finish();
  if (std::string line = OutcomeLine(outcome, status); !line.empty()) {
    WriteErrorLine(err, line);
    return false;
  }
  return true;
}

std::optional<Texts> Analyse(const SensitivityRequest& request, std::ostream& err, int& status) {
  const batch::SensitivityPlan& plan = request.plan;
  const std::unique_ptr<batch::SensitivityDesign> design = batch::MakeSensitivityDesign(plan);
  batch::MeasuredDesign measured;
  if (request.shard) {
    const batch::UnitShardDesign part(*design, *request.shard);
    if (!Measure(part, request, err, measured, status)) return std::nullopt;
    // A shard's output is its own part of the design table, and its design text stays empty.
    return Texts{batch::DesignCsv(plan, *design, measured, *request.shard), {}};
  }
  if (!request.joinParts.empty()) {
    if (std::string fault = ReadSensitivityParts(request.joinParts, plan, *design, measured);
        !fault.empty()) {
      // Part files that cannot be joined count as bad input, and no measurement is made.
      status = kExitBadInput;
      WriteErrorLine(err, fault);
      return std::nullopt;
    }
  } else if (!Measure(*design, request, err, measured, status)) {
    return std::nullopt;
  }
  Texts texts;
  texts.table = batch::ResultTable(plan, *design, measured.records, request.format);
  // The design table is built only when a path for it was given.
  if (!request.designOutPath.empty()) texts.design = batch::DesignCsv(plan, *design, measured);
  return texts;
}

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
  const output::WriteResult written = output::WriteWholeFile(path, text);
  if (written.Written()) return true;
  WriteErrorLine(err, output::FailureLine(path, written.reason));
  return false;
}

// This checks the write the same way the single run does. errno is cleared so that a failure can
// be named.
int WriteOut(const std::string& text, std::ostream& out, std::ostream& err) {
  errno = 0;
  out << text;
  out.flush();
  if (out) return kExitSuccess;
  const std::string reason = errno != 0 ? std::system_category().message(errno) : "output error";
  WriteErrorLine(err, output::FailureLine("standard output", reason));
  return kExitFailure;
}

}  // namespace

int RunSensitivityCommand(const SensitivityRequest& request, std::ostream& out, std::ostream& err) {
  int status = kExitSuccess;
  const std::optional<Texts> texts = Analyse(request, err, status);
  if (!texts) return status;
  // A failed design file stops the command before the table is written.
  if (!request.designOutPath.empty() && !WriteFile(request.designOutPath, texts->design, err)) {
    return kExitFailure;
  }
  if (request.outPath.empty()) return WriteOut(texts->table, out, err);
  return WriteFile(request.outPath, texts->table, err) ? kExitSuccess : kExitFailure;
}

}  // namespace cli
