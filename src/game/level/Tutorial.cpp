/*
 * Runs the aiming lesson on two flags: isInTutorial is true while the demonstration plays, and
 * isEnded_ is set once the lesson is over. OnCreate lays out the spotlight and starts the
 * Demonstration routine, which presses the joystick virtually and then drags it after the hand
 * that StartHandMove tweens. OnTap and OnDisable are the two ways out. Both set the flags before
 * they ask for the object's destruction, and both hand the joystick back through FreeJoystick.
 */
#include "game/level/Tutorial.h"

#include "engine/anim/UiAnimator.h"
#include "engine/anim/UiSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/BaseGun.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/level/LevelManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "game/ui/AimJoystick.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {

BaseGun* TrainGun() {
  TrainController* train = TrainController::InstanceIfAny();
  return train != nullptr ? train->Gun() : nullptr;
}

}  // namespace

engine::RectTransform* Tutorial::Hand() const {
  return handAnim != nullptr ? engine::RectTransform::Find(handAnim->Object()) : nullptr;
}

engine::RectTransform* Tutorial::Frame() const { return bgRect != nullptr ? bgRect->ParentRect() : nullptr; }

// Without a train or a gun this gives the world origin, so the spotlight then opens at (0, 0).
engine::Vector3 Tutorial::GunPosition() const {
  const BaseGun* gun = TrainGun();
  return gun != nullptr ? gun->GetTransform().Position() : engine::Vector3{};
}

engine::Vector2 Tutorial::HandScreenPosition() const {
  engine::RectTransform* hand = Hand();
  return hand != nullptr ? hand->ScreenPosition() : engine::Vector2{};
}

// The start time is -1 until the demonstration begins and the flag drops when it ends, so the
// answer is 0 both before and after it. Started at 2.0 and asked at 3.5, it gives 1.5.
float Tutorial::DemonstrationSeconds() const {
  if (!isInTutorial || demonstrationStart_ < 0.0) {
    return 0.0f;
  }
  return static_cast<float>(GetScene().GetTime().TimeSinceStart() - demonstrationStart_);
}

void Tutorial::OnDestroy() { SelfInstance<Tutorial>::ClearIf(this); }

void Tutorial::OnCreate() {
  SelfInstance<Tutorial>::Set(this);
  if (joystick == nullptr) {
    if (UiManager* ui = UiManager::InstanceIfAny()) {
      joystick = ui->joystick;
    }
  }
  // The frame must be on the gun before the hand is placed below: in the built template top hangs
  // under the frame, so its world position moves with it.
  PlaceSpotlight();
  AnalyticsEvents::Instance().PushEventWithVersion("TUTORIAL_START_", "");
  if (myButton != nullptr) {
    myButton->RemoveAllListeners();
    myButton->AddListener([this] { OnTap(); });
  }
  if (handAnim != nullptr) {
    handAnim->Play(values.idleState);
  }
  if (engine::RectTransform* hand = Hand(); hand != nullptr && top != nullptr) {
    hand->GetTransform().SetPosition(top->GetTransform().Position());
  }
  if (joystick != nullptr) {
    joystick->SetStateClick(false);
  }
  StartRoutine(Demonstration());
}

void Tutorial::PlaceSpotlight() {
  engine::RectTransform* frame = Frame();
  if (frame == nullptr) {
    return;
  }
  const engine::Vector3 gun = GunPosition();
  const float frameZ = frame->GetTransform().Position().z;
  frame->GetTransform().SetPosition({gun.x, gun.y, frameZ});
  // The overlay stays on the whole screen while its frame (the spotlight) sits on the gun.
  const engine::RectTransform* area = engine::RectTransform::Find(Object());
  const engine::Vector2 screenArea = area != nullptr ? area->Size() : engine::Vector2{};
  // Moving the frame carries its child overlay along, so the overlay is put back on the world
  // origin after that move, not before it.
  bgRect->GetTransform().SetPosition({0.0f, 0.0f, bgRect->GetTransform().Position().z});
  // For a screen area of 1920 by 1080 and the default extra height of 300 this sets 1920 by 1380.
  bgRect->SetSizeDelta({screenArea.x, screenArea.y + values.bgExtraHeight});
  // The overlay is anchored to the frame's centre, so the frame's growth leaves it in place.
  frame->SetSizeDelta({0.0f, 0.0f});
  engine::UiTweens::SizeDelta(GetScene().Tweens(), *frame, values.frameSize, values.frameGrowDuration);
}

engine::Routine Tutorial::Demonstration() {
  co_await engine::WaitSeconds{values.demonstrationDelay};
  isInTutorial = true;
  demonstrationStart_ = GetScene().GetTime().TimeSinceStart();
  engine::RectTransform* hand = Hand();
  if (hand != nullptr && top != nullptr) {
    hand->GetTransform().SetPosition(top->GetTransform().Position());
  }
  if (joystick != nullptr && hand != nullptr) {
    joystick->VirtualPressAtWorld(hand->GetTransform().Position());
  }
  // The hand travels only once the touch animation has completed. Without the skeleton or that
  // animation it sets off at once, so the lesson still goes on.
  engine::TrackEntry* touch =
      handSkeleton != nullptr ? handSkeleton->SetAnimation(0, values.touchAnim, false) : nullptr;
  if (touch != nullptr) {
    touch->onComplete = [this](engine::TrackEntry&) { StartHandMove(); };
  } else {
    StartHandMove();
  }
  while (isInTutorial) {
    co_await engine::WaitFixedStep{};
    // The flag is tested again because a tap may have come during the wait, and a drag would then
    // move a joystick already given back to the player.
    if (isInTutorial && joystick != nullptr && joystick->IsPressed()) {
      joystick->VirtualDrag(HandScreenPosition());
    }
  }
  if (BaseGun* gun = TrainGun()) {
    gun->ResetAngleShoot();
  }
}

void Tutorial::StartHandMove() {
  // The touch animation may complete after a tap has ended the lesson; no tween is started then.
  if (!isInTutorial) {
    return;
  }
  if (handAnim != nullptr) {
    handAnim->Play(values.moveState);
  }
  engine::RectTransform* hand = Hand();
  if (hand == nullptr || top == nullptr || bot == nullptr) {
    return;
  }
  // The tween starts from where the hand stands, so the hand is put on top first. With a
  // moveDuration of 1.1 one pass takes 1.1 seconds and the round trip 2.2, repeated without end
  // (-1).
  hand->GetTransform().SetPosition(top->GetTransform().Position());
  GetScene()
      .Tweens()
      .Move(hand->GetTransform(), bot->GetTransform().Position(), moveDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void Tutorial::OnTap() {
  if (!isInTutorial) {
    return;  // the demonstration has not begun: the tap is not taken
  }
  isInTutorial = false;
  // Set before Destroy, so that an OnDisable caused by the destruction returns at once. The lines
  // after Destroy still use members, so they rely on the component living until this method
  // returns.
  isEnded_ = true;
  SavedStore::SetInt(SavedKeyName::TutorialShowed, 1);
  GetScene().Destroy(Object());
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  analytics.PushEventWithVersionString("TUTORIAL_STEP_1_", "");
  analytics.PushEventWithVersion("TUTORIAL_COMPLETE_", "");
  if (joystick != nullptr) {
    if (engine::RectTransform* rect = engine::RectTransform::Find(joystick->Object())) {
      rect->SetAsFirstSibling();
    }
    // No finger holds the demonstration's press: lift it, or the joystick
    // keeps the hand's last direction and the gun turns on by itself.
    joystick->VirtualReleaseBase();
  }
  LevelManager::Instance().StartMoveAndSpawnEnemy(true);
  FreeJoystick();
}

void Tutorial::FreeJoystick() {
  if (joystick == nullptr) {
    return;
  }
  // After a tap the press is already lifted; this branch serves OnDisable, where the demonstration
  // may still hold it.
  if (joystick->IsVirtual()) {
    joystick->VirtualReleaseBase();
  }
  joystick->SetStateClick(true);
  joystick->HideBase();
}

void Tutorial::OnDisable() {
  if (isEnded_ || GetScene().IsTearingDown()) {
    return;
  }
  // The screen it stands in was closed before the tap: the level was left.
  isEnded_ = true;
  isInTutorial = false;
  FreeJoystick();
  GetScene().Destroy(Object());
}

}  // namespace game
