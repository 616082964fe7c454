/*
 * Turns a finished fit into text that records it: a shell command that repeats it, and its
 * particles as a CSV table or a JSON object. FitCommand builds the command from the request. In it
 * the fitted parameters are reset to their defaults and named instead by --fit options with their
 * priors. FitCsv puts that command and the end of the fit in "# " lines above the table, while
 * FitJson carries the same facts as members. Both tables pick their populations through
 * WrittenPopulations and take their parameter columns, in order, from request.fitted, which must
 * match the order of each particle's theta.
 */
#include "abc/fit_table.h"

#include <algorithm>

#include "run_description/number_text.h"
#include "run_description/output_text.h"
#include "run_description/parameter_table.h"
#include "run_description/rerun_command.h"

namespace abc {
namespace {

// Characters a shell reads as themselves anywhere in a word.
constexpr std::string_view kPlainCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-,:@%";

// The settings with every fitted parameter at its default: the fit sets them.
model::RunArguments UnfittedArguments(const FitRequest& request) {
  model::RunArguments arguments = request.arguments;
  // Without this reset the fitted parameters would show in the rerun command as options that
  // differ from their defaults, beside their own --fit options. At their defaults the rerun
  // command leaves them out.
  for (const FittedParameter& fitted : request.fitted) {
    const run::ParameterRow& row = run::ParameterTable()[fitted.parameter];
    run::SetParameterValue(row, row.defaultValue, arguments);
  }
  return arguments;
}

// Appends " --name value" with its leading space, so options chain onto the command without
// separators of their own.
void AppendOption(std::string& text, std::string_view name, double value) {
  text.append(" --").append(name).append(1, ' ');
  run::AppendRoundTrip(text, value);
}

// Counts as whole numbers: the shortest text of 300000.0 is "3e+05".
void AppendCountOption(std::string& text, std::string_view name, std::uint64_t value) {
  text.append(" --").append(name).append(1, ' ');
  run::AppendInteger(text, value);
}

// The ended clause of a fit: "<how>; N simulations, P populations".
std::string EndText(const FitResult& result) {
  // For a fit that made 1200 simulations over 4 populations this gives "<end>; 1200 simulations, 4
  // populations". The count is of every population made, not only of those written.
  std::string text = DescribeFitEnd(result.end) + "; ";
  run::AppendInteger(text, result.simulations);
  text += " simulations, ";
  run::AppendInteger(text, static_cast<std::uint64_t>(result.populations.size()));
  text += " populations";
  return text;
}

// The populations a table holds: the final one, or every one when asked.
std::span<const Population> WrittenPopulations(const FitRequest& request, const FitResult& result) {
  const std::span<const Population> all = result.populations;
  // The empty check comes first because last(1) needs at least one population. With allPopulations
  // a table holds every population in order; otherwise it holds only the last.
  if (all.empty() || request.allPopulations) return all;
  return all.last(1);
}

void AppendMember(std::string& text, std::string_view name) {
  text.append(1, '"').append(name).append("\":");
}

void AppendPopulationJson(std::string& text, const FitRequest& request,
                          const Population& population, bool& first) {
  for (std::size_t i = 0; i < population.particles.size(); ++i) {
    const Particle& particle = population.particles[i];
    // first is shared across every population of one table, so only the very first particle object
    // goes without a leading comma and the array stays one flat list.
    text += first ? "{" : ",{";
    first = false;
    AppendMember(text, "population");
    run::AppendInteger(text, static_cast<std::uint64_t>(population.index));
    text += ',';
    AppendMember(text, "particle");
    // The particle number counts from 0 within its population, so population and particle together
    // name one row.
    run::AppendInteger(text, static_cast<std::uint64_t>(i));
    text += ',';
    AppendMember(text, "tolerance");
    run::AppendJsonRoundTrip(text, population.tolerance);
    text += ',';
    AppendMember(text, "weight");
    run::AppendJsonRoundTrip(text, particle.weight);
    text += ',';
    AppendMember(text, "distance");
    run::AppendJsonRoundTrip(text, particle.distance);
    text += ',';
    AppendMember(text, "seed");
    run::AppendInteger(text, particle.seed);
    for (std::size_t p = 0; p < particle.theta.size(); ++p) {
      text += ',';
      // Member names come from request.fitted in theta's order, so theta must not hold more values
      // than there are fitted parameters.
      AppendMember(text, run::ParameterTable()[request.fitted[p].parameter].name);
      run::AppendJsonRoundTrip(text, particle.theta[p]);
    }
    text += '}';
  }
}

}  // namespace

std::string ShellWord(std::string_view path) {
  // An empty path is not plain, so it comes out as two quotes, a word the shell still counts.
  const bool plain =
      !path.empty() && path.find_first_not_of(kPlainCharacters) == std::string_view::npos;
  if (plain) return std::string(path);
  std::string word = "'";
  for (const char c : path) {
    if (c == '\'') {
      // Inside single quotes every character is literal except the quote itself, which is written
      // as close quote, escaped quote, reopen: it's becomes 'it'\''s'.
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}

std::string FitCommand(const FitRequest& request) {
  std::string text = run::ShortRerunCommand(request.settings.seed, UnfittedArguments(request));
  // The observed file goes through ShellWord so a path with spaces stays one word of the command.
  text.append(" --calibrate ").append(ShellWord(request.observedPath));
  for (const FittedParameter& fitted : request.fitted) {
    text.append(" --fit ").append(FittedParameterText(fitted));
  }
  const FitSettings& s = request.settings;
  AppendCountOption(text, "particles", s.particles);
  AppendCountOption(text, "budget", s.budget);
  AppendOption(text, "quantile", s.quantile);
  AppendOption(text, "final-tolerance", s.finalTolerance);
  AppendOption(text, "min-acceptance", s.minAcceptance);
  // A zero maxPopulations is left out, so the command carries the option only when the request set
  // one.
  if (s.maxPopulations != 0) AppendCountOption(text, "max-populations", s.maxPopulations);
  if (request.allPopulations) text += " --all-populations";
  return text;
}

// Column order must match AppendPopulationCsv: the six fixed columns, then one column per fitted
// parameter in request order.
void AppendFitCsvHeader(std::string& text, std::span<const FittedParameter> fitted) {
  text += "population,particle,tolerance,weight,distance,seed";
  for (const FittedParameter& f : fitted)
    text.append(1, ',').append(run::ParameterTable()[f.parameter].name);
  text += '\n';
}

void AppendPopulationCsv(std::string& text, const Population& population) {
  for (std::size_t i = 0; i < population.particles.size(); ++i) {
    const Particle& particle = population.particles[i];
    run::AppendInteger(text, static_cast<std::uint64_t>(population.index));
    text += ',';
    run::AppendInteger(text, static_cast<std::uint64_t>(i));
    // The three real-valued columns in the header's order, each in round-trip text.
    for (const double value : {population.tolerance, particle.weight, particle.distance}) {
      text += ',';
      run::AppendRoundTrip(text, value);
    }
    text += ',';
    run::AppendInteger(text, particle.seed);
    for (const double value : particle.theta) {
      text += ',';
      run::AppendRoundTrip(text, value);
    }
    text += '\n';
  }
}

std::string FitCsv(const FitRequest& request, const FitResult& result) {
  // The comment lines come before the header, so a CSV reader that skips lines starting with "#"
  // sees the table alone.
  std::string text = "# " + FitCommand(request) + '\n';
  text += "# ended: " + EndText(result) + '\n';
  AppendFitCsvHeader(text, request.fitted);
  for (const Population& population : WrittenPopulations(request, result)) {
    AppendPopulationCsv(text, population);
  }
  return text;
}

// Members are written in a fixed order without spaces. "populations" counts every population made,
// even when "particles" holds only the last one.
std::string FitJson(const FitRequest& request, const FitResult& result) {
  std::string text = "{";
  AppendMember(text, "command");
  run::AppendJsonString(text, FitCommand(request));
  text += ',';
  AppendMember(text, "ended");
  run::AppendJsonString(text, DescribeFitEnd(result.end));
  text += ',';
  AppendMember(text, "simulations");
  run::AppendInteger(text, result.simulations);
  text += ',';
  AppendMember(text, "populations");
  run::AppendInteger(text, static_cast<std::uint64_t>(result.populations.size()));
  text += ',';
  AppendMember(text, "fitted");
  text += '[';
  for (std::size_t p = 0; p < request.fitted.size(); ++p) {
    if (p > 0) text += ',';
    run::AppendJsonString(text, run::ParameterTable()[request.fitted[p].parameter].name);
  }
  text += "],";
  AppendMember(text, "particles");
  text += '[';
  bool first = true;
  for (const Population& population : WrittenPopulations(request, result)) {
    AppendPopulationJson(text, request, population, first);
  }
  text += "]}\n";
  return text;
}

}  // namespace abc
