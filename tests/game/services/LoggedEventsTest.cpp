// The level's list of analytics events: read back in the order sent, cleared
// at a level start without giving its room back (so the next level's events
// are logged without the heap), and grown, with one line in the log, by a
// level that sends more than it was made for.
#include "game/services/LoggedEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

namespace game {
namespace {

std::vector<std::string> Names(const LoggedEvents& events) {
  std::vector<std::string> names;
  for (const LoggedEvents::Entry& e : events) {
    names.push_back(e.id + e.suffix);
  }
  return names;
}

TEST(LoggedEvents, ALevelsEventsAreLoggedIntoTheRoomAnEarlierLevelLeft) {
  LoggedEvents events(8);
  // A first level with texts longer than an entry's first room.
  const std::string longId = "LEVEL_CP_ABILITY_WITH_A_LONG_NAME_";
  for (int i = 0; i < 8; ++i) {
    events.Add(longId, "_" + std::to_string(i) + std::string(40, 's'));
  }
  events.Clear();
  EXPECT_TRUE(events.empty());
  testsupport::AllocationCounter counter;
  events.Add("LEVEL_PLAY_", "");
  events.Add("LEVEL_CP_ABILITY_", "_12");
  events.Add(longId, "_CP_1_1_10");
  for (int i = 0; i < 5; ++i) {
    events.Add("LEVEL_CP_GUN_", "_3");
  }
  EXPECT_EQ(counter.Count(), 0u);
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events.front().id, "LEVEL_PLAY_");
  EXPECT_EQ(events.begin()[1].id + events.begin()[1].suffix, "LEVEL_CP_ABILITY__12");
  EXPECT_EQ(events.begin()[2].suffix, "_CP_1_1_10");
  EXPECT_EQ(events.back().id, "LEVEL_CP_GUN_");
}

TEST(LoggedEvents, TheGameIdsFitTheRoomOfANewList) {
  LoggedEvents events(4);
  testsupport::AllocationCounter counter;
  events.Add("LEVEL_START_ABILITY_", "_CP_12_3_10");
  events.Add("LEVEL_CP_ABILITY_", "_27");
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(Names(events), (std::vector<std::string>{"LEVEL_START_ABILITY__CP_12_3_10", "LEVEL_CP_ABILITY__27"}));
}

TEST(LoggedEvents, RoomReservedForALevelIsFilledWithoutTheHeapAndASmallerReservationKeepsIt) {
  LoggedEvents events(2);
  events.Reserve(40);
  events.Reserve(3);
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 40; ++i) {
    events.Add("LEVEL_P_", "_CP_1_1_1");
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(events.size(), 40u);
}

TEST(LoggedEvents, ALevelWithMoreEventsThanTheListWasMadeForGrowsItAndSaysSoOnce) {
  testsupport::LogCapture log;
  LoggedEvents events(2);
  std::vector<std::string> sent;
  for (int i = 0; i < 7; ++i) {
    sent.push_back("E" + std::to_string(i) + "_x");
    events.Add("E" + std::to_string(i), "_x");
  }
  EXPECT_EQ(Names(events), sent);
  const std::string text = log.Text();
  const std::string said = "more than 2 events in one level";
  const std::size_t first = text.find(said);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("events in one level", first + said.size()), std::string::npos) << text;
}

}  // namespace
}  // namespace game
