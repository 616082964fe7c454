#pragma once

namespace batch {

// Lowers the calling thread to the priority of background work (the largest
// niceness), so that every other thread of the machine, the window's own
// among them, runs first. Threads it starts afterwards inherit the priority.
// A platform without per-thread priorities leaves the thread as it is.
void RunThisThreadInBackground();

}  // namespace batch
