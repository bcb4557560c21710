// The in-level floating joystick that aims the train gun.
//
// It is the engine's floating joystick with the game's touch rules:
//   - the base's anchored position when the joystick is created is its rest
//     position; after every finger release the base goes back there, hidden;
//   - a finger going down at screen point q shows the base 300 pixels from q
//     on the line through the gun and the finger: towards the gun when the
//     finger is left of it, away from the gun (the offset mirrored) when the
//     finger is right of it; then it drags to q at once, so a touch to the
//     left of the gun aims from the gun towards the finger straight away;
//   - the tutorial's virtual press at a world point h puts the handle on h
//     and the base at most one world unit from h, on the same side rule.
// The gun is `gun` when set, else the train's gun.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/FloatingJoystick.h"

namespace engine {
class Transform;
}

namespace game {

class AimJoystick : public engine::FloatingJoystick {
 public:
  // Screen pixels between the finger and the base a finger press places.
  static constexpr float kPressBaseDistance = 300.0f;

  // What the press rules measure from; nullptr: the train's gun.
  engine::Transform* gun = nullptr;

  // The tutorial's press at a world point (see the file comment), and its
  // release: the input ends and the base goes back to its rest place, hidden,
  // as after a finger's release.
  void VirtualPressAtWorld(const engine::Vector3& h);
  void VirtualReleaseBase();
  // Hides the base at its rest place (a release does this too).
  void HideBase();

  const engine::Vector2& RestAnchoredPosition() const { return restAnchoredPosition; }
  // Where a finger press at screen point q puts the base (screen pixels).
  engine::Vector2 PressBaseScreenPosition(const engine::Vector2& q);

  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  engine::Vector2 BaseScreenPositionForPress(const engine::Vector2& pressScreen) override {
    return PressBaseScreenPosition(pressScreen);
  }
  void OnCreate() override;

 private:
  // The gun's world position (the origin when there is no gun).
  engine::Vector3 GunPosition();
  engine::Vector2 WorldToScreen(const engine::Vector3& world) const;

  engine::Vector2 restAnchoredPosition{};
};

}  // namespace game
