/*
 * Checks the two entry points that turn calibration options into fit settings. ReadFitSettings
 * must give the same settings and the same refusal whether CalibrateOptions was filled by the
 * CLI11 parser or had its texts set directly, as a caller without a parser does. ReadFits must
 * accept --fit lists or refuse them, naming the fault at the start of its message. For each case,
 * both paths start from a fresh CalibrateOptions whose observed path is "observed.csv".
 */
#include "cli/calibrate_options.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "run_description/parameter_table.h"
#include "tests/support/case_name.h"

namespace cli {
namespace {

struct SettingsCase {
  const char* name;
  std::vector<std::string> args;  // fit options after --calibrate FILE
};

// The settings and refusal of the options as the command line gives them.
std::string ReadFromCommandLine(const std::vector<std::string>& args, abc::FitSettings& settings) {
  CLI::App app;
  CalibrateOptions options;
  DefineCalibrateOptions(app, options);
  // CLI11's vector overload of parse takes the words last-first, so the fit options are prepended
  // in reverse. For example, args {"--particles", "40"} become {"40", "--particles",
  // "observed.csv", "--calibrate"}, which is "--calibrate observed.csv --particles 40" read
  // backwards.
  std::vector<std::string> reversed = {"observed.csv", "--calibrate"};
  reversed.insert(reversed.begin(), args.rbegin(), args.rend());
  app.parse(reversed);
  return ReadFitSettings(options, settings);
}

// The same options filled in as texts by a caller with no parser, as the
// Python module fills them: every "--name value" pair sets that text.
std::string ReadFromTexts(const std::vector<std::string>& args, abc::FitSettings& settings) {
  CalibrateOptions options;
  // Matches the file name that ReadFromCommandLine gives after --calibrate, so the two paths
  // differ only in how the fit options arrive.
  options.observedPath = "observed.csv";
  // Steps through name and value pairs. A trailing name with no value and any name not listed
  // below are ignored. Options never named keep their empty default text, as the parser leaves
  // them.
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    const std::string& name = args[i];
    const std::string& value = args[i + 1];
    if (name == "--particles") options.particles = value;
    if (name == "--budget") options.budget = value;
    if (name == "--quantile") options.quantile = value;
    if (name == "--final-tolerance") options.finalTolerance = value;
    if (name == "--min-acceptance") options.minAcceptance = value;
    if (name == "--max-populations") options.maxPopulations = value;
  }
  return ReadFitSettings(options, settings);
}

class FitSettingsWithoutParser : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(FitSettingsWithoutParser, ReadAsTheCommandLineReadsThem) {
  abc::FitSettings parsed;
  abc::FitSettings filled;
  const std::string parsedRefusal = ReadFromCommandLine(GetParam().args, parsed);
  const std::string filledRefusal = ReadFromTexts(GetParam().args, filled);
  // Refusals are compared first. Settings are compared only when both paths accepted, because a
  // refused read is not expected to fill them.
  EXPECT_EQ(filledRefusal, parsedRefusal);
  if (!parsedRefusal.empty()) return;
  EXPECT_EQ(filled.particles, parsed.particles);
  EXPECT_EQ(filled.budget, parsed.budget);
  EXPECT_EQ(filled.quantile, parsed.quantile);
  EXPECT_EQ(filled.finalTolerance, parsed.finalTolerance);
  EXPECT_EQ(filled.minAcceptance, parsed.minAcceptance);
  EXPECT_EQ(filled.maxPopulations, parsed.maxPopulations);
}

// Covers all defaults, every option set at once, a count below the accepted range, and two texts
// that are not numbers. Each of the last three must be refused identically by both paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitSettingsWithoutParser,
    ::testing::Values(SettingsCase{"Defaults", {}},
                      SettingsCase{"Every",
                                   {"--particles", "40", "--budget", "900", "--quantile", "0.3",
                                    "--final-tolerance", "0.01", "--min-acceptance", "0.2",
                                    "--max-populations", "4"}},
                      SettingsCase{"TooFewParticles", {"--particles", "1"}},
                      SettingsCase{"BudgetNotANumber", {"--budget", "many"}},
                      SettingsCase{"QuantileNotANumber", {"--quantile", "half"}}),
    test_support::CaseName());

struct FitsCase {
  const char* name;
  std::vector<std::string> fits;
  std::vector<std::string> given;  // parameters also set by their own option
  std::string refusal;             // its start; empty when accepted
};

class ReadFitsCases : public ::testing::TestWithParam<FitsCase> {};

TEST_P(ReadFitsCases, AcceptOrRefuseAsTheRunnerDoes) {
  const FitsCase& c = GetParam();
  CalibrateOptions options;
  options.fits = c.fits;
  // One flag per row of the parameter table, indexed as FindParameter indexes it. The result is
  // dereferenced unchecked, so every name in given must be a table parameter.
  std::vector<bool> given(run::ParameterTable().size(), false);
  for (const std::string& name : c.given) given[*run::FindParameter(name)] = true;
  std::vector<abc::FittedParameter> fitted;
  const std::string refusal = ReadFits(options, run::DefaultRunArguments(), given, fitted);
  // Compares only the expected prefix, so "--fit " matches any refusal of an unknown name. When
  // the expected refusal is empty, this check passes whatever came back, and acceptance is judged
  // by fitted below.
  EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << refusal;
  if (!c.refusal.empty()) {
    EXPECT_FALSE(refusal.empty());
    return;
  }
  // Fitted parameters come back in the order of the --fit options. Each option starts with its
  // parameter's table name, for example "valueT=0.3:0.9" starts with "valueT".
  ASSERT_EQ(fitted.size(), c.fits.size());
  for (std::size_t i = 0; i < fitted.size(); ++i)
    EXPECT_EQ(c.fits[i].rfind(run::ParameterTable()[fitted[i].parameter].name, 0), 0u);
}

// Refused cases: no --fit at all, the same parameter fitted twice (with or without a range), a
// fitted parameter also set by its own option, and an unknown name. A different parameter set by
// its own option is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFitsCases,
    ::testing::Values(
        FitsCase{"TwoInOrder", {"valueT=0.3:0.9", "paramJ"}, {}, ""},
        FitsCase{"None", {}, {}, "--calibrate needs at least one --fit NAME"},
        FitsCase{"Twice", {"paramJ", "paramJ=0.1:0.2"}, {}, "--fit: paramJ is fitted twice"},
        FitsCase{"AlsoSet", {"paramJ"}, {"paramJ"}, "--paramJ sets what --fit paramJ fits"},
        FitsCase{"OtherSetIsFine", {"paramJ"}, {"medianR"}, ""},
        FitsCase{"Unknown", {"nope"}, {}, "--fit "}),
    test_support::CaseName());

}  // namespace
}  // namespace cli
