#pragma once

#include <atomic>
#include <chrono>

namespace batch {

// Work the window computes beside the user (bands, analyses, fits) runs as
// background work: it pauses before each run while the window's own thread is
// busy with what the user moves. On a machine of few cores that is what keeps
// a trackbar quick while an analysis runs; a lower priority alone leaves the
// two sharing the processor's caches. The threads keep their priority: the
// user waits for the analysis too, and at the least priority any other busy
// program on the machine would starve it.

// Background work pauses until the window's thread has been idle this long:
// longer than the steps of a held key or a dragged mouse.
inline constexpr std::chrono::milliseconds kForegroundQuiet{50};

// Makes the calling thread background work: it takes the pauses below.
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
