// The ad-revenue attribution SDK: the game reports what each impression
// earned and where it came from. Fire and forget: there is no answer.
// The texts of a report are views, valid only during the call (an
// impression is reported from inside the ad's own callback, in play, and
// copying its names would cost an allocation each); a service copies what it
// keeps.
#pragma once

#include <string_view>

#include "engine/platform/PlatformService.h"

namespace engine {

// Which ad SDK the revenue came through.
enum class AdRevenueSource : unsigned char { Mediation, AppOpenNetwork };

struct AdRevenue {
  AdRevenueSource source = AdRevenueSource::Mediation;
  double revenue = 0.0;
  std::string_view currency = "USD";
  std::string_view adNetwork;
  std::string_view adUnit;
  std::string_view placement;
};

class RevenueAttribution : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "revenue attribution"; }

  virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace engine
