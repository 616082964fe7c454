// The band's numbers are what `corvellan-run <the band's command> --summary`
// prints for the same setting.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "batch/replicate_summary.h"
#include "batch/run_values.h"
#include "cli/runner.h"
#include "model/result_series.h"
#include "run_description/number_text.h"
#include "run_description/parameter_table.h"
#include "run_description/rerun_command.h"
#include "tests/support/case_name.h"
#include "tests/support/sample_arguments.h"

namespace batch {
namespace {

// One agreement case. The arguments, base seed and replicate count go both to SummariseReplicates
// and to the runner's command line. jobs reaches only SummariseReplicates, so the runner's rows
// must match whatever worker count the case uses.
struct SummaryCase {
  const char* name;
  model::RunArguments arguments;
  std::int32_t baseSeed;
  std::uint64_t replicates;
  unsigned jobs;
};

// J differs from 0.35 only in its last digit. The command line built from these arguments must
// therefore carry every digit, or the runner computes a different setting.
model::RunArguments LogNormalRPrimeWithChangedJ() {
  model::RunArguments a = run::DefaultRunArguments();
  a.distRPrime = 2;
  a.sanctionsOn = 1;
  a.paramJ = 0.35000000000000003;
  return a;
}

// The cases span one and two jobs, 1 to 128 replicates, and seeds across the int32 range.
// INT32_MIN is written as -2147483647 - 1 because 2147483648 is not an int literal.
const SummaryCase kSummaryCases[] = {
    {"Defaults", run::DefaultRunArguments(), 1, 8, 1},
    {"AllNormalTwoJobs", test_support::AllNormalArguments(), -77, 32, 2},
    {"LogNormalSingleReplicate", LogNormalRPrimeWithChangedJ(), 123456, 1, 2},
    {"NegativeSeedManyReplicates", test_support::AllNormalUncorrelatedArguments(), -2147483647 - 1,
     128, 2},
};

// The summary columns of the runner's CSV rows for the same setting, as text.
std::vector<std::vector<std::string>> RunnerSummaryCells(const SummaryCase& c) {
  // The rerun command is split on whitespace into words. This assumes that no single argument in
  // it contains a space.
  std::istringstream command(run::ShortRerunCommand(c.baseSeed, c.arguments));
  std::vector<std::string> args;
  for (std::string word; command >> word;) args.push_back(word);
  args.erase(args.begin());  // the program's name
  // With --summary the runner prints one summary row per step instead of per-replicate rows.
  args.insert(args.end(), {"--replicates", std::to_string(c.replicates), "--summary"});
  std::ostringstream out;
  std::ostringstream err;
  // This is EXPECT rather than ASSERT because the function returns a value. A failed run still
  // falls through and yields no rows.
  EXPECT_EQ(cli::RunCommandLine(args, out, err), cli::kExitSuccess) << err.str();
  std::istringstream lines(out.str());
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // The leading columns are the point, the parameters, the base seed and the step. With 10
    // parameters, for example, the values start at column 14. Every row must hold at least this
    // many cells.
    const std::size_t firstValue = 4 + run::ParameterTable().size();  // point..baseSeed, step
    rows.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(firstValue), cells.end());
  }
  return rows;
}

class ReplicateSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(ReplicateSummary, GivesTheNumbersOfTheRunnersSummary) {
  const SummaryCase& c = GetParam();
  // Nothing sets the flag, so every replicate runs to completion.
  const std::atomic<bool> stop{false};
  const auto statistics =
      SummariseReplicates({c.arguments, c.baseSeed, c.replicates, c.jobs}, stop);
  ASSERT_TRUE(statistics.has_value());
  // SummariseReplicates yields one statistics record per series and step.
  ASSERT_EQ(statistics->size(), kValuesPerRun);
  const std::vector<std::vector<std::string>> rows = RunnerSummaryCells(c);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(model::kStepCount));
  for (int k = 0; k < model::kStepCount; ++k) {
    std::vector<std::string> ours;
    // Each row is rebuilt in the runner's column order: series in the outer loop, summary columns
    // in the inner loop. Text is compared rather than numbers, so both sides go through
    // AppendSignificant.
    for (int s = 0; s < model::kSeriesCount; ++s) {
      for (const SummaryColumn& column : kSummaryColumns) {
        std::string text;
        // The pointer to member picks, from the record of series s at step k, the statistic this
        // column names.
        run::AppendSignificant(text, (*statistics)[ValueIndex(s, k)].*column.member);
        ours.push_back(text);
      }
    }
    EXPECT_EQ(ours, rows[static_cast<std::size_t>(k)]) << "step " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplicateSummary, testing::ValuesIn(kSummaryCases),
                         test_support::CaseName());

}  // namespace
}  // namespace batch
