// An analytics sink for tests: it is ready at once and keeps every event's
// name, how many parameters it had, and the last event's parameter names
// and number.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/AnalyticsSink.h"

namespace testsupport {

class RecordingAnalyticsSink final : public engine::AnalyticsSink {
 public:
  bool IsAvailable() const override { return true; }
  void Initialize(std::function<void(bool, std::string_view)> onReady) override { onReady(true, "test"); }
  void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter> parameters) override {
    names.emplace_back(name);
    parameterCounts.push_back(parameters.size());
    lastParameters.clear();
    for (const engine::AnalyticsParameter& p : parameters) {
      lastParameters.emplace_back(p.name);
      if (const double* number = std::get_if<double>(&p.value)) {
        lastValue = *number;
      }
    }
  }
  // How many events had exactly this name.
  int Count(std::string_view name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  std::vector<std::string> names;
  std::vector<std::string> lastParameters;
  double lastValue = 0.0;
  std::vector<std::size_t> parameterCounts;
};

}  // namespace testsupport
