#pragma once

#include <atomic>
#include <chrono>

namespace batch {

// Work the window computes beside the user (bands, analyses, fits) runs as
// background work: at the machine's least priority, and pausing before each
// run while the window's own thread is busy with what the user moves. On a
// machine of few cores that is what keeps a trackbar quick while an analysis
// runs: priority alone leaves the two sharing the processor's caches.

// Background work pauses until the window's thread has been idle this long:
// longer than the steps of a held key or a dragged mouse.
inline constexpr std::chrono::milliseconds kForegroundQuiet{50};

// Makes the calling thread background work: the least priority (which threads
// it starts inherit) and the pauses below. A platform without per-thread
// priorities keeps the pauses alone.
void RunThisThreadInBackground();

// Whether RunThisThreadInBackground was called on this thread; the record
// engine makes the workers of a background thread background work too.
bool IsBackgroundThread();

// Called by the window's thread at each piece of work the user waits for.
void NoteForegroundWork();

// On a background thread: returns once no foreground work has been noted for
// kForegroundQuiet, or at once when stop is raised. Elsewhere returns at once.
void YieldToForeground(const std::atomic<bool>& stop);

}  // namespace batch
