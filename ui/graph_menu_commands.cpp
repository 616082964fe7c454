/*
 * Builds the graph's popup menu from the window's current state and carries out the item chosen.
 * ShowAt gathers the run on screen, band, kept seed, pins and analyses into the menu items, tracks
 * the popup, and sends the chosen id either to pin removal or to Run. Run turns away run-dependent
 * items when no run is shown, then either calls the window's action callbacks or acts on the parts
 * it holds. Save items go through SaveToFile, which asks for a path, gets the bytes from
 * FileBytes, writes them, and reports any failure in a message box. GraphMenuParts holds
 * references, so the window's state must outlive this object.
 */
#include "ui/graph_menu_commands.h"

#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/picture_encoding.h"
#include "output/output_file.h"
#include "platform/clipboard.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/popup_menu.h"
#include "run_description/rerun_command.h"
#include "run_description/series_writers.h"
#include "ui/graph_menu_state.h"

namespace ui {
namespace {

// The reason shown when FileBytes comes back empty.
constexpr std::string_view kNotMade = "the image could not be made";

// Streams the run's seed, arguments and series through run::WriteCsv into a string that SaveToFile
// then writes whole.
std::string SeriesCsv(const RunOnScreen& run, const model::SeriesPointers& series) {
  std::ostringstream csv;
  run::WriteCsv(csv, {run.seed, run.arguments, series});
  return csv.str();
}

// The path is quoted in the message so that a name with spaces or an empty one still reads
// clearly.
void ReportWriteFailure(const std::string& path, const std::string& reason) {
  platform::ShowMessageBox("Could not save \"" + path + "\": " + reason,
                           platform::MessageIcon::kExclamation);
}

}  // namespace

GraphMenuCommands::GraphMenuCommands(GraphMenuParts parts, GraphMenuActions actions)
    : parts_(parts), actions_(std::move(actions)) {}

void GraphMenuCommands::ShowAt(const platform::Dialog& owner, int x, int y) {
  const std::optional<RunOnScreen>& run = parts_.shownRun;
  // pinTexts is filled by MenuItems and stays alive beside items until TrackPopupMenu returns.
  std::vector<std::string> pinTexts;
  const std::vector<platform::MenuItem> items = MenuItems(
      {run.has_value(), parts_.band.Shown(), parts_.band.Populations(), parts_.keptSeed.Kept(),
       parts_.pins.Runs(), parts_.analyses, run ? &*run : nullptr},
      pinTexts);
  const int chosen = platform::TrackPopupMenu(owner, items, x, y);
  // Pin-removal ids are tried before the fixed items; an id that neither recognises does nothing.
  if (const std::optional<int> pin = RemovedPin(chosen)) {
    parts_.pins.Remove(*pin);
  } else if (const GraphMenuItem* item = FindGraphMenuItem(chosen)) {
    Run(*item);
  }
}

void GraphMenuCommands::Run(const GraphMenuItem& item) {
  const std::optional<RunOnScreen>& run = parts_.shownRun;
  // This guard is what lets the rerun command and the CSV saves in FileBytes dereference the run
  // without checking it again.
  if (item.needsRun && !run) {
    return;
  }
  switch (item.command) {
    case GraphCommand::kCopyGraph:
      platform::CopyPictureToClipboard(actions_.graphPicture());
      return;
    case GraphCommand::kCopyRerunCommand:
      platform::CopyTextToClipboard(run::ShortRerunCommand(run->seed, run->arguments));
      return;
    case GraphCommand::kToggleBand:
      // Toggles pass the opposite of the current state; the window does the switching and the
      // repaint.
      actions_.showBand(!parts_.band.Shown());
      return;
    case GraphCommand::kBandPopulations:
      actions_.setBandPopulations(item.populations);
      return;
    case GraphCommand::kKeepSeed:
      actions_.keepSeed(!parts_.keptSeed.Kept());
      return;
    case GraphCommand::kPinRun:
      actions_.pinThisRun();
      return;
    case GraphCommand::kRemoveAllPins:
      parts_.pins.Clear();
      return;
    case GraphCommand::kOpenAnalysis:
      actions_.openAnalysis(item.analysis);
      return;
    case GraphCommand::kOpenSeriesCsv:
      // A cancelled dialog gives nullopt, and nothing is opened.
      if (const std::optional<std::string> path =
              platform::GetOpenFileName({item.saveTitle, item.fileFilter})) {
        parts_.opener.Open(*path);
      }
      return;
    case GraphCommand::kSaveSeriesCsv:
    case GraphCommand::kSavePinsCsv:
    case GraphCommand::kSaveGraphPng:
    case GraphCommand::kSaveGraphSvg:
      SaveToFile(item);
      return;
  }
}

void GraphMenuCommands::SaveToFile(const GraphMenuItem& item) {
  const std::optional<RunOnScreen>& run = parts_.shownRun;
  // Pictures can be saved with no run shown, so the suggested name may have no seed.
  const std::optional<std::int32_t> seed =
      run ? std::optional<std::int32_t>(run->seed) : std::nullopt;
  const std::optional<std::string> path = platform::GetSaveFileName(
      {item.saveTitle, SuggestedFileName(item, seed), item.fileFilter, item.suffix});
  if (!path) {
    return;
  }
  const std::string bytes = FileBytes(item);
  // Empty bytes means nothing could be made; the failure is reported and no file is created or
  // replaced.
  if (bytes.empty()) {
    ReportWriteFailure(*path, std::string(kNotMade));
    return;
  }
  // Never a FIFO or a device: the window must not wait for a reader.
  if (const output::WriteResult written =
          output::WriteWholeFile(*path, bytes, output::OutputFile::Existing::kReplace,
                                 output::OutputFile::NotRegular::kRefuse);
      !written.Written()) {
    ReportWriteFailure(*path, written.reason);
  }
}

std::string GraphMenuCommands::FileBytes(const GraphMenuItem& item) const {
  // The CSV items need a run on screen, which Run has checked; the pictures do not.
  switch (item.command) {
    case GraphCommand::kSaveSeriesCsv:
      return SeriesCsv(*parts_.shownRun, parts_.model.Series());
    case GraphCommand::kSavePinsCsv:
      return parts_.pins.Csv(*parts_.shownRun, parts_.model.Series());
    case GraphCommand::kSaveGraphPng:
      return platform::PictureAsPng(actions_.graphPicture(), item.scale);
    case GraphCommand::kSaveGraphSvg:
      return platform::PictureAsSvg(actions_.graphPicture());
    // Any other command yields empty bytes, which SaveToFile reports as kNotMade.
    default:
      return {};
  }
}

}  // namespace ui
