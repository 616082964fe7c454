/*
 * Keeps up to kMaxPins pinned runs with copies of their series, and turns a pin's differences from
 * the run on screen into tooltip and menu text. Add copies each series into one flat buffer, using
 * the positions from batch::ValueIndex. Curves hands out pointers into each pin's values, so
 * removing, clearing or replacing pins leaves earlier curves pointing at freed buffers.
 * PinDifferences walks the parameter table, and Describe formats each value the way its feeding
 * control shows it. PinDifference wraps that list into lines, and RemovePinMenuText shortens it
 * for a menu.
 */
#include "ui/pinned_runs.h"

#include <algorithm>

#include "batch/run_values.h"
#include "model/distribution_kind.h"
#include "platform/mnemonic_text.h"
#include "run_description/parameter_relevance.h"
#include "run_description/parameter_table.h"
#include "ui/slider_table.h"
#include "ui/value_label_text.h"

namespace ui {
namespace {

constexpr int kCountDecimals = 0;
// A tooltip line holds about this many characters, as the graph's own tooltip.
constexpr std::size_t kTipColumns = 60;
// A menu item names a pin by its first few differences only.
constexpr std::size_t kMenuDifferences = 2;

// The kind is stored as a double and truncated to an index; an index past the name list is shown
// as its number.
std::string KindText(double kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < model::kDistributionKindNames.size()
             ? std::string(model::kDistributionKindNames[index])
             : std::to_string(index);
}

struct Shown {
  std::string name;
  std::string pinned;
  std::string now;
};

// The parameter named and its two values as the window would show them.
Shown Describe(const run::ParameterRow& parameter, double pinned, double now) {
  // Controls fed from the panel take the panel's name, while the agent count and fixed parameters
  // fall through to the table's own name below.
  const std::string name(parameter.panel.name);
  switch (parameter.fedBy.feeder) {
    case run::Feeder::kTrackbar: {
      // Decimals come from the slider's own row, so the text matches that trackbar's value label.
      const int decimals = kSliderTable[static_cast<std::size_t>(parameter.fedBy.index)].decimals;
      return {name, ValueLabelText(pinned, decimals), ValueLabelText(now, decimals)};
    }
    case run::Feeder::kTrackbarShare:
      return {name, ValueLabelText(pinned, kCountDecimals), ValueLabelText(now, kCountDecimals)};
    case run::Feeder::kRadioGroup:
      return {name, KindText(pinned), KindText(now)};
    case run::Feeder::kSanctionsCheckBox:
      // Any nonzero value counts as on.
      return {name, pinned != 0.0 ? "on" : "off", now != 0.0 ? "on" : "off"};
    case run::Feeder::kAgentCount:
    case run::Feeder::kFixed:
      break;
  }
  return {std::string(parameter.name), ValueLabelText(pinned, kCountDecimals),
          ValueLabelText(now, kCountDecimals)};
}

std::string SavedMark(const PinnedRun& pin) {
  return pin.source == PinSource::kFile ? " (saved in the file)" : "";
}

}  // namespace

std::optional<int> PinnedRuns::Add(const RunOnScreen& run, const model::SeriesPointers& series,
                                   PinSource source) {
  if (Full()) return std::nullopt;
  // Numbers are tried upward from 1: with pins 1 and 3, the new pin gets 2.
  int number = 1;
  while (std::ranges::any_of(pins_, [number](const PinnedRun& p) { return p.number == number; })) {
    ++number;
  }
  // The value-initialised buffer holds every series, so a series passed as null stays all zeros.
  PinnedRun pin{number, run, std::vector<float>(batch::kValuesPerRun), source};
  for (int s = 0; s < model::kSeriesCount; ++s) {
    if (series[s] == nullptr) continue;
    // Copies kStepCount floats of series s to where ValueIndex places its step 0.
    std::copy_n(series[s], model::kStepCount, pin.values.begin() + batch::ValueIndex(s, 0));
  }
  pins_.push_back(std::move(pin));
  return number;
}

void PinnedRuns::Remove(int number) {
  // An unknown number changes nothing.
  std::erase_if(pins_, [number](const PinnedRun& p) { return p.number == number; });
}

bool PinnedRuns::Replace(std::vector<PinnedRun> pins) {
  if (pins.size() > kMaxPins) return false;
  // Every number is checked against all earlier ones before pins_ is touched, so a refused list
  // leaves the old pins in place.
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const int number = pins[i].number;
    if (number < 1 || number > static_cast<int>(kMaxPins)) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (pins[j].number == number) return false;
    }
  }
  pins_ = std::move(pins);
  return true;
}

std::vector<PinnedCurves> PinnedRuns::Curves() const {
  std::vector<PinnedCurves> curves;
  for (const PinnedRun& pin : pins_) {
    // Only pins from a file are flagged, which is how drawing tells saved curves apart.
    PinnedCurves curve{pin.number, {}, pin.source == PinSource::kFile};
    for (int s = 0; s < model::kSeriesCount; ++s) {
      curve.series[s] = pin.values.data() + batch::ValueIndex(s, 0);
    }
    curves.push_back(curve);
  }
  return curves;
}

std::vector<std::string> PinDifferences(const PinnedRun& pin, const RunOnScreen& now) {
  std::vector<std::string> differences;
  for (const run::ParameterRow& parameter : run::ParameterTable()) {
    const double pinned = run::ParameterValue(parameter, pin.run.arguments);
    const double current = run::ParameterValue(parameter, now.arguments);
    // Values are compared exactly. Relevance is judged by the pin's own arguments, not by the
    // current run's.
    if (pinned == current || !run::MattersInSetting(parameter, pin.run.arguments)) continue;
    const Shown shown = Describe(parameter, pinned, current);
    differences.push_back(shown.name + ' ' + shown.pinned + " (now " + shown.now + ')');
  }
  return differences;
}

std::string PinDifference(const PinnedRun& pin, const RunOnScreen& now) {
  const std::vector<std::string> differences = PinDifferences(pin, now);
  std::string text = "Pin " + std::to_string(pin.number) + SavedMark(pin) + ":";
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < differences.size(); ++i) {
    // The test adds the space and the difference to the current line's length. The first
    // difference never wraps, so a line can run past kTipColumns. With a line of 50 characters and
    // a 12-character difference, 50 + 1 + 12 = 63 > 60 starts a new line. lineStart is 0 at first,
    // so the "Pin 2:" prefix counts toward the first line.
    const bool wraps = i > 0 && text.size() - lineStart + 1 + differences[i].size() > kTipColumns;
    if (wraps) {
      text += '\n';
      lineStart = text.size();
    } else {
      text += ' ';
    }
    text += differences[i];
    // The comma goes on before any wrap, so wrapped lines end with a comma.
    if (i + 1 < differences.size()) text += ',';
  }
  if (differences.empty()) text += " the same parameters as now";
  // The seed is appended after the parameters, or after "the same parameters as now".
  if (pin.run.seed != now.seed) {
    text += "; seed " + std::to_string(pin.run.seed) + " (now " + std::to_string(now.seed) + ')';
  }
  return text;
}

std::string RemovePinMenuText(const PinnedRun& pin, const RunOnScreen& now) {
  const std::vector<std::string> differences = PinDifferences(pin, now);
  std::string text = "Remove Pin &" + std::to_string(pin.number) + SavedMark(pin) + ":";
  const std::size_t shown = std::min(differences.size(), kMenuDifferences);
  for (std::size_t i = 0; i < shown; ++i) {
    // Ampersands in values are doubled so that only the pin number keeps its access-key &.
    text += (i == 0 ? " " : ", ") + platform::EscapeAmpersands(differences[i]);
  }
  // An ellipsis marks the differences beyond the first kMenuDifferences.
  if (differences.size() > shown) text += ", \u2026";
  if (differences.empty()) {
    // With no parameter differences, the seed tells the pin apart when it differs; otherwise the
    // item says it matches.
    text += pin.run.seed != now.seed ? " seed " + std::to_string(pin.run.seed) : " as now";
  }
  return text;
}

}  // namespace ui
