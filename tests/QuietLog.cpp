// The suite exercises many failure paths on purpose; their warnings would
// bury real output. RAILGUARD_TEST_LOG=debug (or info, warn) turns them back on.
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string>

namespace {

struct QuietLog {
  QuietLog() {
    const char* level = std::getenv("RAILGUARD_TEST_LOG");
    spdlog::set_level(level != nullptr ? spdlog::level::from_str(level) : spdlog::level::err);
  }
};

const QuietLog quietLog;

}  // namespace
