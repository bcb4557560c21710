// A campaign run's record for tests of the campaign and its tables: the
// plays are the tries' sum, a minute of game time each.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/BalanceCampaign.h"

namespace testsupport {

inline app::CampaignRunResult CampaignRecord(app::SimBotKind bot, std::uint64_t seed, app::CampaignOutcome outcome,
                                             std::vector<int> tries) {
  app::CampaignRunResult r;
  r.plan = {bot, seed};
  r.outcome = outcome;
  r.tries = std::move(tries);
  for (const int t : r.tries) {
    r.plays += t;
  }
  r.simMilliseconds = 60000 * r.plays;
  return r;
}

}  // namespace testsupport
