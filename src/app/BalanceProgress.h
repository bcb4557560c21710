// The sweep's progress bar on a terminal: runs done, a bar, and the time
// left estimated from the pace so far, redrawn in place on one line at most
// ten times a second (and once more at the end).
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace app {

class BalanceProgress {
 public:
  explicit BalanceProgress(std::ostream& terminal);

  void Update(std::size_t done, std::size_t total);
  // Ends the line.
  void Finish();

  // "  37/640 runs [###-----------------]  0:41 left"
  static std::string Line(std::size_t done, std::size_t total, double elapsedSeconds);

 private:
  std::ostream& terminal_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastDrawn_;
  bool drawn_ = false;
};

}  // namespace app
