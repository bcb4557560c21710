// The first level's tutorial: one screen that shows a new player how to aim
// the train gun with the floating joystick, in place of that level's start
// choice.
//
//   created -> spotlight grows on the gun, hand idles at `top`, joystick
//   deaf -> (demonstrationDelay) demonstration: virtual press at the hand,
//   "Touch", then the hand travels top <-> bot and every fixed step drags
//   the joystick to it, so the gun follows -> a tap on `myButton` ends it:
//   saved as shown, the virtual press released, the first checkpoint starts.
//
// The demonstration's press is virtual (no finger holds it), so nothing
// would ever lift it: the tap releases it before the level starts, or the
// joystick would go on reporting the hand's last direction and the gun
// would keep turning after the tutorial. Until the tap the saved flag stays
// 0, so leaving the game mid-tutorial shows it again next time.
//
// The tutorial lives in the in-game screen (the level flow places it there)
// and destroys itself when it ends. Hidden before its tap (the level left
// for the home screen), it goes too, unsaved and with the joystick given
// back: left in the hidden screen it would come back with the next level,
// its demonstration stopped and its tap still able to start a checkpoint.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/level/TutorialSceneValues.h"

namespace engine {
class RectTransform;
class UiAnimator;
class UiButton;
class UiSkeleton;
}  // namespace engine

namespace game {

class AimJoystick;

class Tutorial : public engine::Component {
 public:
  // The tutorial on the screen, or null (set when created, cleared when destroyed).
  static Tutorial* Current() { return SelfInstance<Tutorial>::Get(); }

  // The in-level joystick (taken from UiManager when created, unless set).
  AimJoystick* joystick = nullptr;
  // The full-screen button whose tap ends the tutorial.
  engine::UiButton* myButton = nullptr;
  // The hand's animator (states "Idle" and "Move") and its skeleton ("Touch").
  engine::UiAnimator* handAnim = nullptr;
  engine::UiSkeleton* handSkeleton = nullptr;
  // The dark overlay; its parent is the spotlight frame.
  engine::RectTransform* bgRect = nullptr;
  // The two ends of the hand's path.
  engine::RectTransform* top = nullptr;
  engine::RectTransform* bot = nullptr;
  float moveDuration = 1.0f;
  // The demonstration runs and a tap is taken.
  bool isInTutorial = false;
  // The scene's other values (the frame's growth, the delay, names).
  TutorialSceneValues values;

  // The tap on myButton: ends the tutorial while the demonstration runs, else nothing.
  void OnTap();
  // Game seconds the demonstration has run (0 before it starts).
  float DemonstrationSeconds() const;
  // The hand's rect (handAnim's object).
  engine::RectTransform* Hand() const;
  // The spotlight frame (bgRect's parent).
  engine::RectTransform* Frame() const;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Demonstration();
  void StartHandMove();
  void PlaceSpotlight();
  engine::Vector3 GunPosition() const;
  engine::Vector2 HandScreenPosition() const;

  // Gives the joystick back to the player: no virtual press, touches on, base hidden.
  void FreeJoystick();

  double demonstrationStart_ = -1.0;
  bool isEnded_ = false;
};

}  // namespace game
