#include "batch/background_work.h"

#include <thread>

namespace batch {
namespace {

using Clock = std::chrono::steady_clock;

thread_local bool backgroundThread = false;

// When the window's thread last did work for the user; the clock's epoch
// (long past) until it first does.
std::atomic<Clock::rep> lastForegroundWork{0};

}  // namespace

void RunThisThreadInBackground() {
  backgroundThread = true;
}

bool IsBackgroundThread() {
  return backgroundThread;
}

void NoteForegroundWork() {
  lastForegroundWork.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

void YieldToForeground(const std::atomic<bool>& stop) {
  if (!backgroundThread) return;
  while (!stop.load(std::memory_order_relaxed)) {
    const Clock::time_point last{
        Clock::duration{lastForegroundWork.load(std::memory_order_relaxed)}};
    const Clock::duration quietFor = Clock::now() - last;
    if (quietFor >= kForegroundQuiet) return;
    std::this_thread::sleep_for(kForegroundQuiet - quietFor);
  }
}

}  // namespace batch
