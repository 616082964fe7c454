/*
 * Drives the calibration window through its public calls and Qt test events. A fixture opens it on
 * a context built as the main window builds one, with callbacks that record the trackbar moves it
 * asks for and the observed data and predictive band it asks the main window to overlay. Tests
 * load observed CSV made by a seeded run, tick parameters and start an ABC fit, then wait for it
 * while events are processed. They check refusals, agreement with abc::RunAbcSmc on one thread,
 * saved files, choosing a particle by mouse and key, taking overlays off, cancelling, the closing
 * keys and clipped text.
 */
#include "calibration/calibration_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "abc/model_fit.h"
#include "abc/posterior_predictive.h"
#include "abc/posterior_summary.h"
#include "batch/run_values.h"
#include "batch/seeded_run.h"
#include "run_description/parameter_table.h"
#include "tests/support/case_name.h"

namespace calibration {
namespace {

// A fit is waited for up to two minutes; kSeed is the context seed that the fit's settings must
// carry.
constexpr int kWaitMs = 120'000;
constexpr std::int32_t kSeed = 31;

// The main window's context at its start: every trackbar parameter as an
// axis over its positions, as the main window makes them.
batch::ResponseContext StartContext() {
  batch::ResponseContext context;
  context.arguments = run::DefaultRunArguments();
  context.seed = kSeed;
  const auto parameters = run::ParameterTable();
  for (std::size_t p = 0; p < parameters.size(); ++p) {
    const run::ParameterRow& row = parameters[p];
    // A share parameter's axis holds counts: the position value times the agent count, cut to an
    // int by the cast and then turned back into a double by the conditional.
    const bool share = row.fedBy.feeder == run::Feeder::kTrackbarShare;
    // Only trackbar-fed parameters get an axis; p is kept as the parameter's index in the table,
    // which the fit's parameters are compared against.
    if (row.fedBy.feeder != run::Feeder::kTrackbar && !share) continue;
    batch::ResponseAxis axis{std::string(row.panel.name), p, {}, 0};
    const run::TrackbarRange& range = row.panel.trackbar;
    for (int position = range.minimum; position <= range.maximum; ++position) {
      const double value = run::rows::PositionValue(position);
      axis.values.push_back(share ? static_cast<int>(value * context.arguments.agentCount) : value);
    }
    // current is the start position's offset from the minimum, and so the index of the start value
    // in values.
    axis.current = static_cast<std::size_t>(range.start - range.minimum);
    context.axes.push_back(std::move(axis));
  }
  return context;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CalibrationWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX of the buffer it is given, so the string is passed writable and
    // becomes a fresh folder for this test alone.
    std::string name = (std::filesystem::temp_directory_path() / "corvellan-fit-XXXXXX").string();
    folder_ = ::mkdtemp(name.data());
    window_ = std::make_unique<CalibrationWindow>(
        nullptr,
        [this](std::vector<std::pair<std::size_t, std::size_t>> moves) {
          moves_ = std::move(moves);
        },
        [this](std::vector<run::ObservedPoint> points, std::vector<batch::SummaryStatistics> band) {
          ++overlaysShown_;
          observedShown_ = std::move(points);
          bandShown_ = std::move(band);
        });
    // The window starts on the same context that the tests rebuild with StartContext, so the axis
    // and position indices in moves_ can be looked up there.
    window_->ShowFor(StartContext());
  }
  void TearDown() override {
    window_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The first-order rate of a run at J 0.3 and T Value 0.6, every step.
  std::string MadeData() {
    model::RunArguments truth = run::DefaultRunArguments();
    truth.paramJ = 0.3;
    truth.valueT = 0.6;
    batch::SeededRunner runner;
    std::vector<float> values(batch::kValuesPerRun);
    // Seed 5 fixes the run, so every test fits the same made data.
    runner.Run(truth, 5, values);
    std::string text = "step,firstOrderRate\n";
    for (int k = 0; k < model::kStepCount; ++k) {
      // One row per step, all holding the first-order rate series of that run.
      text += std::to_string(k) + ',' +
              std::to_string(values[batch::ValueIndex(model::kFirstOrderRate, k)]) + '\n';
    }
    return WriteData("made.csv", text);
  }

  std::string WriteData(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Polls Fitting() while letting events run; false means the fit had not ended after kWaitMs.
  bool WaitForFit() {
    return QTest::qWaitFor([this] { return !window_->Fitting(); }, kWaitMs);
  }

  std::filesystem::path folder_;
  std::unique_ptr<CalibrationWindow> window_;
  // A small fit of two parameters to made data, finished.
  void SmallFit() {
    // Every call that can refuse returns an empty string when it succeeds.
    ASSERT_EQ(window_->LoadObserved(MadeData()), "");
    window_->ChooseParameter("paramJ", true);
    window_->ChooseParameter("valueT", true);
    // 60 particles: the keyboard test finds the particle table by this row count, and particle 7
    // exists.
    window_->SetParticles(60);
    window_->SetBudget(1200);
    ASSERT_EQ(window_->StartFit(), "");
    ASSERT_TRUE(WaitForFit());
    ASSERT_TRUE(window_->Result().has_value()) << window_->Status().toStdString();
  }

  std::vector<std::pair<std::size_t, std::size_t>> moves_;
  int overlaysShown_ = 0;
  std::vector<run::ObservedPoint> observedShown_;
  std::vector<batch::SummaryStatistics> bandShown_;
};

TEST_F(CalibrationWindowTest, RefusesABadFileAndKeepsTheDataItHad) {
  // A good load first, so the later failures can be seen to keep it.
  ASSERT_EQ(window_->LoadObserved(MadeData()), "");
  const std::string bad = WriteData("bad.csv", "step,firstOrderRate\n0,0.5\n0,0.5\n");
  EXPECT_EQ(window_->LoadObserved(bad), "line 3, field step: step 0 is given twice");
  EXPECT_NE(window_->LoadObserved((folder_ / "missing.csv").string()), "");
  window_->ChooseParameter("paramJ", true);
  window_->SetParticles(20);
  window_->SetBudget(100);
  ASSERT_EQ(window_->StartFit(), "");
  ASSERT_TRUE(WaitForFit());
  // The fit's request still names made.csv, so neither the bad file nor the missing one replaced
  // the data.
  ASSERT_TRUE(window_->ResultRequest().has_value());
  EXPECT_EQ(window_->ResultRequest()->observedPath, (folder_ / "made.csv").string());
}

struct RefusalCase {
  const char* name;
  bool withData;
  std::vector<std::string> ticked;
  QString low;
  std::string refusal;
};

const RefusalCase kRefusals[] = {
    {"NoData", false, {"paramJ"}, {}, "Open the observed data first."},
    {"NothingTicked", true, {}, {}, "Tick a parameter to fit."},
    {"PriorNotANumber", true, {"paramJ"}, "x", "J: paramJ, low end: expected a number, got \"x\""},
    {"PriorPastTheTrackbar",
     true,
     {"paramJ"},
     "-0.5",
     "J: paramJ: the prior must lie within the trackbar's range, 0 to 1"},
    {"SevenTicked",
     true,
     {"paramJ", "paramX", "medianR", "sigmaR", "valueI", "sigmaI", "valueT"},
     {},
     "At most 6 parameters are fitted at once."},
};

class CalibrationRefusals : public CalibrationWindowTest,
                            public testing::WithParamInterface<RefusalCase> {};

TEST_P(CalibrationRefusals, NameTheFaultAndStartNothing) {
  const RefusalCase& c = GetParam();
  if (c.withData) {
    ASSERT_EQ(window_->LoadObserved(MadeData()), "");
  }
  // c.low goes to each ticked parameter as the text of its prior's low end; the cases with a
  // faulty prior tick only paramJ.
  for (const std::string& name : c.ticked) window_->ChooseParameter(name, true, c.low);
  EXPECT_EQ(window_->StartFit(), c.refusal);
  // A refusal must leave the window not fitting.
  EXPECT_FALSE(window_->Fitting());
}

INSTANTIATE_TEST_SUITE_P(Cases, CalibrationRefusals, testing::ValuesIn(kRefusals),
                         test_support::CaseName());

// The window's fit is the runner's: the same particles as the sampler gives
// on one thread, its particles saved as the runner writes them, and the
// trackbars moved to the positions nearest the medians.
TEST_F(CalibrationWindowTest, FitsAsTheRunnerDoesAndMovesTheTrackbarsToTheMedians) {
  ASSERT_EQ(window_->LoadObserved(MadeData()), "");
  window_->ChooseParameter("paramJ", true);
  // valueT gets a prior of 0.2 to 0.9, read back below through request.fitted[1].prior.low.
  window_->ChooseParameter("valueT", true, "0.2", "0.9");
  window_->SetParticles(100);
  window_->SetBudget(3000);
  ASSERT_EQ(window_->StartFit(), "");
  // Fitting is true straight after StartFit returns, before any wait.
  EXPECT_TRUE(window_->Fitting());
  ASSERT_TRUE(WaitForFit());
  ASSERT_TRUE(window_->Result().has_value()) << window_->Status().toStdString();
  const abc::FitRequest& request = *window_->ResultRequest();
  ASSERT_EQ(request.fitted.size(), 2u);
  EXPECT_EQ(request.fitted[1].prior.low, 0.2);
  EXPECT_EQ(request.settings.seed, kSeed);

  // The same fit is run again here without the window: from its request and the observed file it
  // names, with 1 given to ModelSimulator and a stop flag that stays false.
  const std::atomic<bool> stop{false};
  std::vector<abc::PriorRange> priors;
  for (const abc::FittedParameter& f : request.fitted) priors.push_back(f.prior);
  const run::ObservedDataReading observed = run::ReadObservedData(ReadFile(request.observedPath));
  abc::ModelSimulator simulator(request.arguments, request.fitted, observed.data->points, 1, stop);
  const abc::FitResult alone = abc::RunAbcSmc(priors, request.settings, simulator);
  const abc::Population& shown = window_->Result()->populations.back();
  ASSERT_EQ(alone.populations.size(), window_->Result()->populations.size());
  // Each particle's theta must be equal exactly and in the same order, so the window's fit gives
  // what the plain run gives for that seed and those settings.
  for (std::size_t i = 0; i < shown.particles.size(); ++i) {
    EXPECT_EQ(shown.particles[i].theta, alone.populations.back().particles[i].theta) << i;
  }

  const std::filesystem::path saved = folder_ / "particles.csv";
  ASSERT_EQ(window_->SaveParticles(saved.string()), "");
  // The saved file must be byte for byte what FitCsv writes for the request and the one-thread
  // result.
  EXPECT_EQ(ReadFile(saved), abc::FitCsv(request, alone));
  EXPECT_EQ(window_->SavePng((folder_ / "plot.png").string()), "");
  // The PNG must load as an image, and the SVG must hold an svg tag.
  EXPECT_FALSE(QImage(QString::fromStdString((folder_ / "plot.png").string())).isNull());
  EXPECT_EQ(window_->SaveSvg((folder_ / "plot.svg").string()), "");
  EXPECT_NE(ReadFile(folder_ / "plot.svg").find("<svg"), std::string::npos);

  ASSERT_EQ(window_->ShowInMainWindow(), "");
  const batch::ResponseContext context = StartContext();
  ASSERT_EQ(moves_.size(), 2u);
  for (std::size_t p = 0; p < 2; ++p) {
    // The axes moved must follow the order of request.fitted, each axis being the fitted
    // parameter's.
    const auto [axis, position] = moves_[p];
    EXPECT_EQ(context.axes[axis].parameter, request.fitted[p].parameter);
    const double median = abc::SummariseParameter(shown, p).median;
    // The position's value is a hundredth from the median at most.
    EXPECT_NEAR(context.axes[axis].values[position], median, 0.005 + 1e-12);
  }
}

TEST_F(CalibrationWindowTest, ShowsAChosenParticleAndTheObservedDataWithItsPredictedBand) {
  SmallFit();
  const abc::FitRequest& request = *window_->ResultRequest();
  const abc::Population& last = window_->Result()->populations.back();
  constexpr std::size_t kChosen = 7;
  ASSERT_EQ(window_->ChooseParticle(kChosen), "");
  EXPECT_NE(window_->ChosenText().indexOf(QString("seed %1").arg(last.particles[kChosen].seed)), -1)
      << window_->ChosenText().toStdString();
  // An index one past the last particle is refused and leaves particle 7 chosen.
  EXPECT_NE(window_->ChooseParticle(last.particles.size()), "");
  EXPECT_EQ(window_->Chosen(), kChosen);

  ASSERT_EQ(window_->ShowInMainWindow(), "");
  const batch::ResponseContext context = StartContext();
  ASSERT_EQ(moves_.size(), 2u);
  for (std::size_t p = 0; p < 2; ++p) {
    const auto [axis, position] = moves_[p];
    // With a particle chosen, the trackbars go to its own values rather than the medians.
    EXPECT_NEAR(context.axes[axis].values[position], last.particles[kChosen].theta[p],
                0.005 + 1e-12);
  }
  // The data as loaded and the band of one run per particle drawn by weight.
  const run::ObservedDataReading observed = run::ReadObservedData(ReadFile(request.observedPath));
  ASSERT_EQ(observedShown_.size(), observed.data->points.size());
  for (std::size_t i = 0; i < observedShown_.size(); ++i) {
    EXPECT_EQ(observedShown_[i].step, observed.data->points[i].step);
    EXPECT_EQ(observedShown_[i].value, observed.data->points[i].value);
  }
  // The band is worked out again from the request and the last population with the fit's seed, so
  // the shown 5% and 95% quantiles must match it exactly for every value of a run.
  const abc::PredictiveBand expected = abc::PosteriorPredictive(
      request.arguments, request.fitted, last, request.settings.seed, last.particles.size());
  ASSERT_EQ(bandShown_.size(), batch::kValuesPerRun);
  for (std::size_t v = 0; v < bandShown_.size(); ++v) {
    EXPECT_EQ(bandShown_[v].q05, expected.statistics[v].q05) << v;
    EXPECT_EQ(bandShown_[v].q95, expected.statistics[v].q95) << v;
  }

  // Back to the medians.
  ASSERT_EQ(window_->ChooseParticle(std::nullopt), "");
  ASSERT_EQ(window_->ShowInMainWindow(), "");
  for (std::size_t p = 0; p < 2; ++p) {
    const auto [axis, position] = moves_[p];
    EXPECT_NEAR(context.axes[axis].values[position], abc::SummariseParameter(last, p).median,
                0.005 + 1e-12);
  }
}

TEST_F(CalibrationWindowTest, AClickInAPairOrAKeyInTheTableChoosesAParticle) {
  SmallFit();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // The plot has no meta-object of its own: found by its C++ type.
  PosteriorPlot* plot = nullptr;
  for (QWidget* child : window_->findChildren<QWidget*>()) {
    if (auto* candidate = dynamic_cast<PosteriorPlot*>(child)) plot = candidate;
  }
  ASSERT_NE(plot, nullptr);
  // The first spot of the plot that lies on a particle.
  std::optional<std::size_t> found;
  QPoint spot;
  // The plot is scanned every second pixel, row by row. spot is set after each lookup, so when the
  // loops stop it holds the point that hit.
  for (int y = 0; y < plot->height() && !found; y += 2) {
    for (int x = 0; x < plot->width() && !found; x += 2) {
      found = ParticleAt(plot->size(), plot->font(), plot->Data(), {x, y});
      spot = {x, y};
    }
  }
  ASSERT_TRUE(found.has_value());
  QTest::mouseClick(plot, Qt::LeftButton, {}, spot);
  // The click must choose that particle in both the window and the plot's own data.
  EXPECT_EQ(window_->Chosen(), found);
  EXPECT_EQ(plot->Data().chosen, found);

  QTableWidget* particles = nullptr;
  for (QTableWidget* candidate : window_->findChildren<QTableWidget*>()) {
    // The particle table is told apart from the other tables by its 60 rows, the particle count of
    // SmallFit.
    if (candidate->rowCount() == 60) particles = candidate;
  }
  ASSERT_NE(particles, nullptr);
  particles->setFocus();
  const int row = particles->currentRow();
  // Down unless already on the last row, so the current row is sure to change.
  QTest::keyClick(particles, row + 1 < particles->rowCount() ? Qt::Key_Down : Qt::Key_Up);
  const int now = particles->currentRow();
  EXPECT_NE(now, row);
  // Column 0 of each row holds the particle's index under Qt::UserRole, and that is what the
  // window must now have chosen.
  EXPECT_EQ(window_->Chosen(), particles->item(now, 0)->data(Qt::UserRole).toULongLong());
}

TEST_F(CalibrationWindowTest, TakesTheObservedDataOffTheMainWindowWhenClosedOrGivenNewData) {
  SmallFit();
  ASSERT_EQ(window_->ShowInMainWindow(), "");
  EXPECT_EQ(overlaysShown_, 1);
  EXPECT_FALSE(observedShown_.empty());
  const std::size_t fitted = observedShown_.size();
  // New data sends a second overlay with no data and no band, taking the fitted data off.
  ASSERT_EQ(window_->LoadObserved(WriteData("other.csv", "step,firstOrderRate\n3,0.5\n")), "");
  EXPECT_EQ(overlaysShown_, 2);
  EXPECT_TRUE(observedShown_.empty());
  EXPECT_TRUE(bandShown_.empty());

  // The fit shows the data it was fitted to, not what was opened since.
  ASSERT_EQ(window_->ShowInMainWindow(), "");
  EXPECT_EQ(overlaysShown_, 3);
  EXPECT_EQ(observedShown_.size(), fitted);
  // Closing sends a fourth, empty overlay.
  window_->close();
  EXPECT_EQ(overlaysShown_, 4);
  EXPECT_TRUE(observedShown_.empty());
  window_->close();  // nothing shown: nothing to take away
  EXPECT_EQ(overlaysShown_, 4);
}

TEST_F(CalibrationWindowTest, CancelStopsTheFit) {
  ASSERT_EQ(window_->LoadObserved(MadeData()), "");
  window_->ChooseParameter("paramJ", true);
  window_->SetParticles(200);
  // A budget this large keeps the fit running, so after half a second CancelFit must end it within
  // ten seconds.
  window_->SetBudget(100'000'000);
  ASSERT_EQ(window_->StartFit(), "");
  QTest::qWait(500);
  window_->CancelFit();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->Fitting(); }, 10'000));
}

TEST_F(CalibrationWindowTest, EscapeAndCtrlWClose) {
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_W, Qt::ControlModifier}}) {
    // Shown again on each pass, as the previous key hid it.
    window_->ShowFor(StartContext());
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QTest::keyClick(window_.get(), key, modifiers);
    EXPECT_FALSE(window_->isVisible());
  }
}

// No label or button shows less than its text needs, at the size the window
// opens with; CORVELLAN_SCREENSHOTS names a folder for a picture of it.
TEST_F(CalibrationWindowTest, ClipsNoText) {
  ASSERT_EQ(window_->LoadObserved(MadeData()), "");
  window_->ChooseParameter("paramJ", true);
  window_->ChooseParameter("valueT", true);
  window_->SetParticles(100);
  window_->SetBudget(2000);
  ASSERT_EQ(window_->StartFit(), "");
  ASSERT_TRUE(WaitForFit());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // Hidden buttons are skipped; each visible one must be at least as wide as its size hint.
  for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  }
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    // Word-wrapped labels can narrow without clipping, so only the others are checked.
    if (!label->isVisible() || label->wordWrap()) continue;
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  }
  if (const char* folder = std::getenv("CORVELLAN_SCREENSHOTS")) {
    window_->grab().save(QString::fromUtf8(folder) + "/calibration-window.png");
  }
}

}  // namespace
}  // namespace calibration
