/*
 * Checks that a SettingsDesign built from a list of settings gives the same records, settings,
 * seeds, replicate labels and setting labels as the sweep design of a grid, when the list is the
 * grid's points in order. The cases cover both layouts and both seed schemes. Their base seeds
 * include the largest int32 and negative values.
 */
#include "batch/settings_design.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "batch/run_schedule.h"
#include "batch/schedule_design.h"
#include "batch/sweep_grid.h"
#include "run_description/parameter_table.h"

namespace batch {
namespace {

struct LayoutCase {
  const char* name;
  SweepLayout layout;
  std::uint64_t replicates;
  std::int32_t baseSeed;
  // Cases that give no scheme get a seed per point.
  SeedScheme seeds = SeedScheme::kPerPoint;
};

class SettingsDesignTest : public ::testing::TestWithParam<LayoutCase> {};

// A two-axis grid: paramJ over three values and distR over two.
SweepGrid TwoAxisGrid() {
  const std::size_t paramJ = *run::FindParameter("paramJ");
  const std::size_t distR = *run::FindParameter("distR");
  return SweepGrid(run::DefaultRunArguments(),
                   {SweepAxis{paramJ, {0.1, 0.5, 0.9}}, SweepAxis{distR, {0, 2}}});
}

// Listing a grid's points in order makes the design the sweep makes: the same
// records, settings and seeds, in either layout and either seed scheme.
TEST_P(SettingsDesignTest, ListedGridPointsRepeatTheSweep) {
  const LayoutCase& c = GetParam();
  const SweepGrid grid = TwoAxisGrid();
  const RunSchedule schedule(grid, c.replicates, Shard{}, c.baseSeed, c.seeds);
  const ScheduleDesign sweep(schedule, c.layout);
  std::vector<model::RunArguments> settings;
  // Point g of the grid becomes setting g of the list, so setting indices and point indices are
  // the same numbers.
  for (std::uint64_t g = 0; g < grid.PointCount(); ++g) settings.push_back(grid.PointArguments(g));
  const SettingsDesign listed(settings, c.replicates, c.baseSeed, c.layout, c.seeds);

  ASSERT_EQ(listed.RecordCount(), sweep.RecordCount());
  ASSERT_EQ(listed.RunsPerRecord(), sweep.RunsPerRecord());
  for (std::uint64_t record = 0; record < sweep.RecordCount(); ++record) {
    EXPECT_EQ(listed.Arguments(record), sweep.Arguments(record)) << record;
    for (std::uint64_t run = 0; run < sweep.RunsPerRecord(); ++run) {
      EXPECT_EQ(listed.Seed(record, run), sweep.Seed(record, run)) << record << ' ' << run;
      // Every run's replicate label must match the sweep's, in whichever order the layout puts
      // runs into records.
      EXPECT_EQ(listed.ReplicateOf(record, run), sweep.LabelOfRun(record, run).replicate);
    }
    // The sweep's label for run 0 gives the point the record belongs to, which must equal the
    // listed setting.
    EXPECT_EQ(listed.SettingOf(record), sweep.LabelOfRun(record, 0).point);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SettingsDesignTest,
    ::testing::Values(LayoutCase{"RunsOneReplicate", SweepLayout::kRuns, 1, 7},
                      LayoutCase{"RunsThreeReplicates", SweepLayout::kRuns, 3, -12345},
                      LayoutCase{"SummaryFourReplicates", SweepLayout::kSummary, 4, 2147483647},
                      LayoutCase{"RunsSamePopulations", SweepLayout::kRuns, 3, 99,
                                 SeedScheme::kSamePopulations},
                      LayoutCase{"SummarySamePopulations", SweepLayout::kSummary, 2, -8,
                                 SeedScheme::kSamePopulations}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace batch
