/*
 * Writes the amount, currency and network of each report to the debug log, keeping nothing.
 */
#include "engine/platform/NullRevenueAttribution.h"

#include "engine/core/Log.h"

namespace engine {

void NullRevenueAttribution::ReportAdRevenue(const AdRevenue& revenue) {
  Log::Debug("attribution (none): {} {} from '{}'", revenue.revenue, revenue.currency, revenue.adNetwork);
}

}  // namespace engine
