/*
 * Makes a posterior-predictive band. Each draw picks a particle by weight and a run seed, both
 * fixed by the base seed and the draw's number, and runs the model once with that particle's
 * parameters. The runs are then summarised step by step. Neither choice depends on the order of
 * draws, so the same inputs always give the same band.
 */
#include "abc/posterior_predictive.h"

#include <algorithm>
#include <stdexcept>

#include "abc/random_stream.h"
#include "batch/run_values.h"
#include "batch/seed_derivation.h"
#include "batch/seeded_run.h"

namespace abc {
namespace {

constexpr std::uint64_t kPredictiveTag = 0x707265646963742Dull;  // "predict-" in ASCII

}  // namespace

std::size_t PredictiveParticle(const Population& population, std::int32_t baseSeed,
                               std::uint64_t draw) {
  // The seed's bits are read as unsigned before widening, so -1 gives 4294967295 rather than a
  // sign-extended key.
  const auto base = static_cast<std::uint64_t>(static_cast<std::uint32_t>(baseSeed));
  using batch::SeedStep;
  RandomStream random(SeedStep(SeedStep(SeedStep(kPredictiveTag, base), 0), draw));
  double total = 0.0;
  for (const Particle& particle : population.particles) total += particle.weight;
  // Weights 1 and 3 sum to 4, so a uniform 0.6 gives a target of 2.4. That is past the first sum
  // of 1 and below 4, so particle 1 is drawn. If every weight is zero, no sum exceeds the target
  // and the last particle is returned.
  const double target = random.Uniform() * total;
  double sum = 0.0;
  for (std::size_t i = 0; i < population.particles.size(); ++i) {
    sum += population.particles[i].weight;
    if (target < sum) return i;
  }
  return population.particles.size() - 1;  // rounding left the draw past the last sum
}

std::int32_t PredictiveRunSeed(std::int32_t baseSeed, std::uint64_t draw) {
  return batch::DeriveRunSeed(baseSeed, kPredictiveTag, draw);
}

PredictiveBand PosteriorPredictive(const model::RunArguments& base,
                                   std::span<const FittedParameter> fitted,
                                   const Population& population, std::int32_t baseSeed,
                                   std::size_t draws) {
  PredictiveBand band;
  if (population.particles.empty() || draws == 0) {
    band.error = "no particles to draw from";
    return band;
  }
  // One block of kValuesPerRun floats per draw, and each run writes its own subspan.
  std::vector<float> runs(draws * batch::kValuesPerRun);
  batch::SeededRunner runner;
  model::RunArguments arguments = base;
  for (std::size_t d = 0; d < draws; ++d) {
    const Particle& particle = population.particles[PredictiveParticle(population, baseSeed, d)];
    // Every fitted value is overwritten on each draw, so reusing arguments carries nothing from
    // one draw into the next.
    SetFittedValues(fitted, particle.theta, arguments);
    try {
      runner.Run(arguments, PredictiveRunSeed(baseSeed, d),
                 std::span<float>(runs).subspan(d * batch::kValuesPerRun, batch::kValuesPerRun));
    } catch (const std::runtime_error& e) {
      band.error = e.what();
      return band;
    }
  }
  band.statistics = batch::SummariseRuns(runs, draws);
  return band;
}

}  // namespace abc
