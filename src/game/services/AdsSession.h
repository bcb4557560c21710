// The advert state that outlives one level's scene: when the last
// full-screen ad was shown or closed, when the application last went to the
// background, and the monotonic clock both are read on. The front end keeps
// one for its whole run and hands it to every scene's AdsManager, so the
// spacing rules hold across levels as they would in one long session.
#pragma once

namespace engine {
class MonotonicClock;
}

namespace game {

struct AdsSession {
  // Both clocks start an hour back, so a run's first placement is limited
  // only by its level and its switch.
  static constexpr double kStartInThePast = 3600.0;

  const engine::MonotonicClock* clock = nullptr;  // null: the scene's real time
  double lastTimeShowAds = -kStartInThePast;
  double lastTimePause = -kStartInThePast;
  bool isClockStarted = false;  // the two times above were set from the clock
};

}  // namespace game
