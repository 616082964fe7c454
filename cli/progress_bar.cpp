/*
 * Builds the text of a one-line progress display and redraws it in place on a terminal.
 * ProgressLine makes the bar, the counts, the rate and the time left from a count and an elapsed
 * time. ProgressBar calls it at most every 200 ms and pads each new line over the old one. Finish
 * must come before other output is written to that stream, so the blanked line leaves a clean
 * start.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace cli {

bool ShowsProgress(const std::ostream& err) {
  // Both conditions are needed: the stream must be the process's own std::cerr object, and
  // descriptor 2 must be a terminal. A redirected stderr or any other stream gets no bar.
  return &err == &std::cerr && isatty(STDERR_FILENO) == 1;
}

namespace {

constexpr std::size_t kBarWidth = 24;
constexpr char kDoneMark = '#';
constexpr char kToDoMark = '-';
constexpr std::chrono::milliseconds kRedrawInterval{200};
constexpr std::uint64_t kSecondsPerMinute = 60;
constexpr std::uint64_t kSecondsPerHour = 3600;
constexpr std::size_t kLineBuffer = 128;

std::string Bar(std::uint64_t done, std::uint64_t total) {
  // The filled length rounds down: 1234 of 10000 gives 2.468 of 24 marks, so 2 are drawn. A total
  // of zero shows a full bar.
  const std::size_t filled = total == 0
                                 ? kBarWidth
                                 : static_cast<std::size_t>(static_cast<double>(done) /
                                                            static_cast<double>(total) * kBarWidth);
  std::string bar(1, '[');
  bar.append(filled, kDoneMark).append(kBarWidth - filled, kToDoMark).append(1, ']');
  return bar;
}

// "0:07", "12:34" or "3:02:01".
std::string Duration(double seconds) {
  // Rounding up keeps a nonzero estimate from showing as 0:00; 0.2 s reads 0:01. For example, 3721
  // s splits into 1 h, 2 min and 1 s and prints as "1:02:01".
  const auto whole = static_cast<std::uint64_t>(std::ceil(seconds));
  const std::uint64_t hours = whole / kSecondsPerHour;
  const std::uint64_t minutes = whole % kSecondsPerHour / kSecondsPerMinute;
  const std::uint64_t rest = whole % kSecondsPerMinute;
  char text[kLineBuffer];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64 ":%02" PRIu64, hours, minutes, rest);
  } else {
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64, minutes, rest);
  }
  return text;
}

}  // namespace

std::string ProgressLine(std::uint64_t done, std::uint64_t total, double elapsedSeconds) {
  char counts[kLineBuffer];
  std::snprintf(counts, sizeof counts, " %" PRIu64 "/%" PRIu64 " runs", done, total);
  std::string line = Bar(done, total) + counts;
  // Without a count done or any time elapsed there is no rate, so only the bar and the counts are
  // shown.
  if (done == 0 || elapsedSeconds <= 0.0) return line;
  const double rate = static_cast<double>(done) / elapsedSeconds;
  char speed[kLineBuffer];
  std::snprintf(speed, sizeof speed, "  %.0f runs/s  ", rate);
  line += speed;
  // The time left is the remaining runs divided by the rate so far. For example, 9000 runs left at
  // 2000 runs/s gives 4.5 s, shown as "0:05".
  line += Duration(static_cast<double>(total - done) / rate);
  line += " left";
  return line;
}

ProgressBar::ProgressBar(std::ostream& terminal, std::uint64_t total)
    : terminal_(terminal), total_(total), start_(Clock::now()), lastDrawn_(start_) {}

void ProgressBar::Update(std::uint64_t done) {
  // A drawnWidth_ of zero means nothing is on screen yet, or Finish has blanked it. The first call
  // therefore always passes this test, even with the same count.
  if (drawnWidth_ > 0 && done == drawnDone_) return;
  const Clock::time_point now = Clock::now();
  // Calls that come sooner than the redraw interval are dropped, except when the count has reached
  // the total, so the final count is never skipped.
  if (now - lastDrawn_ < kRedrawInterval && done < total_) return;
  lastDrawn_ = now;
  drawnDone_ = done;
  const std::chrono::duration<double> elapsed = now - start_;
  std::string line = ProgressLine(done, total_, elapsed.count());
  // Pad over the end of a longer previous line.
  const std::size_t width = line.size();
  if (width < drawnWidth_) line.append(drawnWidth_ - width, ' ');
  // The width kept is the widest line drawn so far, so later padding and Finish cover every
  // character that was ever shown.
  drawnWidth_ = std::max(drawnWidth_, width);
  terminal_ << '\r' << line << std::flush;
}

void ProgressBar::Finish() {
  if (drawnWidth_ == 0) return;
  // The spaces overwrite the line, and the second carriage return puts the cursor back at column
  // 0. Resetting the width makes a second Finish do nothing.
  terminal_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
  drawnWidth_ = 0;
}

}  // namespace cli
