// Analytics with no SDK: the dependency check answers "not available" on the
// next pump and events are dropped (their names logged at debug level).
#pragma once

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/CompletionQueue.h"

namespace engine {

class NullAnalyticsSink final : public AnalyticsSink {
 public:
  static constexpr std::string_view kStatus = "no analytics SDK";

  NullAnalyticsSink() : completions_("analytics") {}

  bool IsAvailable() const override { return false; }
  void Pump(double realTime) override;

  void Initialize(std::function<void(bool isAvailable, std::string_view status)> onReady) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;

 private:
  CompletionQueue completions_;
};

}  // namespace engine
