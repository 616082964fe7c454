/*
 * Turns the ends of pinned curves into text labels that do not overlap and stay inside a
 * rectangle. LayOutPinLabels first gives ends of one series at the same y a shared label and
 * measures every label's text. While the summed heights exceed the room's height, it merges the
 * two labels of one series whose centres lie nearest. The remaining labels are then sorted by
 * centre, stacked by Stack's three passes and placed horizontally. Each merge measures the kept
 * label again, so its text, width and height always match its numbers.
 */
#include "ui/pin_label_layout.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace ui {
namespace {

constexpr std::string_view kNumberSeparator = ", ";

// Works on a sorted copy, so merged labels read in number order whatever order the ends came in:
// {3, 2} with 2 saved gives "2 saved, 3".
std::string NumbersText(std::vector<int> numbers, const std::vector<int>& saved) {
  std::ranges::sort(numbers);
  std::string text;
  for (const int number : numbers) {
    if (!text.empty()) text += kNumberSeparator;
    text += std::to_string(number);
    if (std::ranges::find(saved, number) != saved.end()) text += kSavedPinMark;
  }
  return text;
}

// The y the label is centred on: the middle of its ends.
int WantedCentre(const PinLabel& label) {
  // endYs is never empty, because MergeSameEnds starts each label with one y and merges only
  // append. Integer division truncates: ends at 10 and 15 give 12.
  const auto [low, high] = std::ranges::minmax(label.endYs);
  return (low + high) / 2;
}

void Measure(PinLabel& label, const TextMeasure& measure) {
  label.text = NumbersText(label.numbers, label.savedNumbers);
  const platform::TextSize size = measure(label.text);
  label.width = size.width;
  label.height = size.height;
}

std::vector<PinLabel> MergeSameEnds(const std::vector<PinEnd>& ends) {
  std::vector<PinLabel> labels;
  for (const PinEnd& end : ends) {
    auto same = std::ranges::find_if(labels, [&end](const PinLabel& label) {
      // Only the first y is compared; at this stage every label holds exactly one end, so that y
      // is the label's whole position.
      return label.row == end.row && label.endYs.front() == end.y;
    });
    if (same != labels.end()) {
      same->numbers.push_back(end.number);
    } else {
      // left, top, width and height start at 0; Measure fills width and height, and Stack and
      // LayOutPinLabels fill top and left.
      labels.push_back({end.row, {end.number}, {end.y}, {}, 0, 0, 0, 0, {}});
      same = std::prev(labels.end());
    }
    if (end.saved) same->savedNumbers.push_back(end.number);
  }
  return labels;
}

int TotalHeight(const std::vector<PinLabel>& labels) {
  int total = 0;
  for (const PinLabel& label : labels) total += label.height;
  return total;
}

// The two labels of one series whose ends lie nearest each other become one;
// false when no series has two.
bool MergeNearestPair(std::vector<PinLabel>& labels, const TextMeasure& measure) {
  // keep and drop start at size() as "no pair found". Only pairs in the same row count, and the
  // strict < keeps the first pair in index order on a tie.
  std::size_t keep = labels.size();
  std::size_t drop = labels.size();
  int nearest = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (labels[i].row != labels[j].row) continue;
      const int distance = std::abs(WantedCentre(labels[i]) - WantedCentre(labels[j]));
      if (distance < nearest) {
        nearest = distance;
        keep = i;
        drop = j;
      }
    }
  }
  if (drop == labels.size()) return false;
  PinLabel& kept = labels[keep];
  const PinLabel& dropped = labels[drop];
  kept.numbers.insert(kept.numbers.end(), dropped.numbers.begin(), dropped.numbers.end());
  kept.endYs.insert(kept.endYs.end(), dropped.endYs.begin(), dropped.endYs.end());
  kept.savedNumbers.insert(kept.savedNumbers.end(), dropped.savedNumbers.begin(),
                           dropped.savedNumbers.end());
  // The merged text is longer, so it is measured again; the loop in LayOutPinLabels tests the new
  // height.
  Measure(kept, measure);
  // j > i, so drop always lies after keep, and erasing it leaves keep's position unchanged.
  labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(drop));
  return true;
}

// Down from the wanted places without overlap, then back up from the bottom
// of the room, then down again from its top: each label as near its ends as
// the room and the labels above and below allow.
void Stack(std::vector<PinLabel>& labels, const LabelRoom& room) {
  // Room 0 to 30, two labels 10 high wanting centres 28 and 29: the first pass gives tops 23 and
  // 33, the second 10 and 20, and the third keeps 10 and 20. The third pass puts the top bound
  // back when the labels are taller than the room.
  int below = room.top;
  for (PinLabel& label : labels) {
    label.top = std::max(WantedCentre(label) - label.height / 2, below);
    below = label.top + label.height;
  }
  int above = room.bottom;
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
    label->top = std::min(label->top, above - label->height);
    above = label->top;
  }
  below = room.top;
  for (PinLabel& label : labels) {
    label.top = std::max(label.top, below);
    below = label.top + label.height;
  }
}

}  // namespace

std::vector<PinLabel> LayOutPinLabels(const std::vector<PinEnd>& ends, const LabelRoom& room,
                                      const TextMeasure& measure) {
  std::vector<PinLabel> labels = MergeSameEnds(ends);
  for (PinLabel& label : labels) Measure(label, measure);
  // The body is empty because merging happens in the condition. It stops when the labels fit or no
  // series has two labels left, so the labels can still be taller than the room.
  while (TotalHeight(labels) > room.bottom - room.top && MergeNearestPair(labels, measure)) {
  }
  // The stable sort keeps first-seen order for equal centres; Stack needs the labels in
  // top-to-bottom order.
  std::ranges::stable_sort(labels, {}, WantedCentre);
  Stack(labels, room);
  for (PinLabel& label : labels) {
    // With room.left 100, room.right 150 and a width of 70, left becomes 80, so the label ends at
    // the right edge.
    label.left = std::min(room.left, room.right - label.width);
  }
  return labels;
}

}  // namespace ui
