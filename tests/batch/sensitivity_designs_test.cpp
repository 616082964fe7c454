/*
 * Checks how the Sobol and Morris designs turn records into model settings and seeds. Each
 * record's factor values must be the unit values of the right matrix row or trajectory point,
 * passed through FactorValue. Each seed must be DeriveSensitivitySeed on the right stream. The
 * Sobol matrix names are checked as well.
 */
#include "batch/sensitivity_designs.h"

#include <gtest/gtest.h>

#include "batch/sensitivity_seeds.h"
#include "run_description/parameter_table.h"

namespace batch {
namespace {

constexpr std::size_t kDesignBaseRows = 8;
constexpr std::int32_t kSeed = 42;

SensitivityContext Context(std::uint64_t replicates) {
  SensitivityContext context;
  context.arguments = run::DefaultRunArguments();
  context.factors = TrackbarFactors(context.arguments);
  context.seed = kSeed;
  context.replicates = replicates;
  return context;
}

double ValueOf(const Factor& factor, const model::RunArguments& arguments) {
  return run::ParameterValue(run::ParameterTable()[factor.parameter], arguments);
}

TEST(SobolModelDesignTest, EachMatrixTakesItsFactorsAndSeedFromTheRightSide) {
  const SensitivityContext context = Context(2);
  const SobolModelDesign design(context, kDesignBaseRows);
  const std::size_t factors = context.factors.size();
  // Each of A, B and the factors + 1 mixed matrices, the last one being for the seed, has
  // kDesignBaseRows rows, which makes 8 * (factors + 3) records.
  ASSERT_EQ(design.RecordCount(), kDesignBaseRows * (factors + 3));
  EXPECT_EQ(design.RunsPerRecord(), 2u);
  for (std::uint64_t record = 0; record < design.RecordCount(); ++record) {
    const std::size_t matrix = design.MatrixOf(record);
    const std::size_t row = design.RowOf(record);
    const model::RunArguments arguments = design.Arguments(record);
    for (std::size_t f = 0; f < factors; ++f) {
      // Mixed matrix f takes factor f from B and every other factor from A.
      const bool fromB = matrix == kMatrixB || matrix == MixedMatrix(f);
      const double unit = fromB ? design.Points().B(row, f) : design.Points().A(row, f);
      EXPECT_EQ(ValueOf(context.factors[f], arguments), FactorValue(context.factors[f], unit));
    }
    // The seed counts as one factor past the last real one: it comes from B only in B and in that
    // last mixed matrix, so every other mixed matrix keeps A's seeds and differs from A in one
    // factor alone.
    const bool seedFromB = matrix == kMatrixB || matrix == MixedMatrix(factors);
    for (std::uint64_t run = 0; run < 2; ++run) {
      EXPECT_EQ(design.Seed(record, run),
                DeriveSensitivitySeed(kSeed, seedFromB ? SeedStream::kSobolB : SeedStream::kSobolA,
                                      row, run));
    }
  }
}

TEST(SobolModelDesignTest, NamesItsMatrices) {
  const SensitivityContext context = Context(1);
  const SobolModelDesign design(context, kDesignBaseRows);
  EXPECT_EQ(design.MatrixName(kMatrixA), "A");
  EXPECT_EQ(design.MatrixName(kMatrixB), "B");
  EXPECT_EQ(design.MatrixName(MixedMatrix(0)), "AB:paramJ");
  EXPECT_EQ(design.MatrixName(MixedMatrix(context.factors.size())), "AB:seed");
}

TEST(MorrisModelDesignTest, ATrajectoryKeepsItsSeedAndWalksItsPoints) {
  const SensitivityContext context = Context(1);
  const MorrisModelDesign design(context, {5, 4, 0});
  const std::size_t points = context.factors.size() + 1;
  // Each trajectory visits factors + 1 points, and the design has 5 trajectories, the first value
  // given to it.
  ASSERT_EQ(design.RecordCount(), 5 * points);
  for (std::uint64_t record = 0; record < design.RecordCount(); ++record) {
    const std::size_t t = design.TrajectoryOf(record);
    // Every point of trajectory t shares that trajectory's seed, so moving along a trajectory
    // changes settings alone.
    EXPECT_EQ(design.Seed(record, 0),
              DeriveSensitivitySeed(kSeed, SeedStream::kMorrisTrajectory, t, 0));
    const model::RunArguments arguments = design.Arguments(record);
    for (std::size_t f = 0; f < context.factors.size(); ++f) {
      EXPECT_EQ(ValueOf(context.factors[f], arguments),
                FactorValue(context.factors[f],
                            design.Trajectories().Unit(t, design.PointOf(record), f)));
    }
  }
}

}  // namespace
}  // namespace batch
