// The calibration window and the main window joined as the application joins
// them: Show in Main Window moves the trackbars and puts the observed values
// with their predicted band on the main window's graph; closing the window
// takes them away. CORVELLAN_SCREENSHOTS names a folder for a picture of the
// main window with them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/analysis_windows.h"
#include "batch/run_values.h"
#include "batch/seeded_run.h"
#include "platform/dialog_window.h"
#include "res/control_ids.h"
#include "run_description/parameter_table.h"
#include "tests/ui/main_dialog_harness.h"
#include "ui/main_dialog.h"

namespace app_test {
namespace {

constexpr int kWaitMs = 300'000;

// The first-order rate of a run at J 0.3 and T Value 0.6, every step, as the
// README's worked example makes it.
std::filesystem::path WriteMadeData(const std::filesystem::path& folder) {
  model::RunArguments truth = run::DefaultRunArguments();
  truth.paramJ = 0.3;
  truth.valueT = 0.6;
  batch::SeededRunner runner;
  std::vector<float> values(batch::kValuesPerRun);
  runner.Run(truth, 5, values);
  std::string text = "step,firstOrderRate\n";
  for (int k = 0; k < model::kStepCount; ++k) {
    text += std::to_string(k) + ',' +
            std::to_string(values[batch::ValueIndex(model::kFirstOrderRate, k)]) + '\n';
  }
  const std::filesystem::path path = folder / "observed.csv";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

calibration::CalibrationWindow* OpenCalibration(ui::CMainDlg& dialog) {
  dialog.OpenAnalysis(ui::AnalysisWindow::kCalibration);
  for (QWidget* widget : dialog.Window()->findChildren<QWidget*>()) {
    if (auto* window = dynamic_cast<calibration::CalibrationWindow*>(widget)) return window;
  }
  return nullptr;
}

TEST(CalibrationOverlay, ShowInMainWindowDrawsTheDataThereUntilTheWindowCloses) {
  std::string name = (std::filesystem::temp_directory_path() / "corvellan-overlay-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(name.data());
  ui_test::MainDialogHarness harness;
  const app::AnalysisWindows windows(harness.Dialog());
  calibration::CalibrationWindow* window = OpenCalibration(harness.Dialog());
  ASSERT_NE(window, nullptr);
  const char* screenshots = std::getenv("CORVELLAN_SCREENSHOTS");

  ASSERT_EQ(window->LoadObserved(WriteMadeData(folder).string()), "");
  window->ChooseParameter("paramJ", true);
  window->ChooseParameter("valueT", true);
  // The README's picture shows a fit with the window's defaults; the test a small one.
  if (screenshots == nullptr) {
    window->SetParticles(80);
    window->SetBudget(2000);
  }
  ASSERT_EQ(window->StartFit(), "");
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Fitting(); }, kWaitMs));
  ASSERT_TRUE(window->Result().has_value()) << window->Status().toStdString();

  const int before = harness.Position(res::kIdSliderJ);
  EXPECT_TRUE(harness.Dialog().Observed().Empty());
  ASSERT_EQ(window->ShowInMainWindow(), "");
  EXPECT_FALSE(harness.Dialog().Observed().Empty());
  EXPECT_EQ(harness.Dialog().Observed().Points().size(),
            static_cast<std::size_t>(model::kStepCount));
  EXPECT_EQ(harness.Dialog().Observed().Band().size(), batch::kValuesPerRun);
  EXPECT_NE(harness.Position(res::kIdSliderJ), before);
  if (screenshots != nullptr) {
    harness.Dialog().Window()->grab().save(QString::fromUtf8(screenshots) +
                                           "/corvellan-observed-band.png");
  }

  window->close();
  EXPECT_TRUE(harness.Dialog().Observed().Empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app_test
