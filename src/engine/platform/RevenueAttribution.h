// The ad-revenue attribution SDK: the game reports what each impression
// earned and where it came from. Fire and forget: there is no answer.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace engine {

// Which ad SDK the revenue came through.
enum class AdRevenueSource : unsigned char { Mediation, AppOpenNetwork };

struct AdRevenue {
  AdRevenueSource source = AdRevenueSource::Mediation;
  double revenue = 0.0;
  std::string currency = "USD";
  std::string adNetwork;
  std::string adUnit;
  std::string placement;
};

class RevenueAttribution : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "revenue attribution"; }

  virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace engine
