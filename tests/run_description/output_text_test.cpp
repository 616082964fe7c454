/*
 * Tests the text helpers that write run descriptions. They cover JSON numbers at nine significant
 * digits, shortest exact round-trip text, JSON string escaping, integer text, and parameter lists
 * kept in table order. They also cover the step and series arrays and one CSV row. Every helper is
 * called on a string that already holds a prefix, so each case also shows that the helpers append
 * rather than overwrite. NaN and both infinities are written as null, because JSON has no literal
 * for them.
 */
#include "run_description/output_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "run_description/parameter_table.h"
#include "tests/support/case_name.h"

namespace run {
namespace {

struct JsonNumberCase {
  const char* name;
  double value;
  const char* text;
};

// The float 0.1f widened to double is 0.100000001490116..., so nine significant digits give
// 0.100000001 and show that precision is not cut to float's.
const JsonNumberCase kJsonNumberCases[] = {
    {"Zero", 0.0, "0"},
    {"SinglePrecisionValue", static_cast<double>(0.1f), "0.100000001"},
    {"Negative", -1.5, "-1.5"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "null"},
    {"Infinity", std::numeric_limits<double>::infinity(), "null"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), "null"},
};

class JsonNumber : public ::testing::TestWithParam<JsonNumberCase> {};

TEST_P(JsonNumber, IsNineSignificantDigitsOrNull) {
  // The leading bracket stays in the expected text, which proves the number was appended after it.
  std::string text = "[";
  AppendJsonNumber(text, GetParam().value);
  EXPECT_EQ(text, std::string("[") + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonNumber, ::testing::ValuesIn(kJsonNumberCases),
                         test_support::CaseName());

// The same float value needs seventeen digits to read back exactly, while the double 0.1 needs
// only "0.1"; that is what tells shortest text from fixed precision.
const JsonNumberCase kJsonRoundTripCases[] = {
    {"Zero", 0.0, "0"},
    {"SinglePrecisionValueKeepsEveryDigit", static_cast<double>(0.1f), "0.10000000149011612"},
    {"Tenth", 0.1, "0.1"},
    {"LargeInExponentForm", 300000.0, "3e+05"},  // JSON reads the exponent as C does
    {"Tiny", 1e-300, "1e-300"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "null"},
    {"Infinity", std::numeric_limits<double>::infinity(), "null"},
};

class JsonRoundTrip : public ::testing::TestWithParam<JsonNumberCase> {};

TEST_P(JsonRoundTrip, IsTheShortestExactTextOrNull) {
  std::string text = "[";
  AppendJsonRoundTrip(text, GetParam().value);
  EXPECT_EQ(text, std::string("[") + GetParam().text);
  // Parsing the text after the bracket must give back the identical double; non-finite cases are
  // skipped because "null" does not parse.
  if (std::isfinite(GetParam().value)) {
    EXPECT_EQ(std::stod(text.substr(1)), GetParam().value);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonRoundTrip, ::testing::ValuesIn(kJsonRoundTripCases),
                         test_support::CaseName());

struct JsonStringCase {
  const char* name;
  std::string value;
  std::string text;
};

const JsonStringCase kJsonStringCases[] = {
    {"Plain", "corvellan-run --seed 1", "\"corvellan-run --seed 1\""},
    {"Empty", "", "\"\""},
    {"Quote", "a\"b", "\"a\\\"b\""},
    {"Backslash", "a\\b", "\"a\\\\b\""},
    {"ShellQuotes", "'it''s'", "\"'it''s'\""},
    {"NewLineAndTab", "a\nb\tc", "\"a\\u000ab\\u0009c\""},
    {"NullAndUnitSeparator", std::string("a\0b\x1f", 4), "\"a\\u0000b\\u001f\""},
    {"Utf8KeptAsItIs", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
    {"DeleteIsNoControlForJson", "\x7f", "\"\x7f\""},
};

class JsonString : public ::testing::TestWithParam<JsonStringCase> {};

TEST_P(JsonString, EscapesWhatJsonRequires) {
  std::string text = "{";
  AppendJsonString(text, GetParam().value);
  EXPECT_EQ(text, "{" + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonString, ::testing::ValuesIn(kJsonStringCases),
                         test_support::CaseName());

// The two extremes test a minus sign with no positive counterpart and the full 20-digit unsigned
// range.
TEST(OutputText, IntegersKeepEveryDigitAndTheirSign) {
  std::string text;
  AppendInteger(text, std::numeric_limits<std::int32_t>::min());
  text += ' ';
  AppendInteger(text, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(text, "-2147483648 18446744073709551615");
}

// The expected texts are rebuilt from ParameterTable with FormatRoundTrip, so the test follows the
// table. Names and values each end with a trailing comma, while the JSON object separates members
// only.
TEST(OutputText, ParametersComeInTableOrderInEveryForm) {
  model::RunArguments arguments = DefaultRunArguments();
  arguments.paramX = -0.3;
  std::string names;
  std::string values;
  std::string json;
  AppendParameterNames(names);
  AppendParameterValues(values, arguments);
  AppendJsonParameters(json, arguments);
  std::string expectedNames;
  std::string expectedValues;
  std::string expectedJson = "\"parameters\":{";
  for (const ParameterRow& entry : ParameterTable()) {
    const std::string value = FormatRoundTrip(ParameterValue(entry, arguments));
    expectedNames += std::string(entry.name) + ',';
    expectedValues += value + ',';
    // A comma goes in only when the last character is not the opening brace, that is, before every
    // member but the first.
    if (expectedJson.back() != '{') expectedJson += ',';
    expectedJson += '"' + std::string(entry.name) + "\":" + value;
  }
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(values, expectedValues);
  EXPECT_EQ(json, expectedJson + '}');
  // Setting paramX to -0.3 and finding it as a whole comma-delimited field shows that a changed
  // argument reaches the values line with its sign.
  EXPECT_NE(values.find(",-0.3,"), std::string::npos);
}

// Steps run from 0 to 100, so the array has 101 entries; the first three and the last two are
// checked by prefix and suffix.
TEST(OutputText, StepsAndSeriesArraysCoverEveryStep) {
  std::string steps;
  AppendJsonStepArray(steps);
  EXPECT_EQ(steps.substr(0, 14), "\"step\":[0,1,2,");
  EXPECT_EQ(steps.substr(steps.size() - 8), ",99,100]");
  std::string series;
  // The callback returns 0.5 only for step 100, so the last element must be 0.5. One hundred
  // commas confirm 101 values in total, the first of them following the name.
  AppendJsonSeriesArray(series, "s", [](int k) { return k == 100 ? 0.5 : 0.0; });
  EXPECT_EQ(series.substr(0, 9), "\"s\":[0,0,");
  EXPECT_EQ(series.substr(series.size() - 7), ",0,0.5]");
  EXPECT_EQ(std::count(series.begin(), series.end(), ','), 100);
}

// The step comes first, then five values from the callback for s = 0..4: 0, 0.25, 0.5, 0.75 and 1,
// with no trailing zeros.
TEST(OutputText, ACsvStepIsTheStepAndFiveValues) {
  std::string text;
  AppendCsvStep(text, 42, [](int s) { return s * 0.25; });
  EXPECT_EQ(text, "42,0,0.25,0.5,0.75,1");
}

}  // namespace
}  // namespace run
