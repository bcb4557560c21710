// The common face of every outside service the game talks to (ads,
// analytics, remote configuration, notifications, review, network,
// vibration).
//
// Services answer asynchronously, and real SDKs answer on threads of their
// own; none of that may reach the game's frame directly. So every completion
// and event of a service is queued and runs only when the main loop pumps the
// service (PlatformServices pumps them all once per frame), never inside the
// call that asked and never on another thread. A callback that throws is
// logged and dropped; nothing a service does throws into the frame.
#pragma once

#include <string_view>

namespace engine {

class PlatformService {
 public:
  virtual ~PlatformService() = default;

  // For logs: "ad mediation", "analytics", ...
  virtual std::string_view ServiceName() const = 0;
  // A service (or a local stand-in that behaves like one) is behind the
  // interface; false for the null implementations, which refuse everything.
  virtual bool IsAvailable() const = 0;
  // Runs the completions that arrived since the last pump, on the calling
  // (main) thread. realTime: the scene's real seconds, for stand-ins that
  // simulate delays.
  virtual void Pump(double realTime) { (void)realTime; }
};

}  // namespace engine
