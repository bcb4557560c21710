// The reminder calendar scheduled once per installation (data/services.json,
// "notifications"): for each day, the hours of its reminders and their texts.
#pragma once

#include <string>
#include <vector>

namespace game {

struct TimerAndContent {
  int timer = 0;  // hours added to the day's base time
  std::string title;
  std::string content;
};

struct InDayTimer {
  std::string dayName;     // a label for whoever edits the calendar
  int dayIndex = 1;        // 1 = the day of scheduling
  bool isFromCurrentTime = false;  // hours count from the moment of scheduling, else from that day's midnight
  std::vector<TimerAndContent> indayTimer;
};

struct NoticeCalendar {
  std::vector<InDayTimer> inDayTimers;
};

}  // namespace game
