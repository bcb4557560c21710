// The 3-2-1 countdown before play resumes, after the pause popup's continue
// and after a revival. It freezes the game (time scale 0) and counts on the
// real clock: the first number shows with the normal beep at once, each real
// second the next, the last one (1) with the other beep, and one second
// after it the countdown hides and the game runs again
// (GameManager.ContinueGame). So play resumes maxCountdown seconds after it
// opened. Opened again while counting, it starts over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace engine {
class UiText;
}

namespace game {

class CountdownPause : public engine::Component {
 public:
  void Show();
  bool IsShowing() const { return Object().ActiveSelf(); }
  // The number on show (0 when hidden).
  int Current() const { return IsShowing() ? current_ : 0; }

  int maxCountdown = 3;
  engine::UiText* countdownText = nullptr;

 private:
  engine::Routine Count();
  void ShowNumber(int value);

  int current_ = 0;
};

}  // namespace game
