/*
 * Runs a batch of sweep runs, or joins the shard parts of an earlier batch, and turns the result
 * into an exit status. RunBatchCommand reads the settings, builds the grid and counts its runs. It
 * then either hands a JoinRequest to JoinTo or builds a schedule and design for StreamBatch. Both
 * go through WithTarget, which opens the --out file or uses standard output. Finish and JoinTo
 * flush and commit that output before they report anything. Each refusal goes through ReportError:
 * bad input for settings, grid, join and memory, failure for output errors, and interrupted for a
 * stopped batch.
 */
#include "cli/batch_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <system_error>

#include "batch/record_engine.h"
#include "batch/schedule_design.h"
#include "batch/sweep_grid.h"
#include "batch/sweep_rows.h"
#include "cli/error_line.h"
#include "cli/interrupt_request.h"
#include "cli/memory_ceiling.h"
#include "cli/part_join.h"
#include "cli/progress_bar.h"
#include "cli/runner.h"
#include "cli/sweep_layout.h"
#include "output/output_file.h"

namespace cli {
namespace {

// In the summary layout each record is a grid point, otherwise a run; for example 40 consumed of
// 100 gives "interrupted; 40 of 100 runs written".
std::string InterruptedNotice(const batch::DesignOutcome& outcome, std::uint64_t records,
                              BatchLayout layout) {
  const char* unit = layout == BatchLayout::kSummary ? " grid points" : " runs";
  std::string notice = "interrupted; ";
  notice.append(std::to_string(outcome.recordsConsumed))
      .append(" of ")
      .append(std::to_string(records))
      .append(unit)
      .append(" written");
  return notice;
}

// Where a batch or join writes: the stream, the file that owns it when --out was given, and the
// name used in error lines.
struct Target {
  std::ostream& stream;
  output::OutputFile* file;  // null for standard output
  std::string name;          // for error lines
};

// The checks run in order: a failed run is bad input, then a refused consumer, a failed flush and
// a failed commit are write failures, and only then is a stop reported as an interruption. So a
// stopped batch whose output cannot be written reports the write failure.
int Finish(const batch::DesignOutcome& outcome, const batch::ScheduleDesign& design, Target& target,
           std::ostream& err) {
  if (outcome.end == batch::DesignEnd::kRunFailed)
    return ReportError(err, outcome.failure, kExitBadInput);
  const auto writeFailure = [&] {
    // errno is captured first, before the calls below can change it.
    const int error = errno;
    // The file's own failure text wins; otherwise errno gives the reason, and "output error" is
    // used when errno is zero.
    std::string reason = target.file ? target.file->Failure() : std::string();
    if (reason.empty()) {
      reason = error != 0 ? std::system_category().message(error) : "output error";
    }
    return ReportError(err, output::FailureLine(target.name, reason), kExitFailure);
  };
  if (outcome.end == batch::DesignEnd::kConsumerRefused) return writeFailure();
  // Flushing before the stream is tested makes a failure to write buffered rows show up here.
  target.stream.flush();
  if (!target.stream) return writeFailure();
  // An interrupted batch keeps what it finished, in the file as on the screen.
  if (target.file && !target.file->Commit().empty()) return writeFailure();
  if (outcome.end == batch::DesignEnd::kStopped) {
    return ReportError(err, InterruptedNotice(outcome, design.RecordCount(), design.Layout()),
                       kExitInterrupted);
  }
  return kExitSuccess;
}

// As many jobs as the settings ask for, but no more than runs.
unsigned JobsOf(const batch::RunSchedule& schedule, const BatchSettings& settings) {
  // The floor of 1 keeps an empty schedule at one job rather than zero: 8 jobs over 3 runs gives
  // 3, and over 0 runs gives 1.
  return static_cast<unsigned>(
      std::min<std::uint64_t>(settings.jobs, std::max<std::uint64_t>(1, schedule.RunCount())));
}

std::string Gigabytes(double bytes) {
  constexpr double kGigabyte = 1e9;
  char text[32];
  // Decimal gigabytes to one place: 2.5e9 bytes prints as "2.5 GB".
  std::snprintf(text, sizeof text, "%.1f GB", bytes / kGigabyte);
  return text;
}

// A summary holds every replicate of the grid points under way; refused up
// front, before any file exists, when that cannot fit in the memory this
// process may use (a control group's limit is enforced by killing it).
std::string SummaryMemoryRefusal(const batch::ScheduleDesign& design, unsigned jobs) {
  // Only the summary layout is checked; other layouts are never refused here.
  if (design.Layout() != BatchLayout::kSummary) return {};
  const std::uint64_t runsPerRecord = design.RunsPerRecord();
  const std::optional<std::uint64_t> bytes = batch::BytesHeldAtOnce(runsPerRecord, jobs);
  const MemoryCeiling ceiling = FindMemoryCeiling();
  // Accepted only when the byte count is known and either no ceiling was found (0 bytes) or the
  // count fits. A count too large for 64 bits (no value) is refused whatever the ceiling is.
  if (bytes && (ceiling.bytes == 0 || *bytes <= ceiling.bytes)) return {};
  const std::string needed =
      bytes ? Gigabytes(static_cast<double>(*bytes)) : std::string("more than 2^64 bytes");
  return "--summary: holding the replicates of " +
         std::to_string(batch::WindowRecords(runsPerRecord, jobs)) + " grid points at once needs " +
         needed + ", more than the " + Gigabytes(static_cast<double>(ceiling.bytes)) +
         " of memory " + ceiling.source + "; use fewer --replicates";
}

int StreamBatch(const batch::ScheduleDesign& design, const BatchSettings& settings, unsigned jobs,
                Target& target, run::OutputFormat format, std::ostream& err) {
  std::string header;
  // Only the shard with index 0 writes the header; the other shards start straight with rows.
  if (settings.shard.index == 0) batch::AppendSweepHeader(header, design.Layout(), format);
  target.stream << header;

  std::optional<ProgressBar> progress;
  // The bar's total is the schedule's run count, and the engine reports the runs done through the
  // callback below.
  if (ShowsProgress(err)) progress.emplace(err, design.Schedule().RunCount());
  batch::EngineSettings engine;
  engine.jobs = jobs;
  if (progress) engine.progress = [&](std::uint64_t done) { progress->Update(done); };
  batch::SweepRowsWriter rows(design, format, jobs, target.stream);

  // The request lives for the whole run, and its flag lets RunDesign stop early with kStopped.
  const InterruptRequest interrupt;
  const batch::DesignOutcome outcome = batch::RunDesign(design, rows, engine, interrupt.Flag());
  // The bar is closed before Finish can write an error line to err.
  if (progress) progress->Finish();
  return Finish(outcome, design, target, err);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // Device and inode are compared, so two spellings or links to one file match. The result is
  // false when either path cannot be stat'ed, as with an --out file that does not yet exist.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool IsOneOf(const std::string& path, const std::vector<std::string>& parts) {
  // An empty path means standard output, which is never a part. Plain equality is tried before the
  // file system is asked.
  if (path.empty()) return false;
  return std::any_of(parts.begin(), parts.end(),
                     [&](const std::string& part) { return part == path || SameFile(part, path); });
}

// A join checks the parts against the command they came from, so that
// command must be whole: its seed above all, which a clock cannot repeat.
std::string JoinRefusal(const BatchOptions& options, const RunRequest& request) {
  if (options.joinParts.empty()) return {};
  // A join written over one of its own parts would overwrite input it still reads.
  if (IsOneOf(request.outPath, options.joinParts)) {
    return "--out " + request.outPath + " is one of the parts: write the join to a new file";
  }
  if (!request.seedGiven) {
    return "--join needs the --seed the parts were run with (without one, every shard takes "
           "its own seed from the clock and the parts do not belong together)";
  }
  return {};
}

// Whether what is written to target can be taken back when the join is
// refused: a file written aside and put in place only when whole can;
// standard output, a device, a FIFO or a named descriptor cannot.
bool CanBeTakenBack(const Target& target) {
  return target.file && target.file->WritesAside();
}

int JoinTo(JoinRequest join, Target& target, std::ostream& err) {
  // The flag is set for standard output and for any file that is not written aside.
  join.checkBeforeWriting = !CanBeTakenBack(target);
  const JoinResult result = JoinParts(join, target.stream);
  // A fault in the parts is bad input. The output is judged only after it: a write error first,
  // then the file's commit, and standard output has nothing to commit.
  if (!result.fault.empty()) return ReportError(err, result.fault, kExitBadInput);
  std::string reason;
  if (result.outputFailed) {
    reason = result.outputError != 0 ? std::system_category().message(result.outputError)
                                     : "output error";
  } else if (target.file) {
    reason = target.file->Commit();
  }
  if (!reason.empty())
    return ReportError(err, output::FailureLine(target.name, reason), kExitFailure);
  return kExitSuccess;
}

// Hands write the --out file (committed only by write) or standard output.
int WithTarget(const RunRequest& request, std::ostream& out, std::ostream& err,
               const std::function<int(Target&)>& write) {
  // No --out path: the target has no file, so nothing is committed.
  if (request.outPath.empty()) {
    Target target{out, nullptr, "standard output"};
    return write(target);
  }
  output::OutputFile file(request.outPath);
  // A file that cannot be opened is reported before write is called, so nothing runs.
  if (!file.Failure().empty()) {
    return ReportError(err, output::FailureLine(request.outPath, file.Failure()), kExitFailure);
  }
  Target target{file.Stream(), &file, request.outPath};
  return write(target);
}

}  // namespace

int RunBatchCommand(const BatchOptions& options, const RunRequest& request, std::ostream& out,
                    std::ostream& err) {
  BatchSettings settings;
  if (std::string e = ReadBatchSettings(options, settings); !e.empty()) {
    return ReportError(err, e, kExitBadInput);
  }
  batch::BuiltGrid built =
      batch::BuildSweepGrid(options.sweeps, request.arguments, request.givenAsOption);
  if (!built.grid) return ReportError(err, built.error, kExitBadInput);
  std::uint64_t runs = 0;
  // The run count is the product of grid points and replicates; for example 2^40 points times 2^30
  // replicates cannot be counted and is refused.
  if (__builtin_mul_overflow(built.grid->PointCount(), settings.replicates, &runs)) {
    return ReportError(err, "the batch has more runs than 64 bits can count", kExitBadInput);
  }
  if (std::string e = JoinRefusal(options, request); !e.empty()) {
    return ReportError(err, e, kExitBadInput);
  }
  // A join runs no schedule; it only checks and combines the parts against the grid, replicates,
  // seed and layout given.
  if (!options.joinParts.empty()) {
    JoinRequest join{*built.grid,     settings.replicates, request.seed,
                     settings.layout, request.format,      options.joinParts};
    join.seeds = settings.seeds;
    return WithTarget(request, out, err, [&](Target& target) { return JoinTo(join, target, err); });
  }
  const batch::RunSchedule schedule(*built.grid, settings.replicates, settings.shard, request.seed,
                                    settings.seeds);
  const batch::ScheduleDesign design(schedule, settings.layout);
  // The job count also sets how many grid points a summary holds at once, so it is fixed before
  // the memory check.
  const unsigned jobs = JobsOf(schedule, settings);
  if (std::string e = SummaryMemoryRefusal(design, jobs); !e.empty()) {
    return ReportError(err, e, kExitBadInput);
  }
  return WithTarget(request, out, err, [&](Target& target) {
    return StreamBatch(design, settings, jobs, target, request.format, err);
  });
}

}  // namespace cli
