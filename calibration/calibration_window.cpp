/*
 * A window that loads observed data from a CSV, lets the user tick fittable parameters and their
 * prior ranges, runs a particle fit on a background job, and shows the final population as a plot,
 * a summary table and a particle table. StartFit copies the request and the observed points, then
 * starts FitJob with callbacks that queue each report onto the window's thread; Finish keeps the
 * result paired with those copies. fitting_ makes late reports harmless. A chosen particle, or the
 * posterior medians, can be pushed to the main window through moveTrackbars_, with a predicted
 * band through showObserved_. ClearObserved takes that band off again on new data, a new fit or a
 * hide.
 */
#include "calibration/calibration_window.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "abc/model_fit.h"
#include "abc/posterior_predictive.h"
#include "abc/posterior_summary.h"
#include "output/output_file.h"
#include "response/save_dialog.h"
#include "run_description/parameter_table.h"

namespace calibration {
namespace {

constexpr const char* kTitle = "Corvellan: Calibrate to Data";
constexpr int kDefaultParticles = 500;
constexpr int kMostParticles = 100000;
constexpr int kDefaultBudget = 100000;
// The floor of both spin boxes, so the budget can never be set below the particle floor.
constexpr int kFewestParticles = 2;
constexpr double kQuantile = 0.5;
constexpr double kMinAcceptance = 0.01;
// The pixel size of both saved pictures; PNG and SVG paint the same plot at this size.
constexpr QSize kPictureSize{720, 720};
constexpr int kFitColumn = 0;
constexpr int kLowColumn = 1;
constexpr int kHighColumn = 2;
// The particles' table: its fixed columns, then one per fitted parameter.
constexpr int kParticleColumn = 0;
// Column of the weight; particles stay matched to rows by the index kept in the particle column,
// not by row number.
constexpr int kWeightColumn = 1;
constexpr int kDistanceColumn = 2;
constexpr int kSeedColumn = 3;
constexpr int kFirstThetaColumn = 4;
constexpr int kTableRowsShown = 8;
constexpr int kParticleRowsShown = 4;
// Runs of the predicted band: one per particle drawn by weight, at most this
// many, so that it takes a fraction of a second.
constexpr std::size_t kMostPredictiveDraws = 1000;

// One core is left to the main window, whose trackbars must stay quick
// while a fit runs.
unsigned Jobs() {
  // One job fewer than the reported threads, never below one: 8 threads give 7 jobs, 1 gives 1.
  return std::max(1u, std::thread::hardware_concurrency() - 1);
}

QString FromStd(std::string_view text) {
  // The length is passed explicitly because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Ten digits: a trackbar's end such as 0.35000000000000003 shows as 0.35,
// which reads back within the range.
constexpr int kShownDigits = 10;

QString Number(double value) {
  return QString::number(value, 'g', kShownDigits);
}

std::string WriteFile(const std::string& path, const std::string& bytes) {
  // Never a FIFO or a device: the window must not wait for a reader.
  const output::WriteResult written = output::WriteWholeFile(
      path, bytes, output::OutputFile::Existing::kReplace, output::OutputFile::NotRegular::kRefuse);
  // Callers throughout the window read an empty string as success and anything else as the reason
  // it failed.
  return written.Written() ? std::string() : written.reason;
}

// The index of the value nearest value.
std::size_t NearestPosition(const std::vector<double>& values, double value) {
  // Ties keep the earlier index because the comparison is strict; an empty list gives 0. Example:
  // values {0, 0.5, 1} and value 0.3 give index 1.
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (std::abs(values[i] - value) < std::abs(values[nearest] - value)) nearest = i;
  }
  return nearest;
}

// As tall as its rows need, so that the room left goes to the plot.
void FitTableHeight(QTableWidget& table) {
  // Header, frame on both sides and every row's height; setting both the minimum and the maximum
  // fixes the table at exactly that height.
  int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
  for (int row = 0; row < table.rowCount(); ++row) height += table.rowHeight(row);
  table.setMaximumHeight(height);
  table.setMinimumHeight(height);
}

}  // namespace

CalibrationWindow::CalibrationWindow(QWidget* parent, MoveTrackbars moveTrackbars,
                                     ShowObserved showObserved)
    : QWidget(parent, Qt::Window),
      moveTrackbars_(std::move(moveTrackbars)),
      showObserved_(std::move(showObserved)) {
  setWindowTitle(QString::fromUtf8(kTitle));
  setAcceptDrops(true);
  BuildControls();
  // The job is made after the controls; UpdateButtons then leaves Run disabled until data and
  // parameter rows exist.
  job_ = std::make_unique<FitJob>();
  UpdateButtons();
}

CalibrationWindow::~CalibrationWindow() = default;

void CalibrationWindow::BuildControls() {
  auto* open = new QPushButton(tr("&Open Data\u2026"), this);
  observedLabel_ = new QLabel(tr("No data: open a CSV or drop one here."), this);
  observedLabel_->setWordWrap(true);
  auto* dataRow = new QHBoxLayout;
  dataRow->addWidget(open);
  dataRow->addWidget(observedLabel_, 1);

  // Three columns: the tick box with the parameter's name, then the prior's low and high ends as
  // editable text.
  parameters_ = new QTableWidget(0, 3, this);
  parameters_->setHorizontalHeaderLabels({tr("Fit"), tr("Prior from"), tr("to")});
  parameters_->verticalHeader()->hide();
  parameters_->horizontalHeader()->setSectionResizeMode(kFitColumn, QHeaderView::Stretch);
  parameters_->horizontalHeader()->setSectionResizeMode(kLowColumn, QHeaderView::ResizeToContents);
  parameters_->horizontalHeader()->setSectionResizeMode(kHighColumn, QHeaderView::ResizeToContents);
  parameters_->setSelectionMode(QAbstractItemView::SingleSelection);

  particles_ = new QSpinBox(this);
  particles_->setRange(kFewestParticles, kMostParticles);
  particles_->setValue(kDefaultParticles);
  budget_ = new QSpinBox(this);
  // The budget also sets the progress bar's range when a fit starts.
  budget_->setRange(kFewestParticles, std::numeric_limits<int>::max());
  budget_->setValue(kDefaultBudget);
  budget_->setGroupSeparatorShown(true);
  auto* settings = new QFormLayout;
  settings->addRow(tr("&Particles:"), particles_);
  settings->addRow(tr("&Budget of runs:"), budget_);

  run_ = new QPushButton(tr("&Run"), this);
  cancel_ = new QPushButton(tr("&Cancel"), this);
  progress_ = new QProgressBar(this);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  auto* runRow = new QHBoxLayout;
  runRow->addWidget(run_);
  runRow->addWidget(cancel_);
  runRow->addWidget(progress_, 1);

  auto* left = new QVBoxLayout;
  left->addLayout(dataRow);
  left->addWidget(parameters_, 1);
  left->addLayout(settings);
  left->addLayout(runRow);
  left->addWidget(status_);

  // Clicking a particle in the plot chooses it, exactly as the particle table and the Use Medians
  // button do.
  plot_ = new PosteriorPlot(this, [this](std::size_t particle) { ChooseParticle(particle); });
  summary_ = new QTableWidget(0, 4, this);
  summary_->setHorizontalHeaderLabels({tr("Parameter"), tr("Median"), tr("5 %"), tr("95 %")});
  summary_->verticalHeader()->hide();
  summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A cap until a result exists; ShowResult then fixes the height to the rows with FitTableHeight.
  summary_->setMaximumHeight(summary_->horizontalHeader()->sizeHint().height() * kTableRowsShown);

  // Only the four fixed columns at first; FillParticles adds one column per fitted parameter.
  particleTable_ = new QTableWidget(0, kFirstThetaColumn, this);
  particleTable_->verticalHeader()->hide();
  particleTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  particleTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  particleTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  particleTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  particleTable_->setMinimumHeight(particleTable_->horizontalHeader()->sizeHint().height() *
                                   kParticleRowsShown);
  particleTable_->setToolTip(
      tr("The final population's particles: choose one to show it in the main window"));
  chosenLabel_ = new QLabel(this);
  useMedians_ = new QPushButton(tr("Use Posterior M&edians"), this);

  showInMain_ = new QPushButton(tr("Show in &Main Window"), this);
  saveParticles_ = new QPushButton(tr("Save Particles as CS&V\u2026"), this);
  savePng_ = new QPushButton(tr("Save Plot as P&NG\u2026"), this);
  saveSvg_ = new QPushButton(tr("Save Plot as &SVG\u2026"), this);
  auto* showRow = new QHBoxLayout;
  showRow->addWidget(showInMain_);
  showRow->addWidget(useMedians_);
  showRow->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveParticles_);
  buttons->addWidget(savePng_);
  buttons->addWidget(saveSvg_);

  auto* right = new QVBoxLayout;
  right->addWidget(plot_, 3);
  right->addWidget(summary_);
  right->addWidget(particleTable_, 1);
  right->addWidget(chosenLabel_);
  right->addLayout(showRow);
  right->addLayout(buttons);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 2);
  layout->addLayout(right, 3);

  connect(open, &QPushButton::clicked, this, [this] { AskAndLoad(); });
  connect(run_, &QPushButton::clicked, this, [this] {
    if (const std::string e = StartFit(); !e.empty()) {
      status_->setText(FromStd(e));
    }
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelFit(); });
  connect(particleTable_, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem*> selected = particleTable_->selectedItems();
    if (selected.isEmpty()) return;
    // The particle's index is read from the particle column's UserRole, so it is right whichever
    // cell was clicked and however the table is sorted.
    const QTableWidgetItem* first = particleTable_->item(selected.front()->row(), kParticleColumn);
    ChooseParticle(first->data(Qt::UserRole).toULongLong());
  });
  // No particle means the posterior medians.
  connect(useMedians_, &QPushButton::clicked, this, [this] { ChooseParticle(std::nullopt); });
  connect(showInMain_, &QPushButton::clicked, this, [this] {
    if (const std::string e = ShowInMainWindow(); !e.empty()) status_->setText(FromStd(e));
  });
  connect(saveParticles_, &QPushButton::clicked, this, [this] {
    AskAndSave(tr("Save Particles"), tr("CSV files (*.csv)"), "csv",
               &CalibrationWindow::SaveParticles);
  });
  connect(savePng_, &QPushButton::clicked, this, [this] {
    AskAndSave(tr("Save Plot as PNG"), tr("PNG images (*.png)"), "png",
               &CalibrationWindow::SavePng);
  });
  connect(saveSvg_, &QPushButton::clicked, this, [this] {
    AskAndSave(tr("Save Plot as SVG"), tr("SVG images (*.svg)"), "svg",
               &CalibrationWindow::SaveSvg);
  });
  // Ctrl+W spelled out: a platform whose standard Close is Ctrl+W as well
  // would find two shortcuts on one key and fire neither.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    // Both keys close the window, and the resulting hide takes the observed data off the main
    // window.
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
  resize(1000, 760);
}

void CalibrationWindow::FillParameters() {
  // The rows stay as the user left them; only a first context makes them.
  if (!rowAxes_.empty()) return;
  for (std::size_t a = 0; a < context_.axes.size(); ++a) {
    const batch::ResponseAxis& axis = context_.axes[a];
    // Axes that cannot be fitted get no row, which is why row numbers and axis indices differ.
    if (!abc::IsFittable(axis.parameter)) continue;
    const int row = parameters_->rowCount();
    parameters_->insertRow(row);
    auto* name = new QTableWidgetItem(FromStd(axis.label));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    name->setCheckState(Qt::Unchecked);
    name->setToolTip(FromStd(run::ParameterTable()[axis.parameter].meaning));
    parameters_->setItem(row, kFitColumn, name);
    // The prior starts as the trackbar's range under the current arguments.
    const abc::PriorRange prior = abc::TrackbarPrior(axis.parameter, context_.arguments);
    parameters_->setItem(row, kLowColumn, new QTableWidgetItem(Number(prior.low)));
    parameters_->setItem(row, kHighColumn, new QTableWidgetItem(Number(prior.high)));
    rowAxes_.push_back(a);
  }
}

void CalibrationWindow::ShowFor(const batch::ResponseContext& context) {
  Follow(context);
  show();
  raise();
  activateWindow();
}

void CalibrationWindow::Follow(const batch::ResponseContext& context) {
  // The context is replaced on every call; ReadRequest, ShowResult and ShowInMainWindow all read
  // the latest one.
  context_ = context;
  FillParameters();
  UpdateButtons();
}

std::string CalibrationWindow::LoadObserved(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return file.errorString().toStdString();
  // One byte more than the limit is read, so a longer file arrives longer than the limit instead
  // of cut to fit it.
  const QByteArray bytes = file.read(static_cast<qint64>(run::kMaxObservedDataBytes) + 1);
  const run::ObservedDataReading read = run::ReadObservedData(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // On a read error the data already loaded is kept unchanged.
  if (!read.data) return read.error;
  // Any band drawn for the old data is taken off the main window before the new data replaces it.
  ClearObserved();
  observed_ = read.data;
  observedPath_ = path;
  int series = 0;
  for (const bool given : observed_->columns) series += given ? 1 : 0;
  observedLabel_->setText(tr("%1: %2 observed values of %3 series")
                              .arg(QFileInfo(QString::fromStdString(path)).fileName())
                              .arg(observed_->points.size())
                              .arg(series));
  UpdateButtons();
  return {};
}

void CalibrationWindow::ChooseParameter(std::string_view name, bool fitted, const QString& low,
                                        const QString& high) {
  // Every row whose parameter has this name is updated; an unknown name changes nothing, and an
  // empty low or high leaves that end's text as it is.
  for (int row = 0; row < parameters_->rowCount(); ++row) {
    const batch::ResponseAxis& axis = context_.axes[rowAxes_[static_cast<std::size_t>(row)]];
    if (run::ParameterTable()[axis.parameter].name != name) continue;
    parameters_->item(row, kFitColumn)->setCheckState(fitted ? Qt::Checked : Qt::Unchecked);
    if (!low.isEmpty()) parameters_->item(row, kLowColumn)->setText(low);
    if (!high.isEmpty()) parameters_->item(row, kHighColumn)->setText(high);
  }
}

void CalibrationWindow::SetParticles(int particles) {
  particles_->setValue(particles);
}

void CalibrationWindow::SetBudget(int budget) {
  budget_->setValue(budget);
}

// The fit the controls ask for, checked as the runner checks its options.
std::string CalibrationWindow::ReadRequest(abc::FitRequest& request) const {
  // Fills request and returns an empty string when it is valid, otherwise the reason for refusing
  // it.
  if (!observed_) return "Open the observed data first.";
  request.arguments = context_.arguments;
  request.observedPath = observedPath_;
  for (int row = 0; row < parameters_->rowCount(); ++row) {
    if (parameters_->item(row, kFitColumn)->checkState() != Qt::Checked) continue;
    const batch::ResponseAxis& axis = context_.axes[rowAxes_[static_cast<std::size_t>(row)]];
    // Each ticked row is turned into text of the form name=low:high, so it goes through the same
    // parser as the runner's options.
    const std::string text = std::string(run::ParameterTable()[axis.parameter].name) + '=' +
                             parameters_->item(row, kLowColumn)->text().trimmed().toStdString() +
                             ':' +
                             parameters_->item(row, kHighColumn)->text().trimmed().toStdString();
    abc::FittedParameter fitted;
    if (std::string e = abc::ReadFittedParameter(text, context_.arguments, fitted); !e.empty()) {
      return axis.label + ": " + e;
    }
    request.fitted.push_back(fitted);
  }
  if (request.fitted.empty()) return "Tick a parameter to fit.";
  if (request.fitted.size() > abc::kMaxFittedParameters) {
    return "At most " + std::to_string(abc::kMaxFittedParameters) +
           " parameters are fitted at once.";
  }
  request.settings.particles = static_cast<std::size_t>(particles_->value());
  request.settings.budget = static_cast<std::uint64_t>(budget_->value());
  request.settings.quantile = kQuantile;
  request.settings.minAcceptance = kMinAcceptance;
  // The seed comes from the context, so the same context, data and settings repeat the fit.
  request.settings.seed = context_.seed;
  std::vector<abc::PriorRange> priors;
  for (const abc::FittedParameter& f : request.fitted) priors.push_back(f.prior);
  // The last check looks at the priors and settings together.
  return abc::FitSettingsRefusal(priors, request.settings);
}

std::string CalibrationWindow::StartFit() {
  if (fitting_) return "A fit is running.";
  abc::FitRequest request;
  if (std::string e = ReadRequest(request); !e.empty()) return e;
  // The request and the observed points are copied, so loading new data or editing rows during the
  // fit cannot change what the result is paired with.
  runningRequest_ = request;
  runningObserved_ = observed_->points;
  fitting_ = true;
  // A band shown for an earlier result is withdrawn as the new fit begins.
  ClearObserved();
  progress_->setRange(0, budget_->value());
  progress_->setValue(0);
  status_->setText(tr("Population 0 from the priors\u2026"));
  UpdateButtons();
  FitJob::Reports reports;
  // The reports arrive on the job's threads; the queued invokeMethod runs the handler on the
  // window's thread instead.
  reports.progress = [this](std::uint64_t runs) {
    QMetaObject::invokeMethod(
        this, [this, runs] { Progress(runs); }, Qt::QueuedConnection);
  };
  reports.population = [this](const abc::Population& population) {
    // Index, tolerance and acceptance are copied out, so the queued call holds no reference to the
    // population.
    const std::size_t index = population.index;
    const double tolerance = population.tolerance;
    const double acceptance = population.acceptanceRate;
    QMetaObject::invokeMethod(
        this,
        [this, index, tolerance, acceptance] { PopulationDone(index, tolerance, acceptance); },
        Qt::QueuedConnection);
  };
  // The lambda is mutable so the moved-in result can be moved on into Finish.
  reports.done = [this](abc::FitResult result) {
    QMetaObject::invokeMethod(
        this, [this, result = std::move(result)]() mutable { Finish(std::move(result)); },
        Qt::QueuedConnection);
  };
  job_->Start(request, observed_->points, Jobs(), std::move(reports));
  return {};
}

void CalibrationWindow::CancelFit() {
  // This only asks the job to stop; Finish still comes through the done report.
  if (fitting_) job_->Cancel();
}

void CalibrationWindow::Progress(std::uint64_t runs) {
  // Reports queued before Finish but delivered after it are ignored.
  if (!fitting_) return;
  // Clamped to the bar's maximum, because runs can pass the budget: budget 100000 with 100250 runs
  // shows 100000.
  progress_->setValue(static_cast<int>(
      std::min<std::uint64_t>(runs, static_cast<std::uint64_t>(progress_->maximum()))));
}

void CalibrationWindow::PopulationDone(std::size_t index, double tolerance, double acceptance) {
  if (!fitting_) return;
  // Tolerance shows 4 significant digits and acceptance a percentage with one decimal: 0.0523
  // shows as 5.2 %.
  status_->setText(tr("Population %1 done: tolerance %2, %3 % of proposals accepted\u2026")
                       .arg(index)
                       .arg(tolerance, 0, 'g', 4)
                       .arg(100.0 * acceptance, 0, 'f', 1));
}

void CalibrationWindow::Finish(abc::FitResult result) {
  // Cleared first, so any progress or population report still queued is dropped.
  fitting_ = false;
  const bool failed = result.end == abc::FitEnd::kFailed;
  // A stopped fit that finished at least one population is still shown. Otherwise the previous
  // result, if any, stays on display.
  if (!failed && !result.populations.empty()) {
    result_ = std::move(result);
    // Saves and predictions use the request and data that produced this result, not what the
    // controls now say.
    resultRequest_ = runningRequest_;
    resultObserved_ = runningObserved_;
    ShowResult();
    status_->setText(tr("Done: %1; %2 runs, %3 populations.")
                         .arg(FromStd(abc::DescribeFitEnd(result_->end)))
                         .arg(result_->simulations)
                         .arg(result_->populations.size()));
  } else {
    status_->setText(failed ? FromStd(result.failure)
                            : tr("Stopped before the first population was finished."));
  }
  // The bar is filled whatever the ending.
  progress_->setValue(progress_->maximum());
  UpdateButtons();
}

void CalibrationWindow::ShowResult() {
  const abc::Population& last = result_->populations.back();
  PosteriorPlotData shown;
  shown.population = last;
  summary_->setRowCount(0);
  for (std::size_t p = 0; p < resultRequest_->fitted.size(); ++p) {
    const abc::FittedParameter& fitted = resultRequest_->fitted[p];
    QString name = FromStd(run::ParameterTable()[fitted.parameter].name);
    // An axis label replaces the table's name when an axis has this parameter; the last such axis
    // wins.
    for (const batch::ResponseAxis& axis : context_.axes) {
      if (axis.parameter == fitted.parameter) name = FromStd(axis.label);
    }
    shown.names.push_back(name);
    shown.priors.push_back(fitted.prior);
    // Parameter p of the request is theta[p] of every particle, so the summary and the table
    // columns line up.
    const abc::MarginalSummary summary = abc::SummariseParameter(last, p);
    const int row = summary_->rowCount();
    summary_->insertRow(row);
    summary_->setItem(row, 0, new QTableWidgetItem(name));
    int column = 1;
    for (const double value : {summary.median, summary.q05, summary.q95}) {
      summary_->setItem(row, column++, new QTableWidgetItem(QString::number(value, 'g', 4)));
    }
  }
  plot_->SetData(std::move(shown));
  FitTableHeight(*summary_);
  // A new result starts from the medians, not from a particle of an earlier fit.
  chosen_.reset();
  FillParticles();
  ShowChosen();
}

void CalibrationWindow::FillParticles() {
  const abc::Population& last = result_->populations.back();
  // Sorting is off while filling, since a sorted table moves rows as items are set and later items
  // would land in the wrong rows.
  particleTable_->setSortingEnabled(false);
  // The blocker keeps the refill from reaching ChooseParticle through selection changes.
  const QSignalBlocker blocker(particleTable_);
  particleTable_->clearContents();
  const std::size_t fittedCount = resultRequest_->fitted.size();
  particleTable_->setColumnCount(kFirstThetaColumn + static_cast<int>(fittedCount));
  QStringList headers = {tr("Particle"), tr("Weight"), tr("Distance"), tr("Seed")};
  for (const QString& name : plot_->Data().names) headers.push_back(name);
  particleTable_->setHorizontalHeaderLabels(headers);
  particleTable_->setRowCount(static_cast<int>(last.particles.size()));
  const auto numberItem = [](double value, int digits) {
    auto* item = new QTableWidgetItem;
    // Rounded through text, then stored as a number, so the column shows the rounded value but
    // still sorts numerically.
    item->setData(Qt::DisplayRole, QString::number(value, 'g', digits).toDouble());
    return item;
  };
  constexpr int kDigits = 4;
  for (std::size_t i = 0; i < last.particles.size(); ++i) {
    const abc::Particle& particle = last.particles[i];
    const int row = static_cast<int>(i);
    auto* index = new QTableWidgetItem;
    index->setData(Qt::DisplayRole, static_cast<qulonglong>(i));
    // UserRole keeps the particle index as the key that selection handling and ShowChosen look up
    // once the user has re-sorted.
    index->setData(Qt::UserRole, static_cast<qulonglong>(i));
    particleTable_->setItem(row, kParticleColumn, index);
    particleTable_->setItem(row, kWeightColumn, numberItem(particle.weight, kDigits));
    particleTable_->setItem(row, kDistanceColumn, numberItem(particle.distance, kDigits));
    auto* seed = new QTableWidgetItem;
    seed->setData(Qt::DisplayRole, particle.seed);
    particleTable_->setItem(row, kSeedColumn, seed);
    for (std::size_t p = 0; p < fittedCount; ++p) {
      particleTable_->setItem(row, kFirstThetaColumn + static_cast<int>(p),
                              numberItem(particle.theta[p], kShownDigits));
    }
  }
  particleTable_->setSortingEnabled(true);
  // The table goes back to particle order after every refill.
  particleTable_->sortByColumn(kParticleColumn, Qt::AscendingOrder);
}

std::string CalibrationWindow::ChooseParticle(std::optional<std::size_t> particle) {
  if (!result_) return "Run a fit first.";
  // An index past the final population is refused; no particle, meaning the medians, is accepted
  // whenever a result exists.
  if (particle && *particle >= result_->populations.back().particles.size()) {
    return "There is no particle " + std::to_string(*particle) + ".";
  }
  chosen_ = particle;
  ShowChosen();
  return {};
}

// The chosen particle in the plot, the table and the label.
void CalibrationWindow::ShowChosen() {
  plot_->SetChosen(chosen_);
  // Blocked so that selectRow does not fire itemSelectionChanged and re-enter ChooseParticle.
  const QSignalBlocker blocker(particleTable_);
  particleTable_->clearSelection();
  if (chosen_) {
    // Every row is searched, because sorting may have moved the chosen particle's row.
    for (int row = 0; row < particleTable_->rowCount(); ++row) {
      const QTableWidgetItem* item = particleTable_->item(row, kParticleColumn);
      if (item == nullptr || item->data(Qt::UserRole).toULongLong() != *chosen_) continue;
      particleTable_->selectRow(row);
      particleTable_->scrollToItem(item);
    }
  }
  chosenLabel_->setText(ChosenText());
  UpdateButtons();
}

QString CalibrationWindow::ChosenText() const {
  // Before any result the label is left empty.
  if (!result_) return {};
  if (!chosen_) {
    return tr("Shown: the posterior medians. Choose a particle in the table or a pair.");
  }
  const abc::Particle& particle = result_->populations.back().particles[*chosen_];
  return tr("Shown: particle %1, seed %2, weight %3, distance %4.")
      .arg(*chosen_)
      .arg(particle.seed)
      .arg(particle.weight, 0, 'g', 4)
      .arg(particle.distance, 0, 'g', 4);
}

std::string CalibrationWindow::ShowInMainWindow() {
  if (!result_) return "Run a fit first.";
  if (!moveTrackbars_) return "There is no main window to show it in.";
  std::vector<std::pair<std::size_t, std::size_t>> moves;
  const abc::Population& last = result_->populations.back();
  for (std::size_t p = 0; p < resultRequest_->fitted.size(); ++p) {
    // Each fitted parameter takes the chosen particle's value or the posterior median.
    const double value =
        chosen_ ? last.particles[*chosen_].theta[p] : abc::SummariseParameter(last, p).median;
    for (std::size_t a = 0; a < context_.axes.size(); ++a) {
      if (context_.axes[a].parameter != resultRequest_->fitted[p].parameter) continue;
      // Each axis of that parameter moves to its nearest trackbar position; moves holds (axis,
      // position) pairs.
      moves.emplace_back(a, NearestPosition(context_.axes[a].values, value));
    }
  }
  moveTrackbars_(std::move(moves));
  // The trackbars are moved even when there is no band to show.
  if (!showObserved_) return {};
  // One run per particle, at most 1000: 500 particles give 500 runs and 5000 give 1000.
  const std::size_t draws = std::min(last.particles.size(), kMostPredictiveDraws);
  abc::PredictiveBand band =
      abc::PosteriorPredictive(resultRequest_->arguments, resultRequest_->fitted, last,
                               resultRequest_->settings.seed, draws);
  // On this error the trackbars have already moved.
  if (!band.error.empty()) return "The predicted band could not be made: " + band.error;
  showObserved_(resultObserved_, std::move(band.statistics));
  // This flag tells ClearObserved that something is on the main window to take off.
  observedShown_ = true;
  return {};
}

void CalibrationWindow::ClearObserved() {
  // The main window is told only when a band is actually shown.
  if (!observedShown_ || !showObserved_) return;
  observedShown_ = false;
  showObserved_({}, {});
}

void CalibrationWindow::hideEvent(QHideEvent* event) {
  // Closing the window takes its data off the main window's graph.
  if (!event->spontaneous()) ClearObserved();
  QWidget::hideEvent(event);
}

QString CalibrationWindow::Status() const {
  return status_->text();
}

void CalibrationWindow::UpdateButtons() {
  // Run needs observed data, at least one parameter row and no fit running.
  run_->setEnabled(!fitting_ && observed_.has_value() && !rowAxes_.empty());
  cancel_->setEnabled(fitting_);
  const bool shown = result_.has_value();
  showInMain_->setEnabled(shown && static_cast<bool>(moveTrackbars_));
  // Use Medians is useful only while a particle is chosen.
  useMedians_->setEnabled(chosen_.has_value());
  saveParticles_->setEnabled(shown);
  savePng_->setEnabled(shown);
  saveSvg_->setEnabled(shown);
}

std::string CalibrationWindow::SaveParticles(const std::string& path) const {
  if (!result_) return "nothing is fitted yet";
  return WriteFile(path, abc::FitCsv(*resultRequest_, *result_));
}

std::string CalibrationWindow::SavePng(const std::string& path) const {
  QImage image(kPictureSize, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintPosterior(painter, kPictureSize, plot_->Data());
  }
  QByteArray bytes;
  // The image is encoded in memory and written through WriteFile, so PNG files follow the same
  // replace and refuse rules as the other saves.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return "the image could not be made";
  return WriteFile(path, bytes.toStdString());
}

std::string CalibrationWindow::SaveSvg(const std::string& path) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(kPictureSize);
  generator.setViewBox(QRect(QPoint(0, 0), kPictureSize));
  generator.setTitle(QString::fromUtf8(kTitle));
  {
    // The painter ends before the bytes are read, so the generator has written the whole SVG.
    QPainter painter(&generator);
    PaintPosterior(painter, kPictureSize, plot_->Data());
  }
  return WriteFile(path, bytes.toStdString());
}

void CalibrationWindow::AskAndSave(const QString& title, const QString& filter,
                                   const QString& suffix,
                                   std::string (CalibrationWindow::*save)(const std::string&)
                                       const) {
  // The suggested file name is corvellan-posterior with the suffix; the member pointer is bound to
  // this window.
  response::AskAndSave(*this, QString::fromUtf8(kTitle),
                       {title, filter, QStringLiteral("corvellan-posterior.") + suffix, suffix},
                       [this, save](const std::string& path) { return (this->*save)(path); });
}

void CalibrationWindow::AskAndLoad() {
  QFileDialog dialog(this, tr("Open Observed Data"), QString(),
                     tr("CSV files (*.csv);;All files (*)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // A cancelled dialog or an empty selection does nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  if (const std::string e = LoadObserved(path.toStdString()); !e.empty()) {
    QMessageBox::warning(this, QString::fromUtf8(kTitle),
                         tr("Could not open \"%1\": %2").arg(path, FromStd(e)));
  }
}

void CalibrationWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* mime = event->mimeData();
  // Only a single local file is accepted; other drags are left unaccepted and no drop follows.
  if (mime->hasUrls() && mime->urls().size() == 1 && mime->urls().front().isLocalFile()) {
    event->acceptProposedAction();
  }
}

void CalibrationWindow::dropEvent(QDropEvent* event) {
  // A drop arrives only after dragEnterEvent accepted one local URL, so the first URL is the file.
  const QString path = event->mimeData()->urls().front().toLocalFile();
  event->acceptProposedAction();
  if (const std::string e = LoadObserved(path.toStdString()); !e.empty()) {
    QMessageBox::warning(this, QString::fromUtf8(kTitle),
                         tr("Could not open \"%1\": %2").arg(path, FromStd(e)));
  }
}

}  // namespace calibration
