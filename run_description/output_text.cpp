/*
 * Appends pieces of CSV and JSON output to a string the caller owns. These cover integers through
 * std::to_chars, parameter names and values in ParameterTable order, series headers, and JSON
 * numbers, strings, parameter objects and the step array. Non-finite numbers become null, since
 * JSON has no NaN or infinity.
 */
#include "run_description/output_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "run_description/parameter_table.h"

namespace run {
namespace {

// The characters below this one are control characters, which a JSON string
// must escape.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr unsigned kHexBase = 16;

// Enough for any 64-bit integer.
constexpr std::size_t kIntegerBuffer = 32;

template <typename Integer>
void AppendAnyInteger(std::string& text, Integer value) {
  // 32 bytes exceed the 20 characters of the longest 64-bit value with its sign, so to_chars never
  // runs out of room and result.ptr marks the end.
  std::array<char, kIntegerBuffer> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), result.ptr);
}

}  // namespace

void AppendInteger(std::string& text, std::int64_t value) {
  AppendAnyInteger(text, value);
}

void AppendInteger(std::string& text, std::uint64_t value) {
  AppendAnyInteger(text, value);
}

void AppendParameterNames(std::string& text) {
  // Each name, the last one included, is followed by a comma, so the next column can be appended
  // directly; AppendParameterValues keeps the same layout.
  for (const ParameterRow& entry : ParameterTable()) text.append(entry.name).append(1, ',');
}

void AppendParameterValues(std::string& text, const model::RunArguments& arguments) {
  for (const ParameterRow& entry : ParameterTable()) {
    AppendRoundTrip(text, ParameterValue(entry, arguments));
    text += ',';
  }
}

void AppendSeriesColumnNames(std::string& text) {
  text += "step";
  for (const char* name : model::kSeriesNames) text.append(1, ',').append(name);
}

void AppendJsonNumber(std::string& text, double value) {
  if (std::isfinite(value)) {
    AppendSignificant(text, value);
  } else {
    text += "null";
  }
}

void AppendJsonRoundTrip(std::string& text, double value) {
  if (std::isfinite(value)) {
    AppendRoundTrip(text, value);
  } else {
    text += "null";
  }
}

void AppendJsonString(std::string& text, std::string_view value) {
  text += '"';
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text.append(1, '\\').append(1, c);
    } else if (byte < kFirstPrintable) {
      text.append("\\u00")
          .append(1, kHexDigits[byte / kHexBase])
          .append(1, kHexDigits[byte % kHexBase]);
    } else {
      text += c;
    }
  }
  text += '"';
}

void AppendJsonParameterMembers(std::string& text, const model::RunArguments& arguments) {
  // Empty before the first member and a comma before each later one, so the object has no trailing
  // comma.
  const char* separator = "";
  for (const ParameterRow& entry : ParameterTable()) {
    text.append(separator).append(1, '"').append(entry.name).append("\":");
    AppendRoundTrip(text, ParameterValue(entry, arguments));
    separator = ",";
  }
}

void AppendJsonParameters(std::string& text, const model::RunArguments& arguments) {
  text += "\"parameters\":{";
  AppendJsonParameterMembers(text, arguments);
  text += '}';
}

void AppendJsonStepArray(std::string& text) {
  text += "\"step\":[";
  // With 3 steps, for example, this writes "step":[0,1,2].
  for (int k = 0; k < model::kStepCount; ++k) {
    if (k > 0) text += ',';
    AppendInteger(text, std::int32_t{k});
  }
  text += ']';
}

}  // namespace run
