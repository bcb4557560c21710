// Analytics: the game logs moments of play under an event id and a suffix.
//
// Each event goes to the scene's analytics sink (engine::PlatformServices)
// at once, named id + suffix; the versioned, level-stamped names arrive with
// the analytics feature. The events of the level being played are also kept
// in `logged`, in order, so the flow can be checked and reported; a level
// start ("LEVEL_PLAY_") begins the list afresh, so a long session holds one
// level's events, not all of them. Its start also starts the remote
// configuration.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

class AnalyticsEvents : public Singleton<AnalyticsEvents> {
 public:
  // The event that opens a level; it clears what the previous level logged.
  static constexpr std::string_view kLevelStartId = "LEVEL_PLAY_";

  struct Logged {
    std::string id;
    std::string suffix;
  };

  // `id` like "LEVEL_PLAY_"; the sink gets the name id + suffix as it stands
  // (nothing adds the version or the level to it yet).
  void PushEventVersionAndLevel(const std::string& id, const std::string& suffix);

  std::vector<Logged> logged;

 protected:
  // Analytics starting is when the remote values are read back, and (the
  // outside services being ready) when a fresh configuration is fetched.
  void OnStart() override;

 private:
  // Reused for every event's name, so sending does not build a new string each time.
  std::string name_;
};

}  // namespace game
