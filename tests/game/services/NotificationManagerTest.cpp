// The reminder calendar is scheduled once per installation, two seconds
// after start, through the scene's notifications service; a service that
// refuses leaves nothing behind and the next run tries again.
#include "game/services/NotificationManager.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopLocalNotifications.h"
#include "engine/platform/NullLocalNotifications.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelScene.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"

namespace game {
namespace {

std::chrono::system_clock::time_point LocalTime(int hour) {
  std::tm t{};
  t.tm_year = 2027 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 12;
  t.tm_hour = hour;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// One run of the game on `store`, with `service` as its notifications.
void RunOnce(engine::MemoryStore& store, engine::LocalNotifications& service) {
  const LevelData table = testsupport::OneTurnLevel();
  engine::Scene scene(1);
  const GameData& data = testsupport::ShippedGameData();
  LevelSceneCatalogues catalogues;
  catalogues.services = &data.services;
  LevelScene refs = BuildLevelScene(scene, store, table, nullptr, nullptr, nullptr, nullptr, catalogues);
  refs.platformServices->Use(&service);
  NotificationManager::Instance().wallClock = [] { return LocalTime(21); };
  engine::HeadlessDriver driver(scene);
  driver.StepSeconds(NotificationManager::kScheduleDelaySeconds + 0.2);
  refs.platformServices->Use(static_cast<engine::LocalNotifications*>(nullptr));
}

TEST(NotificationManager, TheCalendarIsScheduledOncePerInstallation) {
  engine::MemoryStore store;
  engine::DesktopLocalNotifications service;
  RunOnce(store, service);
  std::size_t reminders = 0;
  for (const InDayTimer& day : testsupport::ShippedGameData().services.noticeCalendar.inDayTimers) {
    reminders += day.indayTimer.size();
  }
  ASSERT_GT(reminders, 0u);
  const auto pending = service.ListPending();
  EXPECT_EQ(pending.size(), reminders);
  EXPECT_EQ(service.Channels().size(), 3u);
  EXPECT_EQ(pending.front().notification.group, "game_channel0");
  EXPECT_EQ(pending.front().notification.badgeNumber, 1);
  EXPECT_EQ(store.GetInt(SavedKeyName::NoticeCreated, 0), 1);
  RunOnce(store, service);
  EXPECT_EQ(service.ListPending().size(), reminders);
}

TEST(NotificationManager, ARefusedScheduleIsNotMarkedDoneAndLeavesNothingPending) {
  engine::MemoryStore store;
  engine::NullLocalNotifications refusing;
  RunOnce(store, refusing);
  EXPECT_EQ(store.GetInt(SavedKeyName::NoticeCreated, 0), 0);
  // The next run, with a service that takes them, schedules the calendar.
  engine::DesktopLocalNotifications service;
  RunOnce(store, service);
  EXPECT_FALSE(service.ListPending().empty());
  EXPECT_EQ(store.GetInt(SavedKeyName::NoticeCreated, 0), 1);
}

TEST(NotificationManager, DeliveryCountsFromNowOrFromThatDaysMidnight) {
  InDayTimer sameDay{"d1", 1, false, {}};
  const TimerAndContent eight{20, "t", "c"};
  // Scheduled at 21:00 for 20:00 the same day: already past, handed over as it is.
  EXPECT_EQ(NotificationManager::DeliveryTime(sameDay, eight, LocalTime(21)), LocalTime(20));
  InDayTimer fromNow{"d2", 2, true, {}};
  const TimerAndContent six{6, "t", "c"};
  EXPECT_EQ(NotificationManager::DeliveryTime(fromNow, six, LocalTime(10)),
            LocalTime(10) + std::chrono::hours(30));
}

}  // namespace
}  // namespace game
