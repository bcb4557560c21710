/*
 * Redraws one terminal line with the runs done, a bar and a time. Update decides whether to draw
 * and Line builds the text from its arguments alone; Finish then moves off the line. The pace is
 * measured from construction, so the object should be made just before the runs start.
 */
#include "app/BalanceProgress.h"

#include <fmt/format.h>

#include <cmath>

namespace app {

namespace {

constexpr int kBarWidth = 30;

}  // namespace

BalanceProgress::BalanceProgress(std::ostream& terminal)
    : terminal_(terminal), started_(std::chrono::steady_clock::now()), lastDrawn_(started_) {}

// Expects done to be at most total. 16 of 64 after 20 s fills floor(7.5) = 7 of 30 cells, and 20 /
// 16 * 48 = 60 s prints "1:00 left". A total of 0 counts as complete.
std::string BalanceProgress::Line(std::size_t done, std::size_t total, double elapsedSeconds) {
  const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const int filled = static_cast<int>(std::floor(share * kBarWidth));
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '-');
  std::string left = "--:-- left";
  if (done > 0 && done < total) {
    const auto seconds = static_cast<long>(std::lround(elapsedSeconds / static_cast<double>(done) *
                                                       static_cast<double>(total - done)));
    left = fmt::format("{}:{:02} left", seconds / 60, seconds % 60);
  } else if (done >= total) {
    const auto seconds = static_cast<long>(std::lround(elapsedSeconds));
    left = fmt::format("{}:{:02} taken", seconds / 60, seconds % 60);
  }
  return fmt::format("{:>{}}/{} runs [{}] {}", done, fmt::formatted_size("{}", total), total, bar, left);
}

void BalanceProgress::Update(std::size_t done, std::size_t total) {
  const auto now = std::chrono::steady_clock::now();
  // The first call and the final one skip the throttle, so the bar shows at once and ends full.
  if (drawn_ && done < total && now - lastDrawn_ < std::chrono::milliseconds(100)) {
    return;
  }
  lastDrawn_ = now;
  drawn_ = true;
  // Clear to the end of the line: the new text may be shorter.
  terminal_ << "\r" << Line(done, total, std::chrono::duration<double>(now - started_).count()) << "\x1b[K"
            << std::flush;
}

void BalanceProgress::Finish() {
  if (drawn_) {
    terminal_ << "\n" << std::flush;
  }
}

}  // namespace app
