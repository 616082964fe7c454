#include "batch/background_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace batch {
namespace {

constexpr int kBackgroundNice = 19;

}  // namespace

void RunThisThreadInBackground() {
#if defined(__linux__)
  // On Linux a thread's niceness is its own, and a new thread copies its
  // creator's: this lowers the calling thread and the workers it starts.
  // Failure leaves the thread at its priority, which is only slower for the
  // window, never wrong.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBackgroundNice);
#endif
}

}  // namespace batch
