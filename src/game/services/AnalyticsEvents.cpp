#include "game/services/AnalyticsEvents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AppOpenAds.h"
#include "engine/platform/PlatformServices.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/services/RemoteConfig.h"
#include "game/train/TrainData.h"

#ifndef RAILGUARD_VERSION
#define RAILGUARD_VERSION "0.0.0"
#endif

namespace game {

namespace {

engine::AnalyticsSink* Sink(const engine::Scene& scene) {
  // Looked up per event rather than kept: events are few (a handful per
  // turn), and the services object may be replaced or gone at scene end.
  auto* services = scene.FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
  return services != nullptr ? &services->GetAnalytics() : nullptr;
}

}  // namespace

AnalyticsEvents::AnalyticsEvents() {
  // Room for the longest name the game sends (id, version, level, a
  // checkpoint's three numbers, a replay mark), so its first comes to no growth.
  name_.reserve(kNameRoom);
  Setup(BuildVersion(), settings_);
}

void AnalyticsEvents::Setup(std::string_view version, const AnalyticsSettings& settings) {
  appVersion.clear();
  for (const char c : version) {
    if (c != '.') {
      appVersion.push_back(c);
    }
  }
  settings_ = settings;
  levelSuffixFormat = settings.levelSuffixFormat;
}

std::string AnalyticsEvents::FormatLevel(int level, std::string_view format) {
  std::string digits = std::to_string(level);
  if (level >= 0 && digits.size() < format.size()) {
    digits.insert(0, format.size() - digits.size(), '0');
  }
  return digits;
}

void AnalyticsEvents::Send(std::string_view name) {
  engine::Log::Debug("analytics: {}", name);
  if (isTestMode) {
    return;
  }
  if (engine::AnalyticsSink* sink = Sink(GetScene())) {
    sink->LogEvent(name);
  }
}

void AnalyticsEvents::PushEvent(std::string_view name) { Send(name); }

void AnalyticsEvents::PushEventAsync(std::string_view name) {
  if (isInited) {
    Send(name);
  } else {
    waiting_.emplace_back(name);
  }
}

void AnalyticsEvents::PushEventWithSuffix(std::string_view id, std::string_view suffix) {
  name_.assign(id);
  name_.append(suffix);
  Send(name_);
}

void AnalyticsEvents::PushEventWithPosition(std::string_view id, std::string_view position) {
  PushEventWithSuffix(id, position);
}

void AnalyticsEvents::VersionAndLevel(std::string& out, std::string_view id, int level,
                                      std::string_view suffix) const {
  out.assign(id);
  out += appVersion;
  out += '_';
  out += FormatLevel(level, levelSuffixFormat);
  out += suffix;
  if (const LevelManager* flow = LevelManager::InstanceIfAny()) {
    out += flow->LastCharMax();
  }
}

std::size_t AnalyticsEvents::LevelEventRoom() const {
  // What a level can log: an event a turn, two a train level gained (the
  // level-up and the ability chosen for it), and a handful a checkpoint (its
  // start and end, its gifts and choices) and for the level itself (start,
  // deaths, revival, result).
  constexpr std::size_t kPerCheckpoint = 8;
  constexpr std::size_t kPerLevel = 16;
  std::size_t room = kPerLevel;
  if (const LevelManager* flow = LevelManager::InstanceIfAny(); flow != nullptr && flow->currentData != nullptr) {
    for (const CheckpointStation& checkpoint : flow->currentData->checkpointStations) {
      room += kPerCheckpoint;
      for (const Wave& wave : checkpoint.waves) {
        room += wave.turns.size();
      }
    }
  }
  if (const GameManager* manager = GameManager::InstanceIfAny();
      manager != nullptr && manager->trainExpData != nullptr) {
    room += 2 * manager->trainExpData->exps.size();
  }
  return room;
}

void AnalyticsEvents::PushEventVersionAndLevel(std::string_view id, std::string_view suffix) {
  if (id == kLevelStartId) {
    logged.Clear();
    logged.Reserve(LevelEventRoom());
  }
  logged.Add(id, suffix);
  const LevelManager* flow = LevelManager::InstanceIfAny();
  VersionAndLevel(name_, id, flow != nullptr ? flow->CurrentLevel() : 1, suffix);
  Send(name_);
}

void AnalyticsEvents::PushEventVersionAndLevelWin(std::string_view id, std::string_view suffix) {
  logged.Add(id, suffix);
  VersionAndLevel(name_, id, SavedStore::GetInt(SavedKeyName::CurrentLevel, 1) - 1, suffix);
  Send(name_);
}

void AnalyticsEvents::PushEventWithVersion(std::string_view id, std::string_view suffix) {
  name_.assign(id);
  name_ += appVersion;
  name_ += suffix;
  Send(name_);
}

void AnalyticsEvents::PushEventWithVersionString(std::string_view name, std::string_view suffix) {
  PushEventWithVersion(name, suffix);
}

void AnalyticsEvents::PushAdImpresstion(const engine::AdImpression& impression) {
  engine::Log::Debug("analytics: ad_impression {} {}", impression.adNetwork, impression.revenue);
  if (isTestMode) {
    return;
  }
  const engine::AnalyticsParameter params[] = {
      {"ad_platform", std::string_view(settings_.mediationPlatformName)},
      {"ad_source", std::string_view(impression.adNetwork)},
      {"ad_unit_name", std::string_view(impression.adUnit)},
      {"ad_format", std::string_view(impression.instanceName)},
      {"currency", "USD"},
      {"value", impression.revenue},
  };
  if (engine::AnalyticsSink* sink = Sink(GetScene())) {
    sink->LogEvent("ad_impression", params);
  }
}

void AnalyticsEvents::PushAdImpresstion(const engine::AdValue& value) {
  engine::Log::Debug("analytics: ad_impression app-open {}", value.valueMicros);
  if (isTestMode) {
    return;
  }
  const engine::AnalyticsParameter params[] = {
      {"ad_platform", std::string_view(settings_.appOpenPlatformName)},
      {"ad_source", std::string_view(settings_.appOpenPlatformName)},
      {"currency", "USD"},
      {"value", value.Amount()},
  };
  if (engine::AnalyticsSink* sink = Sink(GetScene())) {
    sink->LogEvent("ad_impression", params);
  }
}

void AnalyticsEvents::ReadStoredRemoteValues() {
  if (isStoredRead_) {
    return;
  }
  RemoteConfig* remote = RemoteConfig::InstanceIfAny();
  if (remote == nullptr) {
    return;
  }
  isStoredRead_ = true;
  remote->LoadingOldRemoteConfigStored();
  // The change-gun buttons take their cooldown once, when the game first
  // comes up; a fetched value counts from the next run.
  if (GameManager* gm = GameManager::InstanceIfAny()) {
    gm->SetUpChangeGunCooldown(remote->ChangeGunCooldown());
  }
}

std::string_view AnalyticsEvents::BuildVersion() { return RAILGUARD_VERSION; }

void AnalyticsEvents::OnStart() {
  ReadStoredRemoteValues();
  engine::AnalyticsSink* sink = Sink(GetScene());
  if (sink == nullptr) {
    isInited = true;
  } else {
    const bool isThere = sink->IsAvailable();
    sink->Initialize([this, isThere](bool isAvailable, std::string_view status) {
      if (!isAvailable && isThere) {
        engine::Log::Error("analytics: dependencies not available: {}", status);
      } else if (!isAvailable) {
        engine::Log::Info("analytics: {}; events stay in the debug log", status);
      }
      // Whatever the answer, the events that waited for it go now.
      isInited = true;
      std::vector<std::string> released;
      released.swap(waiting_);
      for (const std::string& name : released) {
        Send(name);
      }
    });
  }
  // The remote configuration has a client of its own here, not one that
  // rides on the analytics SDK, so its fetch does not wait for the check.
  if (RemoteConfig* remote = RemoteConfig::InstanceIfAny()) {
    remote->FetchOrSetDefaultValue();
  }
}

}  // namespace game
