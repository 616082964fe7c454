/*
 * Tests a worker that computes on a thread of its own and delivers a result only for the newest of
 * overlapping requests, tagged with the generation given to Request. Each test builds the worker
 * from a compute function, which gets the request and a stop flag, and a deliver callback.
 * Promises carry what the worker's thread saw back to the test thread, so the test waits on a
 * future instead of sleeping.
 */
#include "batch/latest_request_worker.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// With PRIO_PROCESS and a thread id, getpriority reads the nice value of this one thread, not of
// the whole process.
int NicenessOfThisThread() {
  return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

// The work blocks on a gate until the test opens it, so the test decides
// which requests overlap.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
};

// Request 1 is held at the gate while 2 and 3 arrive. The test expects generation 3 with 3 * 10 =
// 30, and expects request 1 to have seen its stop flag set by the time the gate opened. The
// delivered promise can be set only once, so a second delivery would throw.
TEST(LatestRequestWorker, DeliversOnlyTheNewestOfOverlappingRequests) {
  Gate gate;
  std::promise<void> firstStarted;
  std::atomic<bool> firstSawStop{false};
  std::promise<std::pair<std::uint64_t, int>> delivered;
  batch::LatestRequestWorker<int, int> worker(
      [&](const int& request, const std::atomic<bool>& stop) -> std::optional<int> {
        if (request == 1) {
          firstStarted.set_value();
          gate.opened.wait();
          firstSawStop = stop.load();
        }
        return request * 10;
      },
      [&](std::uint64_t generation, int result) {
        delivered.set_value({generation, result});
      });
  worker.Request(1, 1);
  // Waiting here makes sure request 1 is already computing, not just queued, before the newer
  // requests come.
  firstStarted.get_future().wait();
  worker.Request(2, 2);  // replaced before it begins
  worker.Request(3, 3);
  gate.open.set_value();
  const auto [generation, result] = delivered.get_future().get();
  EXPECT_EQ(generation, 3u);
  EXPECT_EQ(result, 30);
  EXPECT_TRUE(firstSawStop);
}

TEST(LatestRequestWorker, BeginsNoRequestThatANewerOneFollowsWithinTheSettlingTime) {
  using Worker = batch::LatestRequestWorker<int, int>;
  using Clock = std::chrono::steady_clock;
  std::mutex mutex;
  std::vector<int> begun;
  std::promise<int> delivered;
  Worker worker(
      [&](const int& request, const std::atomic<bool>&) -> std::optional<int> {
        const std::lock_guard lock(mutex);
        begun.push_back(request);
        return request;
      },
      [&](std::uint64_t, int result) { delivered.set_value(result); });
  constexpr int kRequests = 5;
  Clock::time_point last = Clock::now();
  Clock::duration longestGap{};
  // A request comes every fifth of the settling time, so each one lands before the one before it
  // settles; only request 5 should ever begin.
  for (int r = 1; r <= kRequests; ++r) {
    worker.Request(r, static_cast<std::uint64_t>(r));
    const Clock::time_point now = Clock::now();
    longestGap = std::max(longestGap, now - last);
    last = now;
    std::this_thread::sleep_for(Worker::kSettle / 5);
  }
  EXPECT_EQ(delivered.get_future().get(), kRequests);
  // If a gap reached the settling time, an earlier request could rightly begin, so the check is
  // skipped rather than failed on a stalled machine.
  if (longestGap >= Worker::kSettle)
    GTEST_SKIP() << "the test thread was held longer than the settling time";
  const std::lock_guard lock(mutex);
  EXPECT_EQ(begun, std::vector<int>{kRequests});
}

TEST(LatestRequestWorker, ComputesAsBackgroundWorkAtTheCallersPriority) {
  const int callerNiceness = NicenessOfThisThread();
  std::promise<std::pair<bool, int>> seen;
  batch::LatestRequestWorker<int, int> worker(
      [&](const int&, const std::atomic<bool>&) -> std::optional<int> {
        // This runs on the worker's own thread, so it reports that thread's background mark and
        // nice value; the nice value must equal the caller's.
        seen.set_value({batch::IsBackgroundThread(), NicenessOfThisThread()});
        return 0;
      },
      [](std::uint64_t, int) {});
  worker.Request(0, 1);
  const auto [background, niceness] = seen.get_future().get();
  EXPECT_TRUE(background);
  EXPECT_EQ(niceness, callerNiceness);
}

}  // namespace
