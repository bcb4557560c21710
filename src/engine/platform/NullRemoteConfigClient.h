// Remote configuration with no service: it keeps the defaults it is given and
// answers them, every fetch fails ("no remote configuration service") and
// activation changes nothing, all on the next pump. A game on it runs on its
// stored and built-in values.
#pragma once

#include "engine/platform/CompletionQueue.h"
#include "engine/platform/RemoteConfigClient.h"

namespace engine {

class NullRemoteConfigClient final : public RemoteConfigClient {
 public:
  static constexpr std::string_view kReason = "no remote configuration service";

  NullRemoteConfigClient() : completions_("remote configuration") {}

  bool IsAvailable() const override { return false; }
  void Pump(double realTime) override;

  void SetDefaults(RemoteConfigValues defaults, std::function<void()> onDone) override;
  void Fetch(const RemoteConfigFetchSettings& settings,
             std::function<void(const RemoteConfigFetchInfo& result)> onDone) override;
  const RemoteConfigFetchInfo& LastFetch() const override { return lastFetch_; }
  void Activate(std::function<void(bool isActivated)> onDone) override;
  std::optional<std::string> GetString(std::string_view key) const override;

 private:
  CompletionQueue completions_;
  RemoteConfigValues defaults_;
  RemoteConfigFetchInfo lastFetch_;
};

}  // namespace engine
