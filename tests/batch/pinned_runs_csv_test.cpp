/*
 * Tests the CSV that holds the run on screen and its pins. Writing and then reading must give back
 * every seed, setting and float bit for bit. Each file in a table of damaged files must be refused
 * with an error naming its line and field. The file has one header line, then kStepCount rows per
 * run, the run on screen first. The helpers split the text into lines, change one cell or drop
 * lines, and join them again.
 */
#include "batch/pinned_runs_csv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "batch/run_values.h"
#include "run_description/parameter_table.h"
#include "run_description/text_lines.h"
#include "tests/support/case_name.h"
#include "tests/support/sample_arguments.h"

namespace batch {
namespace {

constexpr int kMaxPins = 6;
// Cells of a row count from 0: run, replicate and seed are cells 0 to 2, the parameters follow in
// table order, the step comes right after the last parameter and the first series right after the
// step.
const int kStepCell =
    3 + static_cast<int>(run::ParameterTable().size());  // run, replicate, seed, the parameters
const int kFirstSeriesCell = kStepCell + 1;

// Series that use every digit a float prints: step k of series s.
run::SavedRun MadeUpRun(std::int32_t seed, const model::RunArguments& arguments, float offset) {
  run::SavedRun saved{seed, arguments, std::vector<float>(kValuesPerRun)};
  for (int s = 0; s < model::kSeriesCount; ++s) {
    for (int k = 0; k < model::kStepCount; ++k) {
      // The small per-step and per-series increments give values with many significant digits, so
      // a writer that rounded would change some bits and fail SameBits.
      saved.series[ValueIndex(s, k)] =
          offset + 0.0071234567f * static_cast<float>(k) + 0.0123f * static_cast<float>(s);
    }
  }
  return saved;
}

// The run on screen and two pins, numbered out of order as after a removal.
PinnedRunsRecords SampleRecords() {
  model::RunArguments pin3 = test_support::AllNormalArguments();
  // A parameter written with 17 significant digits checks that settings, not only series, come
  // through the text without rounding.
  pin3.paramJ = 0.35000000000000003;
  model::RunArguments pin1 = run::DefaultRunArguments();
  pin1.sanctionsOn = 1;
  pin1.distRPrime = 2;
  // Pin 3 is listed before pin 1, and the seeds are the largest and the smallest int32, so the
  // reader must keep the written order and numbers over the whole signed range. The smallest is
  // written as -2147483647 - 1 because 2147483648 does not fit in an int literal that is then
  // negated.
  return {MadeUpRun(-7, run::DefaultRunArguments(), 0.0f),
          {{3, MadeUpRun(2147483647, pin3, 0.1f)}, {1, MadeUpRun(-2147483647 - 1, pin1, 0.2f)}}};
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  // Compares raw bytes rather than values, so any change of bits, even one that compares equal as
  // floats such as -0.0 against 0.0, counts as a mismatch.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

void ExpectSameRun(const run::SavedRun& read, const run::SavedRun& written) {
  EXPECT_EQ(read.seed, written.seed);
  EXPECT_EQ(read.arguments, written.arguments);
  EXPECT_TRUE(SameBits(read.series, written.series));
}

TEST(PinnedRunsCsv, ReadsBackEveryRunBitForBit) {
  const PinnedRunsRecords written = SampleRecords();
  const std::string text = PinnedRunsCsv(written);
  ASSERT_TRUE(LooksLikePinnedRunsCsv(text));
  const PinnedRunsReading read = ReadPinnedRunsCsv(text, kMaxPins);
  ASSERT_TRUE(read.records) << read.error;
  ExpectSameRun(read.records->live, written.live);
  ASSERT_EQ(read.records->pins.size(), written.pins.size());
  for (std::size_t i = 0; i < written.pins.size(); ++i) {
    EXPECT_EQ(read.records->pins[i].number, written.pins[i].number);
    ExpectSameRun(read.records->pins[i].run, written.pins[i].run);
  }
  const std::vector<int> firstLines = {2, 2 + model::kStepCount, 2 + 2 * model::kStepCount};
  EXPECT_EQ(read.firstLines, firstLines);
  // Writing what was read must reproduce the same text byte for byte.
  EXPECT_EQ(PinnedRunsCsv(*read.records), text);
}

TEST(PinnedRunsCsv, TakesTheRunOnScreenAloneAndALastLineWithoutItsEnd) {
  const PinnedRunsRecords written{MadeUpRun(5, run::DefaultRunArguments(), 0.15f), {}};
  std::string text = PinnedRunsCsv(written);
  // Dropping the final line end checks that the last row is still taken when nothing ends it.
  text.pop_back();
  const PinnedRunsReading read = ReadPinnedRunsCsv(text, kMaxPins);
  ASSERT_TRUE(read.records) << read.error;
  ExpectSameRun(read.records->live, written.live);
  EXPECT_TRUE(read.records->pins.empty());
}

TEST(PinnedRunsCsv, IsToldFromASeriesCsvByItsFirstLine) {
  // A series CSV that opens with a comment line and a sweep CSV that opens with its own header are
  // both told apart by their first line alone.
  EXPECT_FALSE(LooksLikePinnedRunsCsv("# corvellan-run --seed 1\nstep,firstOrderRate\n"));
  EXPECT_FALSE(LooksLikePinnedRunsCsv("point,replicates,baseSeed,paramJ\n"));
}

using Lines = std::vector<std::string>;

Lines SplitText(const std::string& text) {
  Lines lines;
  for (const std::string_view line : run::SplitLines(text)) lines.emplace_back(line);
  return lines;
}

std::string JoinLines(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append(1, '\n');
  return text;
}

// Line (counted from 1) with cell replaced by value.
void SetCell(Lines& lines, int line, int cell, std::string_view value) {
  // line counts from 1 and cell from 0. A cell index past the row's end leaves the line unchanged,
  // because only existing cells are rebuilt.
  std::vector<std::string_view> cells =
      run::SplitWords(lines[static_cast<std::size_t>(line - 1)], ',');
  std::string rebuilt;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) rebuilt += ',';
    rebuilt += static_cast<int>(c) == cell ? value : cells[c];
  }
  lines[static_cast<std::size_t>(line - 1)] = rebuilt;
}

// The first row of the n-th run (0 for the run on screen).
constexpr int FirstRow(int run) {
  return 2 + run * model::kStepCount;
}

struct DamagedFile {
  const char* name;
  std::function<void(Lines&)> damage;
  // Only the opening of the reader's error is compared, so cases whose message goes on with the
  // reader's own detail give just the part before it.
  std::string error;
};

const std::vector<DamagedFile>& DamagedFiles() {
  static const std::vector<DamagedFile> cases = {
      {"Empty", [](Lines& l) { l.clear(); }, "the file is empty"},
      {"OtherHeader", [](Lines& l) { l[0] = "run,replicate,seed,paramX"; },
       "line 1 is not the header of a pinned-runs CSV"},
      {"OnlyTheHeader", [](Lines& l) { l.resize(1); },
       "the file ends after its header, before the rows of run 0"},
      {"PinFirst", [](Lines& l) { SetCell(l, 2, 0, "1"); },
       "line 2, field run: \"1\" where run 0, the run on screen, belongs"},
      {"Replicate", [](Lines& l) { SetCell(l, 2, 1, "1"); },
       "line 2, field replicate: \"1\" where 0 belongs"},
      {"SeedNotANumber", [](Lines& l) { SetCell(l, FirstRow(1), 2, "x"); },
       "line 103, field seed: "},
      {"SeedTooBig", [](Lines& l) { SetCell(l, 2, 2, "2147483648"); }, "line 2, field seed: "},
      {"ParameterOutOfRange", [](Lines& l) { SetCell(l, 2, 3, "2"); }, "line 2, field paramJ: "},
      {"KindOutOfRange", [](Lines& l) { SetCell(l, FirstRow(2), 3 + 2, "3"); },
       "line 204, field distR: "},
      {"SettingChangesWithinARun", [](Lines& l) { SetCell(l, 50, 3, "0.25"); },
       "line 50, field paramJ: \"0.25\" where the rows of run 0 have \"0.5\""},
      {"SeedChangesWithinAPin", [](Lines& l) { SetCell(l, FirstRow(1) + 7, 2, "8"); },
       "line 110, field seed: \"8\" where the rows of run 3 have"},
      {"StepOutOfOrder", [](Lines& l) { SetCell(l, 12, kStepCell, "9"); },
       "line 12, field step: \"9\" where step 10 of run 0 belongs"},
      {"NotANumber", [](Lines& l) { SetCell(l, 30, kFirstSeriesCell, "abc"); },
       "line 30, field firstOrderRate: \"abc\" is not a number"},
      {"Nan", [](Lines& l) { SetCell(l, FirstRow(1) + 3, kFirstSeriesCell + 2, "nan"); },
       "line 106, field meanPropensityVolunteers: \"nan\" is not a finite number"},
      {"Infinite", [](Lines& l) { SetCell(l, 40, kFirstSeriesCell + 1, "inf"); },
       "line 40, field secondOrderRate: \"inf\" is not a"},
      {"RateOutOfRange", [](Lines& l) { SetCell(l, FirstRow(2) + 1, kFirstSeriesCell, "7.5"); },
       "line 205, field firstOrderRate: \"7.5\" lies outside 0 to 1"},
      {"CellMissing", [](Lines& l) { l[20].resize(l[20].rfind(',')); },
       "line 21 has 37 fields where the header has 38"},
      {"PinNumberTooLarge",
       [](Lines& l) {
         // The label is changed on every row of the pin, so the reader sees a whole run numbered
         // 7, beyond kMaxPins, rather than a label that changes partway through a run.
         for (int k = 0; k < model::kStepCount; ++k) SetCell(l, FirstRow(1) + k, 0, "7");
       },
       "line 103, field run: \"7\" is no pin number (1 to 6)"},
      {"PinTwice",
       [](Lines& l) {
         // Relabelling every row of pin 1 as 3 makes two whole runs claim pin 3.
         for (int k = 0; k < model::kStepCount; ++k) SetCell(l, FirstRow(2) + k, 0, "3");
       },
       "line 204, field run: pin \"3\" comes a second time"},
      {"PinCutShort", [](Lines& l) { l.resize(static_cast<std::size_t>(FirstRow(2) + 40)); },
       "the file ends after line 244, before the row of step 41 of run 1"},
      {"TooManyPins",
       [](Lines& l) {
         const Lines pin(l.begin() + FirstRow(1) - 1, l.begin() + FirstRow(2) - 1);
         for (int extra = 0; extra < kMaxPins; ++extra) l.insert(l.end(), pin.begin(), pin.end());
       },
       "line 709 follows the last row of run 0 and 6 pins"},
      {"NotText", [](Lines& l) { l[3][5] = '\x01'; }, "the file is not text"},
  };
  return cases;
}

class DamagedPinnedRunsCsv : public testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedPinnedRunsCsv, IsRefusedWithItsLineAndField) {
  Lines lines = SplitText(PinnedRunsCsv(SampleRecords()));
  GetParam().damage(lines);
  const std::string text = lines.empty() ? std::string() : JoinLines(lines);
  const PinnedRunsReading read = ReadPinnedRunsCsv(text, kMaxPins);
  EXPECT_FALSE(read.records);
  EXPECT_TRUE(read.error.starts_with(GetParam().error)) << read.error;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPinnedRunsCsv, testing::ValuesIn(DamagedFiles()),
                         test_support::CaseName());

}  // namespace
}  // namespace batch
