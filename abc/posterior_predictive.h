#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "abc/model_fit.h"
#include "abc/population.h"
#include "batch/summary_statistics.h"
#include "model/run_arguments.h"

namespace abc {

// Which particle draw d of a posterior-predictive sample runs, and with what
// seed, for a fit with base seed S: the particle whose share of the summed
// weights holds the first uniform number of the random stream keyed
//   key  = step(step(step(0x707265646963742D, S mod 2^32), 0), d),
// and the seed replicate d of grid point 0x707265646963742D of a batch with
// base seed S has (batch/seed_derivation.h). Both tags spell "predict-":
// no population of a fit is that far on, so no draw repeats a particle's run.
std::size_t PredictiveParticle(const Population& population, std::int32_t baseSeed,
                               std::uint64_t draw);
std::int32_t PredictiveRunSeed(std::int32_t baseSeed, std::uint64_t draw);

struct PredictiveBand {
  // Indexed as the values of one run (batch/run_values.h): the statistics of
  // every series at every step over the draws, q05 and q95 the band.
  std::vector<batch::SummaryStatistics> statistics;
  std::string error;  // why no band was made, when statistics is empty
};

// draws runs of base, each with the fitted parameters of its particle of
// population and its own seed, summarised step by step.
PredictiveBand PosteriorPredictive(const model::RunArguments& base,
                                   std::span<const FittedParameter> fitted,
                                   const Population& population, std::int32_t baseSeed,
                                   std::size_t draws);

}  // namespace abc
