/*
 * Checks that splitting a Sobol model design into shards by base row shares out its records. For
 * each case, the whole design is built once from default arguments and seed 3. Each shard index is
 * wrapped in a UnitShardDesign, and every local record is mapped back to its whole-design record.
 * That record's row must fall to the shard modulo the shard count, the records must ascend, and
 * each must carry the whole design's arguments and seed.
 */
#include "batch/unit_shard_design.h"

#include <gtest/gtest.h>

#include <set>

#include "run_description/parameter_table.h"
#include "tests/support/case_name.h"

namespace batch {
namespace {

// One split: a whole design of baseRows base rows, shared among shards parts.
struct ShardCase {
  const char* name;
  std::size_t baseRows;
  std::uint64_t shards;
};

// In MoreShardsThanRows, no row of two gives 2, 3 or 4 modulo 5, so those shards must hold no
// records at all.
const ShardCase kShardCases[] = {
    {"OneShard", 4, 1},
    {"EvenSplit", 6, 3},
    {"UnevenSplit", 7, 3},
    {"MoreShardsThanRows", 2, 5},
};

class UnitShardDesignTest : public ::testing::TestWithParam<ShardCase> {};

// Together the shards hold every record of the whole design once, each
// shard whole base rows in order, with the whole design's settings and seeds.
TEST_P(UnitShardDesignTest, ShardsShareOutWholeUnits) {
  const ShardCase& c = GetParam();
  SensitivityContext context;
  context.arguments = run::DefaultRunArguments();
  context.factors = TrackbarFactors(context.arguments);
  context.seed = 3;
  const SobolModelDesign whole(context, c.baseRows);
  std::multiset<std::uint64_t> seen;
  for (std::uint64_t index = 0; index < c.shards; ++index) {
    const UnitShardDesign part(whole, {index, c.shards});
    // previous restarts for each shard, so records need only ascend within a shard, not across
    // shards.
    std::uint64_t previous = 0;
    for (std::uint64_t local = 0; local < part.RecordCount(); ++local) {
      const std::uint64_t record = part.WholeRecord(local);
      EXPECT_EQ(whole.RowOf(record) % c.shards, index);
      if (local > 0) {
        EXPECT_GT(record, previous);
      }
      previous = record;
      EXPECT_EQ(part.Arguments(local), whole.Arguments(record));
      EXPECT_EQ(part.Seed(local, 0), whole.Seed(record, 0));
      seen.insert(record);
    }
  }
  // As many records seen as the whole design holds, and as many distinct ones, so no record is
  // given twice.
  ASSERT_EQ(seen.size(), whole.RecordCount());
  EXPECT_EQ(std::set<std::uint64_t>(seen.begin(), seen.end()).size(), whole.RecordCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitShardDesignTest, ::testing::ValuesIn(kShardCases),
                         test_support::CaseName());

}  // namespace
}  // namespace batch
