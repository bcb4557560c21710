/*
 * Refuses each notification with id 0 and stores nothing that could be cancelled later.
 */
#include "engine/platform/NullLocalNotifications.h"

#include "engine/core/Log.h"

namespace engine {

int NullLocalNotifications::Schedule(const LocalNotification& notification) {
  Log::Debug("notifications (none): '{}' not scheduled", notification.title);
  return 0;
}

}  // namespace engine
