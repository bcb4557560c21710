// Local notifications with no service: channels are accepted, every schedule
// is refused (id 0) and nothing is ever pending or delivered.
#pragma once

#include "engine/platform/LocalNotifications.h"

namespace engine {

class NullLocalNotifications final : public LocalNotifications {
 public:
  bool IsAvailable() const override { return false; }

  void RegisterChannels(std::span<const NotificationChannel> /*channels*/) override {}
  int Schedule(const LocalNotification& notification) override;
  bool Cancel(int /*id*/) override { return false; }
  void CancelAll() override {}
  std::vector<PendingNotification> ListPending() const override { return {}; }
  void SetEventCallbacks(std::function<void(const PendingNotification&)> /*onDelivered*/,
                         std::function<void(const PendingNotification&)> /*onExpired*/) override {}
};

}  // namespace engine
