// Raises the process-wide log level to errors only for the life of the
// object (a quiet run), and puts the previous level back after.
#pragma once

#include <spdlog/spdlog.h>

namespace app {

class ScopedLogLevel {
 public:
  explicit ScopedLogLevel(bool isQuiet) : previous_(spdlog::get_level()) {
    if (isQuiet && previous_ < spdlog::level::err) {
      spdlog::set_level(spdlog::level::err);
    }
  }
  ~ScopedLogLevel() { spdlog::set_level(previous_); }
  ScopedLogLevel(const ScopedLogLevel&) = delete;
  ScopedLogLevel& operator=(const ScopedLogLevel&) = delete;

 private:
  spdlog::level::level_enum previous_;
};

}  // namespace app
