/*
 * Answers reads from the defaults map alone, whatever Fetch and Activate are asked.
 */
#include "engine/platform/NullRemoteConfigClient.h"

#include <utility>

namespace engine {

void NullRemoteConfigClient::Pump(double /*realTime*/) { completions_.Drain(); }

void NullRemoteConfigClient::SetDefaults(RemoteConfigValues defaults, std::function<void()> onDone) {
  // The new map replaces the old one whole and can be read at once, before onDone runs.
  defaults_ = std::move(defaults);
  if (onDone) {
    completions_.Post(std::move(onDone));
  }
}

void NullRemoteConfigClient::Fetch(const RemoteConfigFetchSettings& /*settings*/,
                                   std::function<void(const RemoteConfigFetchInfo& result)> onDone) {
  // Posted even without a callback, because the completion also records the failure; until it
  // runs, LastFetch keeps its earlier state.
  completions_.Post([this, done = std::move(onDone)] {
    lastFetch_.status = RemoteConfigFetchStatus::Failed;
    lastFetch_.failureReason = std::string(kReason);
    if (done) {
      done(lastFetch_);
    }
  });
}

void NullRemoteConfigClient::Activate(std::function<void(bool isActivated)> onDone) {
  if (onDone) {
    completions_.Post([done = std::move(onDone)] { done(false); });
  }
}

std::optional<std::string> NullRemoteConfigClient::GetString(std::string_view key) const {
  const auto it = defaults_.find(key);
  // A default that is empty text is still returned; only an unknown key gives nullopt.
  if (it == defaults_.end()) {
    return std::nullopt;
  }
  return it->second;
}

}  // namespace engine
