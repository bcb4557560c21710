// Network reachability from a setting instead of the device: reachable or
// not because a command-line switch, a test or a debug panel says so. The
// game's "no connection" paths (rewarded video without network) are tried by
// switching it off.
//
// Setting texts: "on", "online", "wifi", "lan", "true", "1" (reachable over
// the local area); "carrier", "cellular", "mobile" (over the carrier); "off",
// "offline", "none", "false", "0" (not reachable). Case does not matter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/NetworkReachability.h"

namespace engine {

class SettingNetworkReachability final : public NetworkReachability {
 public:
  explicit SettingNetworkReachability(Reachability reachability = Reachability::ViaLocalArea)
      : reachability_(reachability) {}

  static std::optional<Reachability> Parse(std::string_view text);

  bool IsAvailable() const override { return true; }
  Reachability Current() const override { return reachability_; }

  void Set(Reachability reachability);
  void SetReachable(bool isReachable) {
    Set(isReachable ? Reachability::ViaLocalArea : Reachability::NotReachable);
  }
  // Applies a setting text; on an unknown text nothing changes and, when
  // error is given, it names the text and the accepted ones.
  bool SetFromText(std::string_view text, std::string* error);

 private:
  Reachability reachability_;
};

}  // namespace engine
