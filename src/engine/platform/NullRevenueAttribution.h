// Revenue attribution with no SDK: reports are dropped (logged at debug level).
#pragma once

#include "engine/platform/RevenueAttribution.h"

namespace engine {

class NullRevenueAttribution final : public RevenueAttribution {
 public:
  bool IsAvailable() const override { return false; }
  void ReportAdRevenue(const AdRevenue& revenue) override;
};

}  // namespace engine
