// RAILGUARD_SCREENSHOT_AT: the moment of a window run at which the
// screenshot is taken (and the window closed), instead of --quit-after. Each
// moment is a state of the game a watcher would want to show, held for a
// little while so its animations have settled:
//   gifts     the station gift popup has stood two seconds (the bot lets it
//             stand longer before it takes the gifts);
//   upgrade   three seconds into an upgrade stop (the repair crew at work);
//   home      the home screen has stood a second;
//   pause     the pause popup has stood a second;
//   settings  the settings popup has stood a second;
//   tutorial  the first level's tutorial has demonstrated for 1.5 seconds
//             (the hand on its way, the gun following; the bot taps at 2).
// The pause and settings moments open their popup themselves, pressing the
// button a player would once the screen under it has stood a while: the
// settings button after a second of the home screen, and the in-level pause
// button after six seconds of a running level (time for the start choice and
// the first enemies; with no bot, the moment presses play on the home screen
// first). A moment is "due" once its state has held for its time; it is
// checked once a frame with the real time of that frame.
#pragma once

#include <optional>
#include <string_view>

#include "game/level/LevelScene.h"

namespace app {

enum class ScreenshotMomentKind { Gifts, Upgrade, Tutorial, Home, Pause, Settings };

class ScreenshotMoment {
 public:
  // The moment of a RAILGUARD_SCREENSHOT_AT value; nothing for an unknown name.
  static std::optional<ScreenshotMomentKind> FromName(std::string_view name);
  // The names a value may take, for the message that refuses another.
  static const char* Names();

  explicit ScreenshotMoment(ScreenshotMomentKind kind) : kind_(kind) {}
  // Once a frame: true when the moment has come.
  bool IsDue(const game::LevelScene& refs, double realSeconds);

 private:
  bool IsShowing(const game::LevelScene& refs) const;
  double HoldSeconds() const;
  // Presses the button that opens the moment's popup once its screen has stood.
  void OpenPopup(const game::LevelScene& refs, double realSeconds);

  ScreenshotMomentKind kind_;
  double since_ = -1.0;  // real time the state began; negative while it is not on
  double screenSince_ = -1.0;  // real time the screen under the popup began
  bool wasHome_ = false;
};

}  // namespace app
