/*
 * Tests the posterior predictive draws. PredictiveParticle must pick particles in proportion to
 * their weights, and PredictiveRunSeed must give run seeds distinct from the particles' own seeds.
 * PosteriorPredictive's band must equal the 5% and 95% quantiles of the runs, which this file
 * redoes draw by draw with the same particle picks and seeds.
 */
#include "abc/posterior_predictive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "abc/particle_seeds.h"
#include "batch/run_values.h"
#include "batch/seeded_run.h"
#include "run_description/parameter_table.h"
#include "tests/support/case_name.h"

namespace abc {
namespace {

constexpr std::int32_t kSeed = 11;

// Particle i gets the single parameter 0.1 + 0.2i (0.1, 0.3, 0.5, ...) and the given weight;
// distance and seeds are zero.
Population Weighted(std::vector<double> weights) {
  Population population;
  population.index = 3;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    population.particles.push_back({{0.1 + 0.2 * static_cast<double>(i)}, weights[i], 0.0, 0, 0});
  }
  return population;
}

struct PickCase {
  const char* name;
  std::vector<double> weights;
};

// {2, 6} has shares 0.25 and 0.75 once divided by their total, so the weights need not sum to 1; a
// zero weight must never be drawn.
const PickCase kPicks[] = {
    {"Even", {0.25, 0.25, 0.25, 0.25}},
    {"Skewed", {0.7, 0.2, 0.1}},
    {"OneCarriesAll", {0.0, 1.0, 0.0}},
    {"Unnormalised", {2.0, 6.0}},
};

class PredictivePicks : public testing::TestWithParam<PickCase> {};

// Each particle is drawn about as often as its share of the weights: within
// four binomial standard deviations over 20,000 draws.
TEST_P(PredictivePicks, FollowTheWeights) {
  const Population population = Weighted(GetParam().weights);
  constexpr std::size_t kDraws = 20000;
  std::vector<double> counts(population.particles.size());
  for (std::size_t d = 0; d < kDraws; ++d) ++counts[PredictiveParticle(population, kSeed, d)];
  double total = 0.0;
  for (const double w : GetParam().weights) total += w;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double share = GetParam().weights[i] / total;
    // For share 0.25 over 20,000 draws the mean is 5,000 and sd = sqrt(20000 * 0.25 * 0.75) ≈
    // 61.2, so counts within about 245 pass.
    const double sd = std::sqrt(kDraws * share * (1.0 - share));
    // The 1e-9 keeps the bound above zero when the share is 0 or 1 and the count must match
    // exactly.
    EXPECT_NEAR(counts[i], kDraws * share, 4.0 * sd + 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PredictivePicks, testing::ValuesIn(kPicks),
                         test_support::CaseName());

TEST(PredictiveRunSeed, DiffersFromEveryParticleSeedOfTheFirstPopulations) {
  std::set<std::int32_t> particleSeeds;
  for (std::uint64_t t = 0; t < 20; ++t) {
    for (std::uint64_t j = 0; j < 2000; ++j) particleSeeds.insert(ParticleRunSeed(kSeed, t, j));
  }
  std::set<std::int32_t> drawn;
  for (std::uint64_t d = 0; d < 1000; ++d) drawn.insert(PredictiveRunSeed(kSeed, d));
  // The 1,000 draws must give 1,000 distinct seeds.
  EXPECT_EQ(drawn.size(), 1000u);
  std::size_t shared = 0;
  for (const std::int32_t seed : drawn) shared += particleSeeds.count(seed);
  // 40,000 of 2^32 seeds: a chance meeting is rare (expected 0.01).
  EXPECT_LE(shared, 1u);
}

// The band is the quantiles of the runs each draw names, made here one by one.
TEST(PosteriorPredictive, IsTheQuantilesOfTheDrawnParticlesRuns) {
  const model::RunArguments base = run::DefaultRunArguments();
  const std::size_t j = *run::FindParameter("paramJ");
  const std::vector<FittedParameter> fitted = {{j, {0.0, 1.0, false}}};
  const Population population = Weighted({0.5, 0.3, 0.2});
  constexpr std::size_t kDraws = 40;
  const PredictiveBand band = PosteriorPredictive(base, fitted, population, kSeed, kDraws);
  ASSERT_TRUE(band.error.empty()) << band.error;
  ASSERT_EQ(band.statistics.size(), batch::kValuesPerRun);

  std::vector<float> runs(kDraws * batch::kValuesPerRun);
  batch::SeededRunner runner;
  for (std::size_t d = 0; d < kDraws; ++d) {
    model::RunArguments arguments = base;
    // The particle is picked with the same seed and draw index as inside PosteriorPredictive; only
    // paramJ is fitted, so theta[0] holds it.
    arguments.paramJ = population.particles[PredictiveParticle(population, kSeed, d)].theta[0];
    runner.Run(arguments, PredictiveRunSeed(kSeed, d),
               std::span<float>(runs).subspan(d * batch::kValuesPerRun, batch::kValuesPerRun));
  }
  for (const std::size_t v : {batch::ValueIndex(model::kFirstOrderRate, 50),
                              batch::ValueIndex(model::kMeanPropensity, 100)}) {
    std::vector<double> column;
    for (std::size_t d = 0; d < kDraws; ++d) column.push_back(runs[d * batch::kValuesPerRun + v]);
    std::sort(column.begin(), column.end());
    // numpy's default quantile: h = (n - 1) p between order statistics.
    const auto quantile = [&](double p) {
      // With 40 draws and p = 0.05, h = 1.95, so the quantile lies 0.95 of the way from column[1]
      // to column[2]; with p = 0.95, h = 37.05, which reads column[37] and column[38].
      const double h = (kDraws - 1) * p;
      const auto below = static_cast<std::size_t>(std::floor(h));
      return column[below] + (h - std::floor(h)) * (column[below + 1] - column[below]);
    };
    EXPECT_NEAR(band.statistics[v].q05, quantile(0.05), 1e-12) << v;
    EXPECT_NEAR(band.statistics[v].q95, quantile(0.95), 1e-12) << v;
    EXPECT_LE(band.statistics[v].q05, band.statistics[v].q95);
  }
}

TEST(PosteriorPredictive, RefusesAnEmptyPopulation) {
  // An empty population gives no statistics and a non-empty error.
  const PredictiveBand band =
      PosteriorPredictive(run::DefaultRunArguments(), {}, Population{}, kSeed, 10);
  EXPECT_TRUE(band.statistics.empty());
  EXPECT_FALSE(band.error.empty());
}

}  // namespace
}  // namespace abc
