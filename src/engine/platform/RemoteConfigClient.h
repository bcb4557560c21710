// The remote-configuration service: defaults, a fetch with a time-out,
// activation, and values by key as text.
//
// The usual sequence is SetDefaults -> Fetch -> (on success) Activate -> read
// values. Values read before activation are the defaults; after activation,
// the fetched ones (keys the server did not send keep their default). Every
// completion comes on a later pump, on the main thread; LastFetch() then
// tells how the latest fetch went: Success, Throttled (with the time the
// service accepts fetches again), Failed (with a reason), or Pending while no
// fetch has answered yet.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace engine {

enum class RemoteConfigFetchStatus : unsigned char { Success, Throttled, Failed, Pending };

struct RemoteConfigFetchInfo {
  RemoteConfigFetchStatus status = RemoteConfigFetchStatus::Pending;
  // Throttled: when fetching is allowed again.
  std::chrono::system_clock::time_point throttledUntil{};
  // Failed: why.
  std::string failureReason;
};

struct RemoteConfigFetchSettings {
  // Fetched values younger than this are reused; 0 always asks the server.
  double cacheExpirationSeconds = 0.0;
  // A fetch that has not answered by then fails.
  double timeoutSeconds = 10.0;
};

using RemoteConfigValues = std::map<std::string, std::string, std::less<>>;

class RemoteConfigClient : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "remote configuration"; }

  virtual void SetDefaults(RemoteConfigValues defaults, std::function<void()> onDone) = 0;
  virtual void Fetch(const RemoteConfigFetchSettings& settings,
                     std::function<void(const RemoteConfigFetchInfo& result)> onDone) = 0;
  virtual const RemoteConfigFetchInfo& LastFetch() const = 0;
  // Makes the last successful fetch the active values; onDone(changed anything).
  virtual void Activate(std::function<void(bool isActivated)> onDone) = 0;
  // The active value of a key as text, or nullopt when neither fetched nor defaulted.
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
};

}  // namespace engine
