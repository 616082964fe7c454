/*
 * Drives the main dialog through a seeded random walk of user actions and reports every rule the
 * window breaks. Each Step fixes a run seed, picks an action by weight, and performs it with
 * synthetic Qt key and mouse events. It then gathers the action's own findings, any message box
 * texts, a run-count check against whether the control was enabled, model checks made during runs,
 * and panel and overlay checks. For the walk's lifetime the message box handler is replaced so
 * texts are recorded instead of shown, and the destructor restores it. The slope dialog is closed
 * by work queued before the click that opens it. Coverage reports panel states seen, correlated
 * runs and how often each action ran.
 */
#include "tests/soak/window_walk.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

#include "platform/active_dialogs.h"
#include "platform/dialog_window.h"
#include "platform/trackbar.h"
#include "res/control_ids.h"
#include "run_description/rerun_command.h"
#include "tests/soak/panel_checks.h"
#include "tests/soak/panel_tables.h"
#include "tests/soak/text.h"
#include "ui/slope_dialog.h"

namespace soak {
namespace {

// Share of picks that aim at enabled controls, in percent.
constexpr int kAimedPercent = 80;
// The roll for aiming is taken in [0, 99], so it falls below kAimedPercent in 80 of 100 cases.
constexpr int kPercent = 100;

// Where a key takes an enabled trackbar's thumb. Page steps are left to the
// platform's page size and only checked to stay in range.
enum class KeyTarget : std::uint8_t { kLineBack, kLineOn, kPage, kMinimum, kMaximum };

// Keys a user steps a focused trackbar with.
struct TrackbarKey {
  Qt::Key key;
  std::string_view name;
  KeyTarget target;
};
// Left and Up step the position back, Right and Down step it on, Home and End go to the ends, and
// the page keys only have to stay in range.
constexpr TrackbarKey kTrackbarKeys[] = {
    {Qt::Key_Left, "Left", KeyTarget::kLineBack}, {Qt::Key_Right, "Right", KeyTarget::kLineOn},
    {Qt::Key_Up, "Up", KeyTarget::kLineBack},     {Qt::Key_Down, "Down", KeyTarget::kLineOn},
    {Qt::Key_PageUp, "PageUp", KeyTarget::kPage}, {Qt::Key_PageDown, "PageDown", KeyTarget::kPage},
    {Qt::Key_Home, "Home", KeyTarget::kMinimum},  {Qt::Key_End, "End", KeyTarget::kMaximum},
};

// The position a key leaves, or nothing when only the range is promised.
std::optional<int> KeyedPosition(KeyTarget target, const TrackbarRow& row, int before) {
  // A line step is clamped to the row's range; Left at the minimum leaves the position at the
  // minimum.
  switch (target) {
    case KeyTarget::kLineBack:
      return std::max(row.minimum, before - 1);
    case KeyTarget::kLineOn:
      return std::min(row.maximum, before + 1);
    case KeyTarget::kMinimum:
      return row.minimum;
    case KeyTarget::kMaximum:
      return row.maximum;
    case KeyTarget::kPage:
      break;
  }
  return std::nullopt;
}

// A drag goes up to this far beyond the trackbar's width either way, so that
// thumbs are also pulled past both ends; a user's mouse reports a drag in a
// few moves, not pixel by pixel.
constexpr int kDragOvershoot = 20;
// The number of move events a drag is split into is picked from 1 to this.
constexpr int kMaxDragMoves = 4;

// The two ways the walk closes the slope dialog.
struct SlopeClosing {
  int buttonId;
  std::string_view name;
};
// The walk picks one of these buttons at random to close the slope dialog each time it opens.
constexpr SlopeClosing kSlopeClosings[] = {
    {res::kIdSlopeOk, "OK"},
    {res::kIdSlopeCancel, "Cancel"},
};
// The text the slope dialog's edit field must show when it opens.
constexpr std::string_view kSlopeShown = "10";

// The queued work that closes the slope dialog re-queues itself this often
// while the dialog is not open yet.
constexpr int kSlopeWaitRounds = 1000;

// A named function so it can be passed to PickAimed as the id getter for trackbar rows.
int TrackbarId(const TrackbarRow& row) {
  return row.trackbarId;
}

std::string_view OnOff(bool on) {
  return on ? "on" : "off";
}

std::string_view Disabled(bool enabled) {
  return enabled ? "" : " (disabled)";
}

// What the queued closer saw of one opening of the slope dialog.
struct SlopeVisit {
  bool pending = true;  // cleared when the click has returned: a late closer does nothing
  bool opened = false;
  bool closed = false;
  // Set when the owner window still took input while the slope dialog was up; that is reported as
  // a violation.
  bool ownerWasEnabled = false;
  std::string shownText;
};

void ClickWidget(QWidget* widget) {
  // Clicks the centre of the widget, where any visible control can be hit.
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Queues a zero-delay check that runs from the event loop after the opening click has started. If
// no slope dialog is active yet, it queues itself again, up to roundsLeft more times, and then
// gives up silently.
void CloseSlopeWhenOpen(std::shared_ptr<SlopeVisit> visit, const ui::CMainDlg* owner,
                        int closeButton, int roundsLeft) {
  QTimer::singleShot(0, [visit, owner, closeButton, roundsLeft] {
    if (!visit->pending) {
      return;
    }
    // The cast yields null both when no dialog is active and when the active one is not the slope
    // dialog.
    auto* slope = dynamic_cast<ui::CAdvDlg*>(platform::ActiveDialog());
    if (slope == nullptr) {
      if (roundsLeft > 0) {
        CloseSlopeWhenOpen(visit, owner, closeButton, roundsLeft - 1);
      }
      return;
    }
    visit->opened = true;
    // Text and owner state are read before the close click, while the dialog is still open.
    visit->shownText = slope->ControlText(res::kIdSlopeEdit);
    visit->ownerWasEnabled = owner->IsWindowEnabled();
    ClickWidget(slope->Window()->Control(closeButton));
    // The dialog counts as closed once it is no longer the active dialog.
    visit->closed = platform::ActiveDialog() != slope;
    if (!visit->closed) {
      slope->EndDialog(platform::kIdCancel);  // keeps a broken button from hanging the walk
    }
  });
}

}  // namespace

// How often each action comes, out of the sum of the weights.
const std::array<WindowWalk::ActionKind, WindowWalk::kActionKindCount> WindowWalk::kActionKinds = {{
    {"trackbar key", 30, &WindowWalk::PressTrackbarKey},
    {"thumb drag", 25, &WindowWalk::DragTrackbarThumb},
    {"radio button", 20, &WindowWalk::ClickRadioButton},
    {"Sanctions", 6, &WindowWalk::ClickSanctions},
    {"series box", 8, &WindowWalk::ClickSeriesBox},
    {"Dump data to file", 5, &WindowWalk::ClickDumpData},
    {"Slope Parameter", 6, &WindowWalk::OpenAndCloseSlopeDialog},
}};

// The handler is swapped in the member initializers, so messages are captured from the very first
// run; the handler it returns is kept for the destructor.
WindowWalk::WindowWalk(std::uint32_t seed)
    : random_(seed),
      previousHandler_(platform::SetMessageBoxHandler(
          [this](std::string_view text, platform::MessageIcon) { messages_.emplace_back(text); })) {
  // The observer is set before Create so the run made at start-up is counted; CheckStart fails if
  // it was not.
  dialog_.SetRunObserver([this](const model::RunArguments& arguments) { OnRun(arguments); });
  dialog_.Create();
}

// Restores the handler saved at construction, so later code sees message boxes as before.
WindowWalk::~WindowWalk() {
  platform::SetMessageBoxHandler(previousHandler_);
}

// Returns a value in [low, high] inclusive. The span is computed unsigned, so Uniform(-reach,
// reach) gives 2*reach + 1 outcomes without signed overflow.
int WindowWalk::Uniform(int low, int high) {
  const auto span = static_cast<std::uint32_t>(high - low) + 1U;
  return low + static_cast<int>(random_() % span);
}

// The weights sum to 100. A ticket of 57 skips trackbar key (30, leaving 27) and thumb drag (25,
// leaving 2), then lands on radio button because 2 is below 20.
const WindowWalk::ActionKind& WindowWalk::PickActionKind() {
  const int total =
      std::accumulate(kActionKinds.begin(), kActionKinds.end(), 0,
                      [](int sum, const ActionKind& kind) { return sum + kind.weight; });
  int ticket = Uniform(0, total - 1);
  for (const ActionKind& kind : kActionKinds) {
    if (ticket < kind.weight) {
      return kind;
    }
    ticket -= kind.weight;
  }
  return kActionKinds.back();
}

template <class Row, class IdOf>
const Row& WindowWalk::PickAimed(std::span<const Row> rows, IdOf idOf) {
  // In aimed picks only enabled controls are candidates; otherwise every row is.
  const bool aimed = Uniform(0, kPercent - 1) < kAimedPercent;
  std::vector<const Row*> candidates;
  for (const Row& row : rows) {
    if (!aimed || dialog_.IsControlEnabled(idOf(row))) {
      candidates.push_back(&row);
    }
  }
  // If an aimed pick finds nothing enabled, it falls back to any row, so a step still acts.
  if (candidates.empty()) {
    return rows[static_cast<std::size_t>(Uniform(0, static_cast<int>(rows.size()) - 1))];
  }
  return *candidates[static_cast<std::size_t>(Uniform(0, static_cast<int>(candidates.size()) - 1))];
}

QWidget* WindowWalk::Control(int id) const {
  return dialog_.Window()->Control(id);
}

void WindowWalk::ClickControl(int id) {
  ClickWidget(Control(id));
}

// Only the first run with problems in an action is checked and kept; once runViolations_ is
// non-empty, later runs leave it unchanged. A rerun command with that run's seed and arguments is
// added so it can be reproduced outside the window.
void WindowWalk::OnRun(const model::RunArguments& arguments) {
  ++runs_;
  lastRun_ = arguments;
  if (runViolations_.empty()) {
    runViolations_ = CheckModel(dialog_.Model(), arguments);
    if (!runViolations_.empty()) {
      runViolations_.push_back(Text("that run again, without the window: ",
                                    run::RerunCommand(dialog_.Model().runSeed, arguments)));
    }
  }
  if (CorrelationRedrawsShares(arguments)) {
    ++correlatedRuns_;
  }
}

// Panel and overlay checks need a first run, so with no start-up run the method stops after
// reporting it.
Violations WindowWalk::CheckStart() {
  Violations out;
  if (!overlay_.Ready()) {
    out.push_back("no blank Graph.bmp could be written in the temporary directory");
  }
  if (runs_ == 0) {
    out.push_back("the dialog made no run at start-up");
    return out;
  }
  out = runViolations_;
  for (std::string& violation : CheckPanel(dialog_, lastRun_)) {
    out.push_back(std::move(violation));
  }
  overlay_.Check(out);
  return out;
}

std::string WindowWalk::Step(Violations& out) {
  // Every action's runs sample from their own seed, so a replay sees the same populations.
  dialog_.SetFixedSeed(static_cast<std::int32_t>(random_()));
  const ActionKind& kind = PickActionKind();
  // The action's place in kActionKinds comes from pointer subtraction, since PickActionKind
  // returns a reference into that array.
  ++actionCounts_[static_cast<std::size_t>(&kind - kActionKinds.data())];
  const int runsBefore = runs_;
  const std::size_t messagesBefore = messages_.size();
  // Cleared before the action so OnRun checks the first run of this action afresh.
  runViolations_.clear();
  const ActionOutcome outcome = (this->*kind.perform)();
  out = outcome.violations;
  // Only messages that arrived during this action are reported, starting at the count saved before
  // it.
  for (std::size_t m = messagesBefore; m < messages_.size(); ++m) {
    out.push_back(Text("a message box said \"", messages_[m], "\""));
  }
  CheckAfter(outcome, runsBefore, out);
  // The returned line describes the action and how many runs it caused.
  return Text(outcome.text, " [", runs_ - runsBefore, " runs]");
}

// An action on an enabled control must cause at least one run, and one on a disabled control must
// cause none.
void WindowWalk::CheckAfter(const ActionOutcome& outcome, int runsBefore, Violations& out) {
  const int runs = runs_ - runsBefore;
  if (outcome.onEnabledControl && runs == 0) {
    out.push_back("the action reached an enabled control but the model did not run");
  } else if (!outcome.onEnabledControl && runs != 0) {
    out.push_back(Text("the action reached a disabled control but the model ran ", runs, " times"));
  }
  for (const std::string& violation : runViolations_) {
    out.push_back(Text("during the action: ", violation));
  }
  // Modal dialogs disable the main window, so it must be enabled again once the action is over.
  if (!dialog_.IsWindowEnabled()) {
    out.push_back("the main window is left disabled");
  }
  for (std::string& violation : CheckPanel(dialog_, lastRun_)) {
    out.push_back(std::move(violation));
  }
  overlay_.Check(out);
  // State is noted after the checks, so coverage counts every panel state reached, whatever was
  // reported.
  NoteState();
}

void WindowWalk::NoteState() {
  Violations ignored;
  // Problems reading the panel are ignored here because CheckPanel has already reported them.
  const std::optional<PanelChoice> choice = ReadChoice(dialog_, ignored);
  if (!choice) {
    return;
  }
  std::size_t state = choice->sanctions ? 1 : 0;
  for (const Kind kind : choice->kinds) {
    // Encodes the choice as a mixed-radix number with the sanctions flag as the top digit and one
    // base-kKindCount digit per kind. Each combination gets its own bit in statesSeen_.
    state = state * kKindCount + static_cast<std::size_t>(kind);
  }
  statesSeen_.set(state);
}

// Reports how many panel states were reached out of all possible ones, how many runs redrew
// shares, and how often each action ran.
std::string WindowWalk::Coverage() const {
  std::string text = Text(statesSeen_.count(), " of ", kPanelStateCount, " panel states, ",
                          correlatedRuns_, " runs with a correlation redrawing shares; actions:");
  for (std::size_t kind = 0; kind < kActionKindCount; ++kind) {
    text += Text(" ", kActionKinds[kind].name, " ", actionCounts_[kind]);
  }
  return text;
}

// Reads the position before and after the key press. A disabled trackbar must not move, an enabled
// one must land where KeyedPosition says, and page keys are not compared.
ActionOutcome WindowWalk::PressTrackbarKey() {
  const TrackbarRow& row = PickAimed<TrackbarRow>(kTrackbars, TrackbarId);
  const TrackbarKey& key = Pick(kTrackbarKeys);
  const bool enabled = dialog_.IsControlEnabled(row.trackbarId);
  const int before = dialog_.TrackbarPos(row.trackbarId);
  QTest::keyClick(Control(row.trackbarId), key.key);
  const int after = dialog_.TrackbarPos(row.trackbarId);
  ActionOutcome outcome{Text("key ", key.name, " on ", row.name, " (", row.trackbarId, ")",
                             Disabled(enabled), ": ", before, " -> ", after),
                        enabled,
                        {}};
  const std::optional<int> expected =
      enabled ? KeyedPosition(key.target, row, before) : std::optional(before);
  if (expected && after != *expected) {
    outcome.violations.push_back(Text("key ", key.name, " moved ", row.name, " from ", before,
                                      " to ", after, ", expected ", *expected));
  }
  return outcome;
}

// The drag distance lies in [-reach, reach], with reach 20 px past the trackbar's width, so the
// mouse can leave either end.
ActionOutcome WindowWalk::DragTrackbarThumb() {
  const TrackbarRow& row = PickAimed<TrackbarRow>(kTrackbars, TrackbarId);
  auto* trackbar = qobject_cast<platform::Trackbar*>(Control(row.trackbarId));
  const int reach = trackbar->width() + kDragOvershoot;
  const int distance = Uniform(-reach, reach);
  const int moves = Uniform(1, kMaxDragMoves);
  const bool enabled = dialog_.IsControlEnabled(row.trackbarId);
  const int before = dialog_.TrackbarPos(row.trackbarId);
  const QPoint grip = trackbar->ThumbRect().center();
  QTest::mousePress(trackbar, Qt::LeftButton, Qt::NoModifier, grip);
  for (int move = 1; move <= moves; ++move) {
    // Moves go to evenly spaced fractions of the distance; 90 px in 3 moves gives offsets 30, 60
    // and 90.
    const QPoint at = grip + QPoint(distance * move / moves, 0);
    // Built by hand so the move event reports the left button as held, as during a real drag.
    QMouseEvent event(QEvent::MouseMove, at, trackbar->mapToGlobal(at), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(trackbar, &event);
  }
  // The release point is the full distance from the grip, matching the last move.
  QTest::mouseRelease(trackbar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(distance, 0));
  const int after = dialog_.TrackbarPos(row.trackbarId);
  ActionOutcome outcome{
      Text("drag ", row.name, " (", row.trackbarId, ") thumb by ", distance, " px in ", moves,
           " moves", Disabled(enabled), ": ", before, " -> ", after),
      enabled,
      {}};
  // The thumb follows the mouse: never against the drag, not at all when disabled.
  const bool against = (after - before) * distance < 0;
  if (against || (!enabled && after != before)) {
    outcome.violations.push_back(
        Text("dragging ", row.name, " by ", distance, " px moved it from ", before, " to ", after));
  }
  return outcome;
}

ActionOutcome WindowWalk::ClickRadioButton() {
  const RadioButtonRow& button =
      PickAimed<RadioButtonRow>(kRadioButtons, [](const RadioButtonRow& row) { return row.id; });
  const bool enabled = dialog_.IsControlEnabled(button.id);
  ClickControl(button.id);
  // Radio clicks are not checked here; the run count and the panel checks in CheckAfter cover
  // them.
  return {Text("click ", kAttrNames[static_cast<std::size_t>(button.attr)], " ",
               kKindNames[static_cast<std::size_t>(button.kind)], " (", button.id, ")",
               Disabled(enabled)),
          enabled,
          {}};
}

ActionOutcome WindowWalk::ClickSanctions() {
  const bool before = dialog_.GetCheck(res::kIdCheckSanctions) != platform::kUnchecked;
  ClickControl(res::kIdCheckSanctions);
  const bool after = dialog_.GetCheck(res::kIdCheckSanctions) != platform::kUnchecked;
  // The Sanctions box is always treated as enabled, so every click must both toggle it and cause a
  // run.
  ActionOutcome outcome{Text("click Sanctions: ", OnOff(before), " -> ", OnOff(after)), true, {}};
  if (after == before) {
    outcome.violations.push_back("the Sanctions box did not toggle");
  }
  return outcome;
}

ActionOutcome WindowWalk::ClickSeriesBox() {
  const int id = Pick(kSeriesBoxes);
  const bool before = dialog_.GetCheck(id) != platform::kUnchecked;
  ClickControl(id);
  const bool after = dialog_.GetCheck(id) != platform::kUnchecked;
  ActionOutcome outcome{
      Text("click series box ", id, ": ", OnOff(before), " -> ", OnOff(after)), true, {}};
  if (after == before) {
    outcome.violations.push_back(Text("series box ", id, " did not toggle"));
  }
  return outcome;
}

ActionOutcome WindowWalk::ClickDumpData() {
  ClickControl(res::kIdButtonDumpData);
  // Tells the overlay to expect one more export, so its next check can confirm the file was
  // written.
  overlay_.ExpectOneMoreExport();
  return {"click Dump data to file", true, {}};
}

ActionOutcome WindowWalk::OpenAndCloseSlopeDialog() {
  const SlopeClosing& closing = Pick(kSlopeClosings);
  auto visit = std::make_shared<SlopeVisit>();
  // The closer must be queued before the click, because the click does not return until the dialog
  // has closed.
  CloseSlopeWhenOpen(visit, &dialog_, closing.buttonId, kSlopeWaitRounds);
  ClickControl(res::kIdButtonSlopeParameter);
  // Any closer rounds still queued now return at once instead of acting on a later dialog.
  visit->pending = false;
  ActionOutcome outcome{Text("open Slope Parameter, close with ", closing.name), true, {}};
  if (!visit->opened) {
    outcome.violations.push_back("the slope dialog did not open");
    return outcome;
  }
  if (!visit->closed) {
    outcome.violations.push_back(Text("the slope dialog stayed open after ", closing.name));
  }
  if (visit->shownText != kSlopeShown) {
    outcome.violations.push_back(
        Text("the slope dialog showed \"", visit->shownText, "\", not \"", kSlopeShown, "\""));
  }
  // While the slope dialog is open the main window must not take input, so an enabled owner is a
  // violation.
  if (visit->ownerWasEnabled) {
    outcome.violations.push_back("the main window took input while the slope dialog was open");
  }
  return outcome;
}

}  // namespace soak
