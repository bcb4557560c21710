// The fetch sequence is a chain of service callbacks (defaults set -> fetch
// answered -> activated), each holding only a weak reference to the manager
// and a pointer to the service that is running it. The service's last-fetch
// status, not the callback's argument, decides what happens, so a service
// that reports differently from its callback is read the way it says.
#include "game/services/RemoteConfig.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/SavedStore.h"
#include "game/level/LevelManager.h"
#include "game/util/DecimalText.h"

namespace game {

namespace {

// "2025-03-01 14:05:09", local time.
std::string LocalTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32] = {};
  std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The key named prefix + name, without building a string on the heap.
std::optional<RemoteConfigKeys> KeyOf(std::string_view prefix, std::string_view name) {
  char buffer[64];
  if (name.empty() || prefix.size() + name.size() > sizeof(buffer)) {
    return std::nullopt;
  }
  std::memcpy(buffer, prefix.data(), prefix.size());
  std::memcpy(buffer + prefix.size(), name.data(), name.size());
  return RemoteConfigKeyFromName(std::string_view(buffer, prefix.size() + name.size()));
}

}  // namespace

RemoteConfig::RemoteConfig() : self_(std::make_shared<RemoteConfig*>(this)) {
  infos.reserve(kRemoteConfigKeyCount);
  for (std::size_t i = 0; i < kRemoteConfigKeyCount; ++i) {
    RemoteConfigInfo info;
    info.remoteConfigInfo = static_cast<RemoteConfigKeys>(i);
    infos.push_back(info);
  }
}

void RemoteConfig::SetDefaults(const RemoteConfigDefaults& defaults) {
  for (RemoteConfigInfo& info : infos) {
    info.defaultValue = defaults.Get(info.remoteConfigInfo);
    info.value = info.defaultValue;
  }
}

void RemoteConfig::LoadingOldRemoteConfigStored() {
  for (RemoteConfigInfo& info : infos) {
    info.value = SavedStore::GetInt(RemoteConfigKeyName(info.remoteConfigInfo), info.defaultValue);
  }
}

engine::RemoteConfigClient& RemoteConfig::Client() {
  if (auto* services = GetScene().FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true)) {
    isUsingNoService_ = false;
    return services->GetRemoteConfig();
  }
  isUsingNoService_ = true;
  return noService_;
}

void RemoteConfig::FetchOrSetDefaultValue() {
  engine::RemoteConfigClient& client = Client();
  engine::RemoteConfigValues defaults;
  for (const RemoteConfigInfo& info : infos) {
    defaults.emplace(std::string(RemoteConfigKeyName(info.remoteConfigInfo)), std::to_string(info.value));
  }
  const std::weak_ptr<RemoteConfig*> self = self_;
  engine::RemoteConfigClient* service = &client;
  client.SetDefaults(std::move(defaults), [self, service] {
    if (self.expired()) {
      return;
    }
    engine::RemoteConfigFetchSettings settings;
    settings.cacheExpirationSeconds = 0.0;  // always ask the server
    service->Fetch(settings, [self, service](const engine::RemoteConfigFetchInfo& /*result*/) {
      if (const auto alive = self.lock()) {
        (*alive)->OnFetchCompleted(*service);
      }
    });
  });
}

void RemoteConfig::OnFetchCompleted(engine::RemoteConfigClient& client) {
  const engine::RemoteConfigFetchInfo& info = client.LastFetch();
  switch (info.status) {
    case engine::RemoteConfigFetchStatus::Success: {
      const std::weak_ptr<RemoteConfig*> self = self_;
      const engine::RemoteConfigClient* service = &client;
      client.Activate([self, service](bool /*isActivated*/) {
        if (const auto alive = self.lock()) {
          (*alive)->TakeActivatedValues(*service);
        }
      });
      break;
    }
    case engine::RemoteConfigFetchStatus::Throttled:
      engine::Log::Info("Fetch throttled until {}", LocalTimeText(info.throttledUntil));
      break;
    case engine::RemoteConfigFetchStatus::Failed:
      engine::Log::Info("Fetch failed for unknown reason");
      break;
    case engine::RemoteConfigFetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
  }
}

void RemoteConfig::TakeActivatedValues(const engine::RemoteConfigClient& client) {
  isFetched = true;
  for (RemoteConfigInfo& info : infos) {
    const std::string_view name = RemoteConfigKeyName(info.remoteConfigInfo);
    const std::optional<std::string> text = client.GetString(name);
    const std::optional<int> parsed = text ? ParseDecimalInt(*text) : std::nullopt;
    if (!parsed) {
      // Deliberately the end of the update: the entries before keep their
      // fetched values, this one and the rest keep what they had.
      engine::Log::Warn("remote configuration: {} is not a decimal integer (\"{}\"); it and the keys after it keep "
                        "their values",
                        name, text ? EscapedText(*text) : std::string("no value"));
      return;
    }
    info.value = *parsed;
  }
}

bool RemoteConfig::IsTurnOn(InterAdType type) const {
  const auto key = KeyOf("TurnOnInter_", InterAdTypeName(type));
  if (!key) {
    engine::Log::Warn("remote configuration: no switch for interstitial placement {}", static_cast<int>(type));
    return false;
  }
  return Value(*key) == 1;
}

bool RemoteConfig::IsTurnOn(OpenAdType type) const {
  const auto key = KeyOf("TurnOnOpenAd_", OpenAdTypeName(type));
  if (!key) {
    engine::Log::Warn("remote configuration: no switch for app-open placement {}", static_cast<int>(type));
    return false;
  }
  return Value(*key) == 1;
}

bool RemoteConfig::InLevelShowInterChooseAbility() const {
  if (!IsTurnOn(InterAdType::AfterChooseAbility)) {
    return false;
  }
  const int level = LevelManager::Instance().CurrentLevel();
  return LevelStartShowInterAfterChooseAbility() <= level && level <= LevelFinishShowInterAfterChooseAbility();
}

void RemoteConfig::OnUpdate() {
  // The null client has no pump of its own when the scene has no services holder.
  if (isUsingNoService_) {
    noService_.Pump(GetScene().GetTime().RealTime());
  }
}

void RemoteConfig::OnApplicationQuit() {
  if (!isFetched) {
    return;
  }
  for (const RemoteConfigInfo& info : infos) {
    SavedStore::SetInt(RemoteConfigKeyName(info.remoteConfigInfo), info.value);
  }
  SavedStore::Flush();
}

}  // namespace game
