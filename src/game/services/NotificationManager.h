// Reminder notifications: registers the game's three channels and, once per
// installation, schedules the reminder calendar through the scene's local
// notifications service (engine::PlatformServices).
//
// The schedule runs two seconds after start. "NoticeCreated" is saved only
// when the service took every reminder: a service that refuses one (no
// permission, no service at all) leaves the flag unset, so a later run tries
// again instead of never reminding anyone.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/services/NoticeCalendar.h"

namespace game {

class NotificationManager : public Singleton<NotificationManager> {
 public:
  static constexpr const char* ChannelId = "game_channel0";
  static constexpr const char* NewsChannelId = "news_channel2";
  static constexpr const char* ReminderChannelId = "reminder_channel1";
  static constexpr double kScheduleDelaySeconds = 2.0;

  // The delivery of one reminder: base (now, or today's midnight) + (dayIndex - 1) days + timer hours.
  static std::chrono::system_clock::time_point DeliveryTime(const InDayTimer& day, const TimerAndContent& item,
                                                            std::chrono::system_clock::time_point now);

  // The pending id, 0 when the service refused it.
  int SendNotification(const std::string& title, const std::string& body,
                       std::chrono::system_clock::time_point deliveryTime, int badgeNumber, bool reschedule,
                       const std::string& channelId);
  void CancelPendingNotificationItem(int id);
  // Runs the scheduling routine again.
  void InitNotification();

  NoticeCalendar noticeCalendar;
  // Where "now" comes from (the wall clock: a reminder is for a time of day); tests set their own.
  std::function<std::chrono::system_clock::time_point()> wallClock = [] { return std::chrono::system_clock::now(); };

 protected:
  void OnStart() override;

 private:
  engine::Routine ScheduleRoutine();
};

}  // namespace game
