#include "batch/background_work.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "batch/record_engine.h"
#include "batch/run_values.h"

namespace batch {
namespace {

using Clock = std::chrono::steady_clock;

// How long the stand-in for the window keeps noting work: long beside
// kForegroundQuiet, so that whether a thread paused shows whatever the load.
constexpr std::chrono::milliseconds kBusyFor{600};
constexpr std::chrono::milliseconds kStepEvery{5};

// The window's thread while the user drags: work noted every few
// milliseconds for kBusyFor.
class BusyWindow {
 public:
  BusyWindow()
      : thread_([this] {
          const Clock::time_point end = Clock::now() + kBusyFor;
          while (Clock::now() < end) {
            NoteForegroundWork();
            std::this_thread::sleep_for(kStepEvery);
          }
          lastNote_ = Clock::now();
          NoteForegroundWork();
        }) {
    NoteForegroundWork();
  }
  ~BusyWindow() { Join(); }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

  // When the last work was noted, or just before.
  Clock::time_point Join() {
    if (thread_.joinable()) thread_.join();
    return lastNote_;
  }

 private:
  Clock::time_point lastNote_;
  std::thread thread_;
};

// Calls YieldToForeground on a thread of its own, made background work or
// not, and says when it returned.
Clock::time_point YieldedAt(bool background, const std::atomic<bool>& stop) {
  Clock::time_point returned;
  std::thread([&] {
    if (background) RunThisThreadInBackground();
    YieldToForeground(stop);
    returned = Clock::now();
  }).join();
  return returned;
}

TEST(BackgroundWork, PausesUntilTheWindowHasBeenQuietAWhile) {
  const std::atomic<bool> stop{false};
  const Clock::time_point noted = Clock::now();
  NoteForegroundWork();
  EXPECT_GE(YieldedAt(true, stop) - noted, kForegroundQuiet);
}

TEST(BackgroundWork, OtherThreadsAndAStoppedOneDoNotPause) {
  const std::atomic<bool> stopped{true};
  const std::atomic<bool> going{false};
  BusyWindow window;
  const Clock::time_point start = Clock::now();
  const Clock::time_point foreground = YieldedAt(false, going);
  const Clock::time_point stoppedAt = YieldedAt(true, stopped);
  const Clock::time_point lastNote = window.Join();
  EXPECT_LT(foreground, lastNote) << "an ordinary thread waited for the window";
  EXPECT_LT(stoppedAt, lastNote) << "a stopped background thread waited for the window";
  EXPECT_LT(stoppedAt - start, kBusyFor);
}

// A lowered priority would let any busy program on the machine starve the
// analysis the user waits for.
TEST(BackgroundWork, MarksTheThreadAndKeepsItsPriority) {
  const int callerNiceness = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
  int niceness = 0;
  bool marked = false;
  std::thread([&] {
    RunThisThreadInBackground();
    marked = IsBackgroundThread();
    niceness = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
  }).join();
  EXPECT_TRUE(marked);
  EXPECT_EQ(niceness, callerNiceness);
  EXPECT_FALSE(IsBackgroundThread());
}

// One run per record; notes whether each worker making a run is background work.
class OneRunDesign : public Design {
 public:
  std::uint64_t RecordCount() const override { return 8; }
  std::uint64_t RunsPerRecord() const override { return 1; }
  model::RunArguments Arguments(std::uint64_t) const override { return {}; }
  std::int32_t Seed(std::uint64_t record, std::uint64_t) const override {
    return static_cast<std::int32_t>(record);
  }
};

class BackgroundNoting : public RunMaker {
 public:
  BackgroundNoting(std::mutex& mutex, std::vector<bool>& seen) : mutex_(mutex), seen_(seen) {}
  void Run(const model::RunArguments&, std::int32_t, std::span<float> values) override {
    values[0] = 0.0F;
    const std::lock_guard lock(mutex_);
    seen_.push_back(IsBackgroundThread());
  }

 private:
  std::mutex& mutex_;
  std::vector<bool>& seen_;
};

class KeepNothing : public RecordConsumer {
 public:
  bool Consume(const Record&, std::size_t) override { return true; }
};

std::vector<bool> WorkersBackground(bool callerBackground) {
  std::mutex mutex;
  std::vector<bool> seen;
  std::thread([&] {
    if (callerBackground) RunThisThreadInBackground();
    EngineSettings settings;
    settings.jobs = 2;
    settings.makeRunner = [&] { return std::make_unique<BackgroundNoting>(mutex, seen); };
    const std::atomic<bool> stop{false};
    KeepNothing consumer;
    RunDesign(OneRunDesign{}, consumer, settings, stop);
  }).join();
  return seen;
}

TEST(BackgroundWork, TheEnginesWorkersAreBackgroundWorkWhenTheirCallerIs) {
  EXPECT_EQ(WorkersBackground(true), std::vector<bool>(8, true));
  EXPECT_EQ(WorkersBackground(false), std::vector<bool>(8, false));
}

}  // namespace
}  // namespace batch
