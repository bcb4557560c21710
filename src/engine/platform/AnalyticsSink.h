// Where analytics events go: a name and typed parameters.
//
// Initialize is the SDK's dependency check; its answer (usable or not, and a
// status text) comes on a later pump. Events may be logged before that; the
// sink takes them as they come. Parameters are passed as a span of views, so
// an event costs no allocation at the call site:
//   const AnalyticsParameter params[] = {{"currency", "USD"}, {"value", 0.0125}};
//   sink.LogEvent("ad_impression", params);
// A sink copies what it keeps; the views are only valid during the call.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <variant>

#include "engine/platform/PlatformService.h"

namespace engine {

struct AnalyticsParameter {
  using Value = std::variant<std::string_view, double, std::int64_t>;

  AnalyticsParameter(std::string_view name_, std::string_view text) : name(name_), value(text) {}
  AnalyticsParameter(std::string_view name_, const char* text) : name(name_), value(std::string_view(text)) {}
  AnalyticsParameter(std::string_view name_, double number) : name(name_), value(number) {}
  AnalyticsParameter(std::string_view name_, std::int64_t integer) : name(name_), value(integer) {}
  AnalyticsParameter(std::string_view name_, int integer) : name(name_), value(std::int64_t{integer}) {}

  std::string_view name;
  Value value;
};

class AnalyticsSink : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "analytics"; }

  virtual void Initialize(std::function<void(bool isAvailable, std::string_view status)> onReady) = 0;
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
  // Makes sure everything logged so far has left (written, sent).
  virtual void Flush() {}
};

}  // namespace engine
