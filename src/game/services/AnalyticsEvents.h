// Analytics: the game logs moments of play under an event id and a suffix.
// The versioned, level-stamped names and the sink arrive with the analytics
// feature; so far events are kept in order so the flow can be checked and
// reported. Its start also starts the remote configuration.
#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

class AnalyticsEvents : public Singleton<AnalyticsEvents> {
 public:
  struct Logged {
    std::string id;
    std::string suffix;
  };

  // `id` like "LEVEL_PLAY_"; the level and position are added to the name by the sink.
  void PushEventVersionAndLevel(const std::string& id, const std::string& suffix) { logged.push_back({id, suffix}); }

  std::vector<Logged> logged;

 protected:
  // Analytics starting is when the remote values are read back, and (the
  // outside services being ready) when a fresh configuration is fetched.
  void OnStart() override;
};

}  // namespace game
