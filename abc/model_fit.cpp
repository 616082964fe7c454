/*
 * Links the parameter table to the fit. It says which parameters a fit may move, reads and writes
 * their priors as NAME=LOW:HIGH, and runs the model for each proposal of a batch.
 * ReadFittedParameter and FittedParameterText are inverses, and both treat counts as whole
 * numbers. ModelSimulator::Simulate wraps a batch in a ProposalDesign, whose records are the base
 * arguments with theta set through SetFittedValues, and in a DistanceCollector, which scores each
 * run against the observed points. The record engine runs both, and Simulate keeps a running count
 * of runs across calls for progress.
 */
#include "abc/model_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "batch/measures.h"
#include "batch/record_engine.h"
#include "run_description/number_text.h"
#include "run_description/parameter_table.h"

namespace abc {
namespace {

constexpr char kPriorStart = '=';
constexpr char kPriorSeparator = ':';

const run::ParameterRow& Row(std::size_t parameter) {
  return run::ParameterTable()[parameter];
}

// Parameters fed as a share of the agents are counts: their priors span whole agents, not shares.
bool IsCount(std::size_t parameter) {
  return Row(parameter).fedBy.feeder == run::Feeder::kTrackbarShare;
}

// Each record one proposal of the batch, with its own seed.
class ProposalDesign : public batch::Design {
 public:
  ProposalDesign(const model::RunArguments& base, std::span<const FittedParameter> fitted,
                 const ProposalBatch& batch)
      : base_(base), fitted_(fitted), batch_(batch) {}

  // One record per proposal and one run per record, so the record index is the proposal's index
  // into the batch's parameters and seeds.
  std::uint64_t RecordCount() const override { return batch_.Count(); }
  std::uint64_t RunsPerRecord() const override { return 1; }
  model::RunArguments Arguments(std::uint64_t record) const override {
    model::RunArguments arguments = base_;
    SetFittedValues(fitted_, batch_.Parameters(record), arguments);
    return arguments;
  }
  std::int32_t Seed(std::uint64_t record, std::uint64_t /*run*/) const override {
    return batch_.seeds[record];
  }

 private:
  // These are references: base and batch must outlive the design, which Simulate holds only for
  // the call.
  const model::RunArguments& base_;
  std::span<const FittedParameter> fitted_;
  const ProposalBatch& batch_;
};

// Each record's distance, into its own place, on the workers.
class DistanceCollector : public batch::RecordConsumer {
 public:
  DistanceCollector(std::span<const run::ObservedPoint> observed, std::vector<double>& distances)
      : observed_(observed), distances_(distances) {}

  // Each record writes only its own slot of distances, which must be sized to the batch
  // beforehand, so workers touch no shared slot. A NaN distance becomes infinity so that it
  // compares as farther than any tolerance instead of failing every comparison.
  void Digest(const batch::Record& record, std::size_t /*slot*/) override {
    const double distance = batch::RootMeanSquareDistance(record.Run(0), observed_);
    distances_[record.index] =
        std::isnan(distance) ? std::numeric_limits<double>::infinity() : distance;
  }
  // This collector always accepts, so the engine never ends this design as refused on the
  // collector's account.
  bool Consume(const batch::Record& /*record*/, std::size_t /*slot*/) override { return true; }

 private:
  std::span<const run::ObservedPoint> observed_;
  std::vector<double>& distances_;
};

// Counts parse as integers and are stored as doubles, so 3.5 is refused for a count. The returned
// string is the parser's error, and it is empty on success.
std::string ReadEnd(std::string_view text, bool count, double& value) {
  if (count) {
    const run::ParsedInteger parsed = run::ParseInteger(text);
    if (!parsed.value) return parsed.error;
    value = *parsed.value;
    return {};
  }
  const run::ParsedReal parsed = run::ParseReal(text);
  if (!parsed.value) return parsed.error;
  value = *parsed.value;
  return {};
}

void AppendEnd(std::string& text, double value, bool count) {
  if (count) {
    // Counts print without a fraction and real ends use round-trip text, so FittedParameterText
    // reads back as the same prior.
    text += std::to_string(static_cast<std::int64_t>(value));
  } else {
    run::AppendRoundTrip(text, value);
  }
}

std::string FittableNames() {
  std::string names;
  // Lists the fittable names in table order, comma-separated, for the refusal message.
  for (std::size_t i = 0; i < run::ParameterTable().size(); ++i) {
    if (!IsFittable(i)) continue;
    if (!names.empty()) names += ", ";
    names += Row(i).name;
  }
  return names;
}

}  // namespace

bool IsFittable(std::size_t parameter) {
  const run::Feeder feeder = Row(parameter).fedBy.feeder;
  return feeder == run::Feeder::kTrackbar || feeder == run::Feeder::kTrackbarShare;
}

PriorRange TrackbarPrior(std::size_t parameter, const model::RunArguments& arguments) {
  const run::TrackbarRange& range = Row(parameter).panel.trackbar;
  const double low = run::rows::PositionValue(range.minimum);
  const double high = run::rows::PositionValue(range.maximum);
  // For a count with ends 0.1 and 0.5 of 250 agents the prior is 25 to 125. An end of 0.333 of 100
  // agents gives 33, since trunc keeps the whole part.
  if (!IsCount(parameter)) return {low, high, false};
  // As the window turns a share into a count: truncated toward zero.
  const double agents = arguments.agentCount;
  return {std::trunc(low * agents), std::trunc(high * agents), true};
}

std::string ReadFittedParameter(std::string_view text, const model::RunArguments& arguments,
                                FittedParameter& fitted) {
  const std::size_t equals = text.find(kPriorStart);
  // Without '=' equals is npos, and substr takes the whole text as the name.
  const std::string_view name = text.substr(0, equals);
  const std::optional<std::size_t> index = run::FindParameter(name);
  if (!index) return run::Quoted(name) + " is no parameter";
  if (!IsFittable(*index)) {
    return run::Quoted(name) + " is set by no trackbar; the parameters to fit are " +
           FittableNames();
  }
  fitted.parameter = *index;
  const PriorRange whole = TrackbarPrior(*index, arguments);
  // The whole range is set first, so a bare NAME is complete here. On a later refusal, fitted
  // still holds the parameter and possibly a partly read prior.
  fitted.prior = whole;
  if (equals == std::string_view::npos) return {};
  const std::string_view range = text.substr(equals + 1);
  const std::size_t colon = range.find(kPriorSeparator);
  if (colon == std::string_view::npos) {
    return std::string(name) + ": " + run::Quoted(range) + " is not LOW:HIGH";
  }
  // whole marks a count prior, so both ends must parse as integers.
  const bool count = whole.whole;
  if (std::string e = ReadEnd(range.substr(0, colon), count, fitted.prior.low); !e.empty()) {
    return std::string(name) + ", low end: " + e;
  }
  if (std::string e = ReadEnd(range.substr(colon + 1), count, fitted.prior.high); !e.empty()) {
    return std::string(name) + ", high end: " + e;
  }
  // Written negated so that equal ends are refused too, as is a NaN end, which fails the
  // comparison.
  if (!(fitted.prior.low < fitted.prior.high)) {
    return std::string(name) + ": the prior's low end must lie below its high end";
  }
  // With a trackbar of 0 to 1, NAME=0.2:1.5 is refused with a message ending "0 to 1".
  if (fitted.prior.low < whole.low || fitted.prior.high > whole.high) {
    std::string trackbar;
    AppendEnd(trackbar, whole.low, count);
    trackbar += " to ";
    AppendEnd(trackbar, whole.high, count);
    return std::string(name) + ": the prior must lie within the trackbar's range, " + trackbar;
  }
  return {};
}

std::string FittedParameterText(const FittedParameter& fitted) {
  std::string text(Row(fitted.parameter).name);
  text += kPriorStart;
  AppendEnd(text, fitted.prior.low, fitted.prior.whole);
  text += kPriorSeparator;
  AppendEnd(text, fitted.prior.high, fitted.prior.whole);
  return text;
}

void SetFittedValues(std::span<const FittedParameter> fitted, std::span<const double> theta,
                     model::RunArguments& arguments) {
  // theta must hold at least fitted.size() values, in the order of fitted.
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    run::SetParameterValue(Row(fitted[i].parameter), theta[i], arguments);
  }
}

ModelSimulator::ModelSimulator(const model::RunArguments& base, std::vector<FittedParameter> fitted,
                               std::vector<run::ObservedPoint> observed, unsigned jobs,
                               const std::atomic<bool>& stop)
    : base_(base),
      fitted_(std::move(fitted)),
      observed_(std::move(observed)),
      jobs_(jobs),
      stop_(stop) {}

SimulationOutcome ModelSimulator::Simulate(const ProposalBatch& batch,
                                           std::vector<double>& distances) {
  const ProposalDesign design(base_, fitted_, batch);
  DistanceCollector collector(observed_, distances);
  batch::EngineSettings engine;
  // Never more threads than proposals and never fewer than one. A batch of 3 with 8 jobs uses 3
  // threads, and 0 jobs or an empty batch use 1.
  engine.jobs =
      static_cast<unsigned>(std::clamp<std::uint64_t>(batch.Count(), 1, std::max(jobs_, 1u)));
  if (progress_) {
    // Adds the runs of earlier batches, so the callback sees one rising total across the whole
    // fit.
    engine.progress = [this](std::uint64_t done) { progress_(runsBefore_ + done); };
  }
  const batch::DesignOutcome outcome = batch::RunDesign(design, collector, engine, stop_);
  // Counts the runs done even when the batch stopped or failed, so later progress stays
  // continuous.
  runsBefore_ += outcome.runsDone;
  switch (outcome.end) {
    case batch::DesignEnd::kComplete:
      return {};
    case batch::DesignEnd::kStopped:
      return {SimulationOutcome::End::kStopped, {}};
    // Both of these fall through to kFailed, carrying the engine's failure text.
    case batch::DesignEnd::kConsumerRefused:
    case batch::DesignEnd::kRunFailed:
      break;
  }
  return {SimulationOutcome::End::kFailed, outcome.failure};
}

}  // namespace abc
