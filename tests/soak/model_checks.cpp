/*
 * Checks a population model after a run against the arguments that produced it, collecting each
 * broken rule as a line of text. If any of the five distribution kinds is not yet a valid kind,
 * the run must have been turned away and the model must hold no agents. Otherwise the agent count
 * must match. The R and R' share arrays must then be finite, nonzero only for their first
 * carriers, and sum to 1. Every result series must exist and be finite, and mean series must lie
 * in [0, 1]. The carrier count is every agent when a correlation redraws that share, and otherwise
 * the requested count clamped to the population.
 */
#include "tests/soak/model_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>

#include "model/distribution_kind.h"
#include "model/result_series.h"
#include "tests/soak/text.h"

namespace soak {
namespace {

using model::RunArguments;

// The largest gap allowed between a nonzero share sum and 1, to absorb rounding over many agents.
constexpr double kShareSumTolerance = 1e-12;
constexpr int kNormal = 1;
constexpr double kMeanLow = 0.0;
constexpr double kMeanHigh = 1.0;

// An attribute that takes part in a correlation redraws with a nonzero spread
// only if its spread is nonzero and the cap leaves room: the cap is a third of
// the location for shares, of the distance to the nearer end of [0, 1] for I.
struct SpreadSource {
  int RunArguments::*kind;
  double RunArguments::*location;
  double RunArguments::*spread;
  bool share;
};

constexpr SpreadSource kSpreadR = {&RunArguments::distR, &RunArguments::medianR,
                                   &RunArguments::sigmaR, true};
constexpr SpreadSource kSpreadI = {&RunArguments::distI, &RunArguments::valueI,
                                   &RunArguments::sigmaI, false};
constexpr SpreadSource kSpreadRPrime = {&RunArguments::distRPrime, &RunArguments::medianRPrime,
                                        &RunArguments::sigmaRPrime, true};

bool DrawsNormalWithSpread(const SpreadSource& source, const RunArguments& a) {
  if (a.*source.kind != kNormal || a.*source.spread == 0.0) {
    return false;
  }
  const double location = a.*source.location;
  const double room = source.share ? location : std::min(location, 1.0 - location);
  return room != 0.0;
}

// The correlations that redraw a share for the whole population, in the order
// they run. R' & I is skipped when both correlations before it are set.
struct ShareCorrelation {
  // The coefficient is read from the arguments, so a zero value switches the correlation off.
  double RunArguments::*coefficient;
  SpreadSource first;
  SpreadSource second;
  bool skippedAfterBothOthers;
};

constexpr ShareCorrelation kShareCorrRRPrime = {&RunArguments::corrRRPrime, kSpreadR, kSpreadRPrime,
                                                false};
constexpr ShareCorrelation kShareCorrRI = {&RunArguments::corrRI, kSpreadR, kSpreadI, false};
constexpr ShareCorrelation kShareCorrRPrimeI = {&RunArguments::corrRPrimeI, kSpreadRPrime, kSpreadI,
                                                true};

bool Applies(const ShareCorrelation& c, const RunArguments& a) {
  if (a.*c.coefficient == 0.0) {
    return false;
  }
  if (c.skippedAfterBothOthers && a.corrRRPrime != 0.0 && a.corrRI != 0.0) {
    return false;
  }
  // Both attributes must redraw with a spread; a single one without room leaves the shares as
  // requested.
  return DrawsNormalWithSpread(c.first, a) && DrawsNormalWithSpread(c.second, a);
}

// A negative request counts as 0 carriers and one above the population as all of it; 150 with 100
// agents gives 100.
int RequestedCarriers(std::int32_t requested, std::int32_t agentCount) {
  return std::clamp(requested, 0, agentCount);
}

void CheckShares(const char* name, const double* shares, int agentCount, int carriers,
                 Violations& out) {
  // A missing array is reported once and ends the check, since there is nothing to read.
  if (shares == nullptr) {
    out.push_back(Text(name, ": no share array after a run"));
    return;
  }
  double sum = 0.0;
  // The sum covers every agent, so a stray share outside the carriers also shows up as a wrong
  // total.
  for (int agent = 0; agent < agentCount; ++agent) {
    const double share = shares[agent];
    sum += share;
    const bool finite = std::isfinite(share);
    // A share passes only when it is finite and either belongs to a carrier or is exactly zero.
    if (finite && (agent < carriers || share == 0.0)) {
      continue;
    }
    std::ostringstream text;
    // Seventeen significant digits print any double closely enough to tell it from its neighbours.
    text.precision(17);
    text << name << "[" << agent << "] = " << share;
    if (finite) {
      text << " but only the first " << carriers << " agents carry " << name;
    } else {
      text << " is not finite";
    }
    out.push_back(text.str());
  }
  // The test is written as not-within-tolerance, so a NaN sum is reported too. With no carriers
  // the sum is not checked at all.
  if (carriers > 0 && !(std::abs(sum - 1.0) <= kShareSumTolerance)) {
    std::ostringstream text;
    text.precision(17);
    text << name << " shares of " << carriers << " carriers sum to " << sum << ", not 1";
    out.push_back(text.str());
  }
}

// Marks which of the series are means and so must stay in [0, 1]; here the last three.
constexpr std::array<bool, model::kSeriesCount> kIsMean = {false, false, true, true, true};

// One line per series: its first bad point and how many more there are.
void CheckOneSeries(std::size_t index, const float* values, Violations& out) {
  // Stays -1 until the first bad point is found; after that, only the count grows.
  int firstBad = -1;
  int badCount = 0;
  for (int point = 0; point < model::kStepCount; ++point) {
    const float value = values[point];
    const bool inRange = !kIsMean[index] || (value >= kMeanLow && value <= kMeanHigh);
    if (!std::isfinite(value) || !inRange) {
      firstBad = badCount == 0 ? point : firstBad;
      ++badCount;
    }
  }
  if (badCount == 0) {
    return;
  }
  const float value = values[firstBad];
  // The message names the first bad point and counts the others, giving one line per series rather
  // than one per point.
  out.push_back(Text(model::kSeriesNames[index], "[", firstBad, "] = ", value,
                     std::isfinite(value) ? " lies outside [0, 1]" : " is not finite", " (",
                     badCount - 1, " more points like it)"));
}

void CheckSeries(const model::CPopulationModel& m, Violations& out) {
  // Series gives one value pointer per series; a null one means that series was not produced.
  const auto series = m.Series();
  for (std::size_t s = 0; s < series.size(); ++s) {
    if (series[s] == nullptr) {
      out.push_back(Text(model::kSeriesNames[s], ": absent after a run"));
      continue;
    }
    CheckOneSeries(s, series[s], out);
  }
}

constexpr std::array<int RunArguments::*, 5> kKindArguments = {
    &RunArguments::distR, &RunArguments::distI, &RunArguments::distT, &RunArguments::distE,
    &RunArguments::distRPrime};

// Until the window has chosen the kinds its runs are turned away without a word.
bool KindsChosen(const RunArguments& a) {
  // Every one of the five kind arguments must be a valid distribution kind before a run counts as
  // allowed.
  return std::ranges::all_of(
      kKindArguments, [&a](int RunArguments::*kind) { return model::IsDistributionKind(a.*kind); });
}

}  // namespace

// R is redrawn for everyone by either correlation it takes part in, R with R' or R with I.
int CarriersOfR(const RunArguments& a) {
  if (Applies(kShareCorrRRPrime, a) || Applies(kShareCorrRI, a)) {
    return a.agentCount;
  }
  return RequestedCarriers(a.requestedCountR, a.agentCount);
}

int CarriersOfRPrime(const RunArguments& a) {
  if (Applies(kShareCorrRRPrime, a) || Applies(kShareCorrRPrimeI, a)) {
    return a.agentCount;
  }
  return RequestedCarriers(a.requestedCountRPrime, a.agentCount);
}

// True when any of the three share correlations applies; the window walk uses it to count such
// runs.
bool CorrelationRedrawsShares(const RunArguments& a) {
  return Applies(kShareCorrRRPrime, a) || Applies(kShareCorrRI, a) || Applies(kShareCorrRPrimeI, a);
}

// The rules are checked in order, and the first two return early because later checks assume an
// accepted run of the right size.
Violations CheckModel(const model::CPopulationModel& m, const RunArguments& a) {
  Violations out;
  if (!KindsChosen(a)) {
    // A run turned away leaves the model with zero agents, so any other count means it was not
    // turned away.
    if (m.agentCount != 0) {
      out.push_back("a run before the kinds were chosen was not turned away");
    }
    return out;
  }
  // A different agent count would make the share arrays a different length from what the arguments
  // say, so nothing further is checked.
  if (m.agentCount != a.agentCount) {
    out.push_back(Text("the run was rejected: the model holds ", m.agentCount,
                       " agents, the window asked for ", a.agentCount));
    return out;
  }
  CheckShares("R", m.attrR.get(), m.agentCount, CarriersOfR(a), out);
  CheckShares("R'", m.attrRPrime.get(), m.agentCount, CarriersOfRPrime(a), out);
  CheckSeries(m, out);
  return out;
}

}  // namespace soak
