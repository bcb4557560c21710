/*
 * Queues a negative answer to the start-up check, while events go straight to the log, so LogEvent
 * needs neither Initialize nor a pump.
 */
#include "engine/platform/NullAnalyticsSink.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void NullAnalyticsSink::Pump(double /*realTime*/) { completions_.Drain(); }

void NullAnalyticsSink::Initialize(std::function<void(bool isAvailable, std::string_view status)> onReady) {
  if (onReady) {
    completions_.Post([done = std::move(onReady)] { done(false, kStatus); });
  }
}

void NullAnalyticsSink::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  // Only the number of parameters is logged, not their values.
  Log::Debug("analytics (none): {} ({} parameters)", name, parameters.size());
}

}  // namespace engine
