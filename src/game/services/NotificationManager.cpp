/*
 * Turns the reminder calendar into pending notifications. Start registers the channels and
 * launches a routine that waits, checks the saved flag, works out a delivery time for each
 * calendar item and sends it to the service. The ids it gets back are kept until the end, so the
 * batch can be undone if one item is refused.
 */
#include "game/services/NotificationManager.h"

#include <array>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"

namespace game {

namespace {

engine::LocalNotifications* Service(const engine::Scene& scene) {
  // The returned pointer refers into the scene's services object, so callers look it up at each
  // use instead of storing it.
  auto* services = scene.FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
  return services != nullptr ? &services->GetNotifications() : nullptr;
}

// Today's local midnight.
std::chrono::system_clock::time_point LocalMidnight(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // With -1, mktime works out whether daylight saving applies at midnight; keeping the flag of the
  // current hour could put the result an hour off on a day the clocks change.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

std::chrono::system_clock::time_point NotificationManager::DeliveryTime(const InDayTimer& day,
                                                                        const TimerAndContent& item,
                                                                        std::chrono::system_clock::time_point now) {
  const auto base = day.isFromCurrentTime ? now : LocalMidnight(now);
  // For dayIndex 3 and timer 20 counted from midnight, this adds 48 + 20 = 68 hours to today's
  // midnight. Counted from a scheduling time of 14:30, dayIndex 1 and timer 2 give 16:30.
  return base + std::chrono::hours(24 * (day.dayIndex - 1)) + std::chrono::hours(item.timer);
}

void NotificationManager::OnStart() {
  if (engine::LocalNotifications* service = Service(GetScene())) {
    const std::array<engine::NotificationChannel, 3> channels = {{
        {ChannelId, "Default Game Channel", "Generic notifications"},
        {NewsChannelId, "News Channel", "News feed notifications"},
        {ReminderChannelId, "Reminder Channel", "Reminder notifications"},
    }};
    service->RegisterChannels(channels);
  }
  InitNotification();
}

void NotificationManager::InitNotification() { StartRoutine(ScheduleRoutine()); }

engine::Routine NotificationManager::ScheduleRoutine() {
  co_await engine::WaitRealSeconds{kScheduleDelaySeconds};
  // Read after the wait, with no suspension between here and the SetInt at the end, so a second
  // routine started meanwhile finds the flag set if the first succeeded.
  if (SavedStore::GetInt(SavedKeyName::NoticeCreated, 0) == 1) {
    co_return;
  }
  // Read once, so all reminders share one base even if midnight passes during the loop.
  const auto now = wallClock();
  // Stays true for an empty calendar, which therefore also sets the flag.
  bool isAllScheduled = true;
  std::vector<int> scheduled;
  for (const InDayTimer& day : noticeCalendar.inDayTimers) {
    for (const TimerAndContent& item : day.indayTimer) {
      const int id = SendNotification(item.title, item.content, DeliveryTime(day, item, now), 1, false, "");
      isAllScheduled = isAllScheduled && id != 0;
      if (id != 0) {
        scheduled.push_back(id);
      }
    }
  }
  if (!isAllScheduled) {
    // Those taken are withdrawn, so the next run's try does not deliver them twice.
    for (const int id : scheduled) {
      CancelPendingNotificationItem(id);
    }
    engine::Log::Warn("notifications: the service refused reminders; the calendar is tried again next run");
    co_return;
  }
  SavedStore::SetInt(SavedKeyName::NoticeCreated, 1);
}

int NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                          std::chrono::system_clock::time_point deliveryTime, int badgeNumber,
                                          bool reschedule, const std::string& channelId) {
  engine::LocalNotifications* service = Service(GetScene());
  if (service == nullptr) {
    // The same answer as a refusal, so the routine leaves its flag unset when the scene has no
    // services.
    return 0;
  }
  engine::LocalNotification notification;
  notification.title = title;
  notification.body = body;
  notification.group = channelId.empty() ? ChannelId : channelId;
  notification.deliveryTime = deliveryTime;
  notification.smallIcon = "icon_0";
  notification.largeIcon = "icon_1";
  notification.badgeNumber = badgeNumber;
  notification.isReschedule = reschedule;
  return service->Schedule(notification);
}

void NotificationManager::CancelPendingNotificationItem(int id) {
  if (engine::LocalNotifications* service = Service(GetScene())) {
    service->Cancel(id);
  }
}

}  // namespace game
