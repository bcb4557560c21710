// The desktop's stand-in for local notifications: a desktop game has no
// notification centre to hand reminders to, so this one keeps the schedule
// itself. Every scheduled notification is logged with its delivery time and
// kept as pending; with a record file given, the whole pending list is
// rewritten there (one JSON object a line: id, channel, title, body, delivery
// time in UTC) after every change, so the schedule survives the run and can
// be read. Channels are logged. Nothing is ever delivered: there is nobody to
// show it to while the game is closed.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine {

class DesktopLocalNotifications final : public LocalNotifications {
 public:
  // recordPath: where the schedule is written; empty keeps it in memory only.
  explicit DesktopLocalNotifications(std::string recordPath = {});

  bool IsAvailable() const override { return true; }

  void RegisterChannels(std::span<const NotificationChannel> channels) override;
  int Schedule(const LocalNotification& notification) override;
  bool Cancel(int id) override;
  void CancelAll() override;
  std::vector<PendingNotification> ListPending() const override { return pending_; }
  void SetEventCallbacks(std::function<void(const PendingNotification&)> /*onDelivered*/,
                         std::function<void(const PendingNotification&)> /*onExpired*/) override {}

  const std::vector<NotificationChannel>& Channels() const { return channels_; }

 private:
  void WriteRecord() const;

  std::string recordPath_;
  std::vector<NotificationChannel> channels_;
  std::vector<PendingNotification> pending_;
  int nextId_ = 1;
};

}  // namespace engine
