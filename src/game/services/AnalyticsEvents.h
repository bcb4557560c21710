// Analytics: game moments become events whose names carry the application's
// version, the level and details of the moment, sent to the scene's
// analytics sink (engine::PlatformServices).
//
// Names are built as the dashboards read them: version 1.0.5 is "105"; a
// level is padded to the format's digits (never cut: 1000 stays 1000), so
// level 12's start is LEVEL_PLAY_105_012, a turn of it LEVEL_P_105_012_CP_2_1_3,
// and a replay of the last level carries the replay count (LEVEL_PLAY_105_007_X2).
// In test mode names only go to the debug log.
//
// Starting analytics reads the remote configuration's stored values (once:
// the start-up path may have read them already, so the level's first frame
// sees them), then asks the sink for its dependency check; once it answers,
// waiting events are released and the remote configuration is fetched.
//
// The events of the level being played are also kept in `logged` (id and
// suffix as the game passed them), so the flow can be followed in tests and
// reports; a level start ("LEVEL_PLAY_") begins the list afresh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/services/LoggedEvents.h"
#include "game/services/ServicesData.h"

namespace engine {
struct AdImpression;
struct AdValue;
}

namespace game {

class AnalyticsEvents : public Singleton<AnalyticsEvents> {
 public:
  // The event that opens a level; it clears what the previous level logged.
  static constexpr std::string_view kLevelStartId = "LEVEL_PLAY_";
  // The list's first room, before any level's own is known.
  static constexpr std::size_t kLoggedPerLevel = 128;
  static constexpr std::size_t kNameRoom = 64;

  using Logged = LoggedEvents::Entry;

  AnalyticsEvents();

  // The version as released ("1.0.5"; the dots are dropped in names) and the naming settings.
  void Setup(std::string_view version, const AnalyticsSettings& settings);
  const std::string& AppVersion() const { return appVersion; }
  // The version this build was made as ("0.1.0").
  static std::string_view BuildVersion();

  // "12" with format "000" -> "012"; never cut.
  static std::string FormatLevel(int level, std::string_view format);

  void PushEvent(std::string_view name);
  // Sent once the sink's dependency check has answered.
  void PushEventAsync(std::string_view name);
  void PushEventWithSuffix(std::string_view id, std::string_view suffix);
  void PushEventWithPosition(std::string_view id, std::string_view position);
  // id + version + "_" + level + suffix + the level flow's replay mark.
  void PushEventVersionAndLevel(std::string_view id, std::string_view suffix);
  // The same for the level just won (the saved level, already advanced, minus 1).
  void PushEventVersionAndLevelWin(std::string_view id, std::string_view suffix);
  void PushEventWithVersion(std::string_view id, std::string_view suffix);
  void PushEventWithVersionString(std::string_view name, std::string_view suffix);
  void PushAdImpresstion(const engine::AdImpression& impression);
  void PushAdImpresstion(const engine::AdValue& value);

  // The stored remote values, read once (the start-up path and this component's start both ask).
  void ReadStoredRemoteValues();

  bool isInited = false;
  bool isTestMode = false;
  std::string levelSuffixFormat = "000";
  LoggedEvents logged{kLoggedPerLevel};

 protected:
  void OnStart() override;

 private:
  void Send(std::string_view name);
  // Entries the level being started may log, from its checkpoints and turns and the train's levels.
  std::size_t LevelEventRoom() const;
  // Writes the event's name into `out`, which keeps its room from the last event.
  void VersionAndLevel(std::string& out, std::string_view id, int level, std::string_view suffix) const;

  std::string appVersion;
  AnalyticsSettings settings_;
  bool isStoredRead_ = false;
  std::vector<std::string> waiting_;
  // Reused for every event's name, so sending does not build a new string each time.
  std::string name_;
};

}  // namespace game
