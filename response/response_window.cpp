/*
 * Runs a window that plots how one measure of one series responds as one parameter steps through
 * its axis values around the main window's setting. The main window passes a ResponseContext
 * through ShowFor or Follow, and any change of the controls calls Compute. Compute builds a
 * request from the controls and context_, raises generation_, and hands the request to a Worker
 * that runs ComputeResponse off the GUI thread. Progress and finished points return as queued
 * calls on the window's thread, and ShowProgress and Accept drop any whose generation is no longer
 * current. filling_ keeps programmatic changes of the boxes from starting computations, and
 * shownRequest_ records what the plotted curve came from, for saving.
 */
#include "response/response_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "model/distribution_kind.h"
#include "model/result_series.h"
#include "response/close_keys.h"
#include "response/measure_choices.h"
#include "response/picture_files.h"
#include "response/save_dialog.h"
#include "run_description/parameter_relevance.h"
#include "run_description/parameter_table.h"

namespace response {
namespace {

constexpr const char* kTitle = "Corvellan: Parameter Response";
constexpr int kDefaultReplicates = 16;
constexpr int kMostReplicates = 1000;
constexpr QSize kPictureSize{720, 440};
constexpr const char* kNoEffect = " (no effect in this setting)";

constexpr const auto& kMeasures = kMeasureChoices;

// Every core: the window's own computations are short, and each new setting
// of the main window stops the one under way.
unsigned Jobs() {
  // hardware_concurrency may report 0 when it cannot tell, and max keeps at least one job.
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string ToStd(const QString& text) {
  return text.toStdString();
}

}  // namespace

ResponseWindow::ResponseWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QString::fromUtf8(kTitle));
  BuildControls();
  worker_ = std::make_unique<Worker>(
      [this](const Work& work, const std::atomic<bool>& stop) {
        return batch::ComputeResponse(
            work.request, Jobs(), stop, [this, generation = work.generation](std::uint64_t done) {
              QMetaObject::invokeMethod(
                  this, [this, generation, done] { ShowProgress(generation, done); },
                  Qt::QueuedConnection);
            });
      },
      [this](std::uint64_t generation, std::vector<batch::ResponsePoint> points) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, points = std::move(points)]() mutable {
              Accept(generation, std::move(points));
            },
            Qt::QueuedConnection);
      });
}

ResponseWindow::~ResponseWindow() = default;

void ResponseWindow::BuildControls() {
  parameter_ = new QComboBox(this);
  series_ = new QComboBox(this);
  for (const char* name : model::kSeriesNames) series_->addItem(QString::fromUtf8(name));
  measure_ = new QComboBox(this);
  for (const MeasureChoice& choice : kMeasures) measure_->addItem(QString::fromUtf8(choice.text));
  replicates_ = new QSpinBox(this);
  replicates_->setRange(1, kMostReplicates);
  replicates_->setValue(kDefaultReplicates);
  samePopulations_ = new QCheckBox(tr("Same popu&lations at every value"), this);
  samePopulations_->setChecked(true);
  samePopulations_->setToolTip(
      tr("Replicate r of every value runs with the same seed, so that neighbouring values differ "
         "only by the parameter (corvellan-run --same-populations)"));
  status_ = new QLabel(this);
  progress_ = new QProgressBar(this);
  // A range of 0 to 1 at value 0 shows an empty bar until Compute sets the run count.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  cancel_ = new QPushButton(tr("C&ancel"), this);
  cancel_->setEnabled(false);
  plot_ = new ResponsePlot(this);

  auto* choices = new QFormLayout;
  choices->addRow(tr("&Parameter:"), parameter_);
  choices->addRow(tr("&Series:"), series_);
  choices->addRow(tr("&Measure:"), measure_);
  choices->addRow(tr("&Replicates:"), replicates_);
  choices->addRow(samePopulations_);

  auto* saveCsv = new QPushButton(tr("Save as &CSV\u2026"), this);
  auto* savePng = new QPushButton(tr("Save as P&NG\u2026"), this);
  auto* saveSvg = new QPushButton(tr("Save as S&VG\u2026"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(progress_);
  buttons->addWidget(cancel_);
  buttons->addWidget(saveCsv);
  buttons->addWidget(savePng);
  buttons->addWidget(saveSvg);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(plot_, 1);
  layout->addLayout(buttons);

  // Every control change restarts the computation, unless FillParameters or ShowFor is setting the
  // boxes at the time.
  const auto recompute = [this] {
    if (!filling_) Compute();
  };
  connect(parameter_, &QComboBox::currentIndexChanged, this, recompute);
  connect(series_, &QComboBox::currentIndexChanged, this, recompute);
  connect(measure_, &QComboBox::currentIndexChanged, this, recompute);
  connect(replicates_, &QSpinBox::valueChanged, this, recompute);
  connect(samePopulations_, &QCheckBox::toggled, this, recompute);
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  AddCloseKeys(this);
  connect(saveCsv, &QPushButton::clicked, this, [this] {
    AskAndSave(tr("Save as CSV"), tr("CSV files (*.csv)"), "csv", &ResponseWindow::SaveCsv);
  });
  connect(savePng, &QPushButton::clicked, this, [this] {
    AskAndSave(tr("Save as PNG"), tr("PNG images (*.png)"), "png", &ResponseWindow::SavePng);
  });
  connect(saveSvg, &QPushButton::clicked, this, [this] {
    AskAndSave(tr("Save as SVG"), tr("SVG images (*.svg)"), "svg", &ResponseWindow::SaveSvg);
  });
}

// Every axis of the context, those the model does not read in the main
// window's setting marked; the choice is kept.
void ResponseWindow::FillParameters() {
  filling_ = true;
  const int chosen = parameter_->currentIndex();
  const auto textOf = [this](const batch::ResponseAxis& axis) {
    QString text = QString::fromStdString(axis.label);
    if (!run::MattersInSetting(run::ParameterTable()[axis.parameter], context_.arguments)) {
      text += tr(kNoEffect);
    }
    return text;
  };
  if (parameter_->count() != static_cast<int>(context_.axes.size())) {
    parameter_->clear();
    for (const batch::ResponseAxis& axis : context_.axes) parameter_->addItem(textOf(axis));
    // Rebuilding emits currentIndexChanged, which filling_ mutes. The old choice is kept if it is
    // still in range: choice 5 stays 5 when there are now 8 axes, but becomes 0 when there are now
    // 4.
    parameter_->setCurrentIndex(chosen >= 0 && chosen < parameter_->count() ? chosen : 0);
  } else {
    // Only changed texts: each change makes the box measure its items again,
    // and this runs after every run of the main window.
    for (std::size_t a = 0; a < context_.axes.size(); ++a) {
      const QString text = textOf(context_.axes[a]);
      if (parameter_->itemText(static_cast<int>(a)) != text) {
        parameter_->setItemText(static_cast<int>(a), text);
      }
    }
  }
  filling_ = false;
}

std::vector<std::string> ResponseWindow::OfferedParameters() const {
  std::vector<std::string> texts;
  for (int i = 0; i < parameter_->count(); ++i) texts.push_back(ToStd(parameter_->itemText(i)));
  return texts;
}

void ResponseWindow::ShowFor(const batch::ResponseContext& context) {
  context_ = context;
  FillParameters();
  filling_ = true;
  // The parameter is chosen under filling_, so the single Compute below is the only computation
  // started.
  parameter_->setCurrentIndex(static_cast<int>(context_.lastMovedAxis));
  filling_ = false;
  Compute();
  show();
  raise();
  activateWindow();
}

// The chosen parameter is kept, so following the main window only refreshes the texts and the
// curve.
void ResponseWindow::Follow(const batch::ResponseContext& context) {
  context_ = context;
  FillParameters();
  Compute();
}

// Unlike ShowFor, the Choose methods set the controls without filling_, so a change emits the
// control's signal and recomputes. Setting the value already shown emits nothing and starts no
// computation.
void ResponseWindow::ChooseParameter(std::size_t axis) {
  parameter_->setCurrentIndex(static_cast<int>(axis));
}

void ResponseWindow::ChooseMeasure(batch::ResponseMeasure measure) {
  // Picks the row whose measure matches; if no row matches, the box is left as it is.
  for (int i = 0; i < static_cast<int>(std::size(kMeasures)); ++i) {
    if (kMeasures[i].measure == measure) measure_->setCurrentIndex(i);
  }
}

void ResponseWindow::ChooseReplicates(int replicates) {
  replicates_->setValue(replicates);
}

void ResponseWindow::ChooseSamePopulations(bool same) {
  samePopulations_->setChecked(same);
}

batch::ResponseRequest ResponseWindow::RequestNow() const {
  batch::ResponseRequest request;
  request.arguments = context_.arguments;
  request.seed = context_.seed;
  // currentIndex is -1 for an empty box and max turns that into 0; at() would throw with no axes,
  // which Compute rules out by returning first.
  const auto axis = static_cast<std::size_t>(std::max(0, parameter_->currentIndex()));
  request.axis = context_.axes.at(axis);
  // The series and measure boxes were filled in the order of kSeriesNames and kMeasures, so their
  // indices index those tables directly.
  request.series = series_->currentIndex();
  request.measure = kMeasures[static_cast<std::size_t>(measure_->currentIndex())].measure;
  request.replicates = static_cast<std::uint64_t>(replicates_->value());
  request.samePopulations = samePopulations_->isChecked();
  return request;
}

void ResponseWindow::Compute() {
  // Without axes there is nothing to sweep, and RequestNow could not pick an axis.
  if (context_.axes.empty()) return;
  // Raising the generation first makes any result or progress still in flight from an older
  // request stale.
  ++generation_;
  computing_ = true;
  const batch::ResponseRequest request = RequestNow();
  status_->setText(tr("Computing\u2026"));
  // One bar step per run: 21 values at 16 replicates give a maximum of 336.
  progress_->setRange(0, static_cast<int>(request.axis.values.size() * request.replicates));
  progress_->setValue(0);
  cancel_->setEnabled(true);
  Fade(true);
  worker_->Request({request, generation_}, generation_);
}

void ResponseWindow::ShowProgress(std::uint64_t generation, std::uint64_t runsDone) {
  // Reports from an older request, or ones that arrive after Cancel, are dropped.
  if (generation != generation_ || !computing_) return;
  progress_->setValue(static_cast<int>(runsDone));
  Fade(true);
}

// The shown curve and its marker, faded with the progress while a newer one
// is computed.
void ResponseWindow::Fade(bool faded) {
  // Before the first curve there is nothing to dim.
  if (plot_->Data().points.empty()) return;
  PlotData shown = plot_->Data();
  shown.faded = faded;
  shown.note =
      faded ? tr("Computing %1 of %2 runs\u2026").arg(progress_->value()).arg(progress_->maximum())
            : QString();
  plot_->SetData(std::move(shown));
}

void ResponseWindow::Cancel() {
  if (!computing_) return;
  worker_->Cancel();
  // The generation is raised too, so that Accept drops any points the stopped worker still
  // delivers.
  ++generation_;
  computing_ = false;
  cancel_->setEnabled(false);
  Fade(false);
  status_->setText(shownRequest_ ? tr("Stopped; the last curve is shown.")
                                 : tr("Stopped before the first curve."));
}

// Only the newest request's points are shown; the request is made again from
// the controls, which are what that generation asked for.
void ResponseWindow::Accept(std::uint64_t generation, std::vector<batch::ResponsePoint> points) {
  if (generation != generation_) return;
  computing_ = false;
  cancel_->setEnabled(false);
  // Set to the maximum whatever the last progress report said.
  progress_->setValue(progress_->maximum());
  const batch::ResponseRequest request = RequestNow();
  status_->setText(tr("%1 replicates at each of %2 values")
                       .arg(request.replicates)
                       .arg(request.axis.values.size()));
  plot_->SetData(PlotOf(request, std::move(points)));
  // Kept so that SaveCsv writes the request behind the curve on show.
  shownRequest_ = request;
}

PlotData ResponseWindow::PlotOf(const batch::ResponseRequest& request,
                                std::vector<batch::ResponsePoint> points) const {
  PlotData plot;
  plot.points = std::move(points);
  plot.xTitle = QString::fromStdString(request.axis.label);
  plot.yTitle =
      QString::fromUtf8(model::kSeriesNames[request.series]) + QStringLiteral(", ") +
      QString::fromUtf8(kMeasures[static_cast<std::size_t>(measure_->currentIndex())].text);
  const auto& rgb = context_.seriesColours[static_cast<std::size_t>(request.series)];
  // The curve takes the colour the context gives its series, using the first three numbers of that
  // entry as red, green and blue.
  plot.colour = QColor(rgb[0], rgb[1], rgb[2]);
  plot.current = request.axis.current;
  const run::ParameterRow& parameter = run::ParameterTable()[request.axis.parameter];
  // For a parameter of kind type, the x positions are labelled with the distribution kinds' names.
  if (parameter.type == run::ValueType::kKind) {
    for (const std::string_view name : model::kDistributionKindNames) {
      plot.xNames.push_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
  }
  return plot;
}

const PlotData& ResponseWindow::Plot() const {
  return plot_->Data();
}

std::string ResponseWindow::SaveCsv(const std::string& path) const {
  // Before any Accept there is no request, so nothing is written.
  if (!shownRequest_) return "nothing is computed yet";
  return WriteSavedFile(path, batch::ResponseCsv(*shownRequest_, Plot().points));
}

std::string ResponseWindow::SavePng(const std::string& path) const {
  // Painted at the fixed kPictureSize with the window's font, so saved pictures do not depend on
  // the window's size.
  const std::string bytes = PngBytes(kPictureSize, font(), [this](QPainter& painter, QSize size) {
    PaintResponse(painter, size, Plot());
  });
  // An empty result from PngBytes is taken to mean the picture failed.
  if (bytes.empty()) return "the image could not be made";
  return WriteSavedFile(path, bytes);
}

std::string ResponseWindow::SaveSvg(const std::string& path) const {
  return WriteSavedFile(path, SvgBytes(kPictureSize, font(), QString::fromUtf8(kTitle),
                                       [this](QPainter& painter, QSize size) {
                                         PaintResponse(painter, size, Plot());
                                       }));
}

void ResponseWindow::AskAndSave(const QString& title, const QString& filter, const QString& suffix,
                                std::string (ResponseWindow::*save)(const std::string&) const) {
  // The default file name is a fixed stem plus the suffix, and the chosen save member runs with
  // the path the dialog returns.
  response::AskAndSave(*this, QString::fromUtf8(kTitle),
                       {title, filter, QStringLiteral("corvellan-response.") + suffix, suffix},
                       [this, save](const std::string& path) { return (this->*save)(path); });
}

}  // namespace response
