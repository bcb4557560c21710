// The device's local notifications: channels, scheduling at a wall-clock
// time, cancelling, and the list of what is pending.
//
// Schedule answers at once with the pending notification's identifier (0 when
// the service refused it); a delivery time already past is handed over as it
// is, the service decides what to do with it. Delivered and expired events,
// when the service has them, come on pumps.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformService.h"

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct LocalNotification {
  std::string title;
  std::string body;
  // The channel's id.
  std::string group;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::system_clock::time_point deliveryTime{};
  std::optional<int> badgeNumber;
  // Schedule it again after the device restarts.
  bool isReschedule = false;
};

struct PendingNotification {
  int id = 0;
  LocalNotification notification;
};

class LocalNotifications : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "local notifications"; }

  virtual void RegisterChannels(std::span<const NotificationChannel> channels) = 0;
  virtual int Schedule(const LocalNotification& notification) = 0;
  // False when no pending notification has that id.
  virtual bool Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<PendingNotification> ListPending() const = 0;
  virtual void SetEventCallbacks(std::function<void(const PendingNotification&)> onDelivered,
                                 std::function<void(const PendingNotification&)> onExpired) = 0;
};

}  // namespace engine
