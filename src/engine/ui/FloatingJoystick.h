// A floating on-screen joystick: a base that appears where the finger goes
// down and a handle that follows the finger within the base's range.
//
// The joystick's own object is the touch area (give it a raycast-target
// image, transparent if need be); the base (background) and the handle are
// rects below it, the handle a child of the base, centred on it. Input is the
// finger's offset from the base's centre divided by the base's radius (half
// its size) and by nothing else: inside the range it grows with the offset,
// at or past the range it is a unit vector; at or below the dead zone it is
// zero. The handle is drawn at input * radius * handleRange. Direction,
// Horizontal and Vertical read that input; HasInput is true while pressed with
// a non-zero input (a finger resting on the centre does not aim).
//
// Touches arrive through the input router (OnPointerDown / OnDrag /
// OnPointerUp, no drag threshold); the same operations are public for code
// without a finger: Press, Drag, Release, and the tutorial's VirtualPress /
// VirtualDrag / VirtualRelease, which behave the same but mark the press as
// virtual. Where the base appears on a finger press is
// BaseScreenPositionForPress: the press point here; the game overrides it to
// place the base relative to its gun, and may override the pointer hooks
// themselves (calling these) to do more on a press or release. While
// released, the base is hidden and the input is zero.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

enum class JoystickAxis { Both, Horizontal, Vertical };

class FloatingJoystick : public PointerHandler {
 public:
  FloatingJoystick() = default;

  // The base and the handle (the handle should be a child of the base). The
  // base is hidden until pressed.
  void SetGraphics(RectTransform* background, RectTransform* handle);
  RectTransform* Background() const { return background_; }
  RectTransform* Handle() const { return handle_; }

  float handleRange = 1.0f;
  float deadZone = 0.0f;
  JoystickAxis axis = JoystickAxis::Both;
  // Extra degrees the gun widens its aim range by; the joystick only carries it.
  float extraAngle = 0.0f;

  Vector2 Direction() const { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  bool HasInput() const { return isPressed_ && input_.SqrMagnitude() > 0.0f; }
  bool IsPressed() const { return isPressed_; }
  bool IsVirtual() const { return isVirtual_; }
  // The base's world position (real world units on a camera canvas).
  Vector3 BackgroundWorldPosition() const;
  // The last point the handle was dragged towards.
  const Vector2& PointerScreenPosition() const { return pointer_; }

  // A press at a screen point: the base at BaseScreenPositionForPress(point), then a drag there.
  void Press(const Vector2& screen);
  // A press with the base placed by the caller.
  void Press(const Vector2& screen, const Vector2& baseScreen);
  void Drag(const Vector2& screen);
  void Release();

  void VirtualPress(const Vector2& screen);
  void VirtualPress(const Vector2& screen, const Vector2& baseScreen);
  void VirtualDrag(const Vector2& screen) { Drag(screen); }
  void VirtualRelease() { Release(); }

  // Whether the touch area, the base and the handle catch touches.
  void SetStateClick(bool canClick);

  bool AcceptsPress() const override { return true; }
  bool AcceptsDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  virtual Vector2 BaseScreenPositionForPress(const Vector2& pressScreen) { return pressScreen; }
  void OnCreate() override;
  void OnDisable() override;

 private:
  void ShowBase(const Vector2& baseScreen);
  void SetHandle(const Vector2& input);

  RectTransform* background_ = nullptr;
  RectTransform* handle_ = nullptr;
  Vector2 input_{};
  Vector2 pointer_{};
  bool isPressed_ = false;
  bool isVirtual_ = false;
};

}  // namespace engine
