/*
 * Tests how a fit is written out: ShellWord's quoting of paths, FitCommand's one-line command that
 * repeats the fit, and FitCsv's and FitJson's tables of particles. SomeRequest builds one request
 * that the output tests share. The CSV and JSON tests each build two small populations by hand and
 * compare the whole text, first with all populations and then with only the last.
 */
#include "abc/fit_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "run_description/output_text.h"
#include "run_description/parameter_table.h"
#include "tests/support/case_name.h"
#include "tests/support/text_lines.h"

namespace abc {
namespace {

struct WordCase {
  const char* name;
  const char* path;
  const char* word;
};

// A path with no character the shell treats specially stays bare; any other path is wrapped in
// single quotes. An inner single quote closes the quoting, adds an escaped quote and reopens it,
// giving 'it'\''s.csv'. An empty path becomes '' so it still counts as a word.
const WordCase kWordCases[] = {
    {"Plain", "data/observed-1.csv", "data/observed-1.csv"},
    {"Space", "my data.csv", "'my data.csv'"},
    {"Quote", "it's.csv", "'it'\\''s.csv'"},
    {"Dollar", "$(rm -rf).csv", "'$(rm -rf).csv'"},
    {"Empty", "", "''"},
};

class ShellWords : public testing::TestWithParam<WordCase> {};

TEST_P(ShellWords, QuoteWhatTheShellReadsSpecially) {
  EXPECT_EQ(ShellWord(GetParam().path), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Paths, ShellWords, testing::ValuesIn(kWordCases),
                         test_support::CaseName());

// Fits paramJ over 0:1 and requestedCountR over 10:90 as a whole count; sigmaT is moved off its
// default so the command has to name it.
FitRequest SomeRequest() {
  FitRequest request;
  request.arguments = run::DefaultRunArguments();
  request.arguments.paramJ = 0.75;  // fitted: left out of the command
  request.arguments.sigmaT = 0.1;
  const std::size_t j = *run::FindParameter("paramJ");
  const std::size_t count = *run::FindParameter("requestedCountR");
  request.fitted = {{j, {0.0, 1.0, false}}, {count, {10, 90, true}}};
  request.settings.particles = 1000;
  request.settings.budget = 300000;
  request.settings.quantile = 0.25;
  request.settings.finalTolerance = 0.01;
  request.settings.minAcceptance = 0.001;
  request.settings.maxPopulations = 200000;
  request.settings.seed = -4;
  request.observedPath = "my data.csv";
  request.allPopulations = true;
  return request;
}

TEST(FitCommand, NamesEverySettingAsTheOptionsReadIt) {
  // Expected order: the seed, then sigmaT (paramJ is fitted and absent), the quoted observed path,
  // each fitted prior as name=low:high with the whole count printed without decimals, the
  // settings, and the all-populations flag last because it is true.
  EXPECT_EQ(FitCommand(SomeRequest()),
            "corvellan-run --seed -4 --sigmaT 0.1 --calibrate 'my data.csv' --fit paramJ=0:1 "
            "--fit requestedCountR=10:90 --particles 1000 --budget 300000 --quantile 0.25 "
            "--final-tolerance 0.01 --min-acceptance 0.001 --max-populations 200000 "
            "--all-populations");
}

TEST(FitCsv, HasTheCommandTheEndTheHeaderAndOneRowPerParticle) {
  FitRequest request = SomeRequest();
  FitResult result;
  result.end = FitEnd::kAcceptance;
  result.simulations = 1234;
  for (std::size_t t = 0; t < 2; ++t) {
    Population population;
    population.index = t;
    population.tolerance = t == 0 ? 0.5 : 0.125;
    // Each particle is theta {paramJ, count}, weight, distance, seed and a last value (3, 9) that
    // shows in no column. Population t adds t to the first particle's paramJ and the second
    // particle's count, so their rows read 1.1 and 41 in population 1.
    population.particles = {{{0.1 + t, 12}, 0.75, 0.0625, -17, 3},
                            {{0.3, 40.0 + t}, 0.25, 0.5, 2147483647, 9}};
    result.populations.push_back(population);
  }
  const std::string header =
      "population,particle,tolerance,weight,distance,seed,paramJ,requestedCountR";
  const std::string ended =
      "# ended: the acceptance rate fell below the minimum; 1234 simulations, 2 populations";
  const std::vector<std::string> all = test_support::Lines(FitCsv(request, result));
  // Expected lines: the command after "# ", the end line with its simulation and population
  // counts, the header, then the rows ordered by population and then particle; 2147483647, the
  // largest int32, prints in full as a seed.
  const std::vector<std::string> expectedAll = {"# " + FitCommand(request),
                                                ended,
                                                header,
                                                "0,0,0.5,0.75,0.0625,-17,0.1,12",
                                                "0,1,0.5,0.25,0.5,2147483647,0.3,40",
                                                "1,0,0.125,0.75,0.0625,-17,1.1,12",
                                                "1,1,0.125,0.25,0.5,2147483647,0.3,41"};
  EXPECT_EQ(all, expectedAll);
  // With allPopulations false only population 1's rows are written, yet the end line still counts
  // 2 populations.
  request.allPopulations = false;
  const std::vector<std::string> last = test_support::Lines(FitCsv(request, result));
  const std::vector<std::string> expectedLast = {"# " + FitCommand(request), ended, header,
                                                 "1,0,0.125,0.75,0.0625,-17,1.1,12",
                                                 "1,1,0.125,0.25,0.5,2147483647,0.3,41"};
  EXPECT_EQ(last, expectedLast);
}

TEST(FitJson, HasTheCommandFirstAndTheCsvColumnsPerParticle) {
  FitRequest request = SomeRequest();
  // Single quotes make the shell escape '\'' and double quotes need JSON escaping, so both kinds
  // of quoting act on one string.
  request.observedPath = "it's \"here\".csv";  // quotes of both kinds in the command
  FitResult result;
  result.end = FitEnd::kBudget;
  result.simulations = 99;
  for (std::size_t t = 0; t < 2; ++t) {
    Population population;
    population.index = t;
    // An infinite tolerance has no JSON number and must come out as null.
    population.tolerance = t == 0 ? std::numeric_limits<double>::infinity() : 0.125;
    population.particles = {{{0.1 + t, 12}, 1.0, 0.0625, -17, 3}};
    result.populations.push_back(population);
  }
  std::string command;
  run::AppendJsonString(command, FitCommand(request));
  const auto head = [&request] {
    std::string text = "{\"command\":";
    run::AppendJsonString(text, FitCommand(request));
    return text +
           ",\"ended\":\"the budget of simulations would not pay for another "
           "population\",\"simulations\":99,\"populations\":2,"
           "\"fitted\":[\"paramJ\",\"requestedCountR\"],\"particles\":[";
  };
  // Inside the JSON string the shell's backslash is doubled and each double quote gets a
  // backslash.
  EXPECT_NE(command.find(R"('it'\\''s \"here\".csv')"), std::string::npos) << command;
  EXPECT_EQ(FitJson(request, result),
            head() +
                "{\"population\":0,\"particle\":0,\"tolerance\":null,\"weight\":1,"
                "\"distance\":0.0625,\"seed\":-17,\"paramJ\":0.1,\"requestedCountR\":12},"
                "{\"population\":1,\"particle\":0,\"tolerance\":0.125,\"weight\":1,"
                "\"distance\":0.0625,\"seed\":-17,\"paramJ\":1.1,\"requestedCountR\":12}]}\n");
  request.allPopulations = false;
  EXPECT_EQ(FitJson(request, result),
            head() +
                "{\"population\":1,\"particle\":0,\"tolerance\":0.125,\"weight\":1,"
                "\"distance\":0.0625,\"seed\":-17,\"paramJ\":1.1,\"requestedCountR\":12}]}\n");
  // With no populations the particles array is empty and the population count reads 0.
  result.populations.clear();
  EXPECT_TRUE(FitJson(request, result)
                  .ends_with("\"populations\":0,\"fitted\":[\"paramJ\","
                             "\"requestedCountR\"],\"particles\":[]}\n"));
}

}  // namespace
}  // namespace abc
