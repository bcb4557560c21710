/*
 * Keeps scheduled reminders in a vector, in the order they were asked for, and mirrors that vector
 * to an optional file. Schedule, Cancel and CancelAll change the vector first and then call
 * WriteRecord, which builds the file again from the whole vector. A Cancel that finds no match
 * returns before that step and leaves the file as it is.
 */
#include "engine/platform/DesktopLocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Gives UTC text such as 2030-05-01T09:30:00Z: 20 characters and a terminator, which fit the 32
// bytes. gmtime_r fills the local struct rather than a shared static one.
std::string UtcText(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::string recordPath) : recordPath_(std::move(recordPath)) {}

void DesktopLocalNotifications::RegisterChannels(std::span<const NotificationChannel> channels) {
  for (const NotificationChannel& channel : channels) {
    Log::Info("notifications: channel '{}' ({})", channel.id, channel.name);
    channels_.push_back(channel);
  }
}

int DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
  // Ids count up from 1 and are not reused after a cancel, so an old id cannot match a newer
  // reminder.
  const int id = nextId_++;
  pending_.push_back({id, notification});
  Log::Info("notifications: #{} '{}' for {} on '{}'", id, notification.title, UtcText(notification.deliveryTime),
            notification.group);
  WriteRecord();
  return id;
}

bool DesktopLocalNotifications::Cancel(int id) {
  const auto it = std::find_if(pending_.begin(), pending_.end(), [id](const auto& p) { return p.id == id; });
  if (it == pending_.end()) {
    return false;
  }
  pending_.erase(it);
  WriteRecord();
  return true;
}

void DesktopLocalNotifications::CancelAll() {
  pending_.clear();
  WriteRecord();
}

void DesktopLocalNotifications::WriteRecord() const {
  if (recordPath_.empty()) {
    return;
  }
  // Truncating matters after CancelAll: the loop then writes nothing, and the file ends up empty
  // instead of keeping old lines.
  std::ofstream out(recordPath_, std::ios::binary | std::ios::trunc);
  for (const PendingNotification& p : pending_) {
    const nlohmann::json line = {{"id", p.id},
                                 {"channel", p.notification.group},
                                 {"title", p.notification.title},
                                 {"body", p.notification.body},
                                 {"delivery", UtcText(p.notification.deliveryTime)}};
    out << line.dump() << "\n";
  }
  if (!out) {
    Log::Warn("notifications: cannot write the schedule to '{}'", recordPath_);
  }
}

}  // namespace engine
