/*
 * Turns a finger's screen position into a direction vector and moves the handle to show it.
 * Pointer events and the public calls share one path: Press shows and places the base, then hands
 * the point to Drag, which measures it against the base and stores the input. Release, also run
 * when a pressed joystick is disabled, clears the input and hides the base.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

void FloatingJoystick::SetGraphics(RectTransform* background, RectTransform* handle) {
  background_ = background;
  handle_ = handle;
  if (background_ != nullptr && !isPressed_) {
    background_->Object().SetActive(false);
  }
}

void FloatingJoystick::OnCreate() {
  if (background_ != nullptr && !isPressed_) {
    background_->Object().SetActive(false);
  }
}

Vector3 FloatingJoystick::BackgroundWorldPosition() const {
  return background_ != nullptr ? background_->GetTransform().Position() : GetTransform().Position();
}

void FloatingJoystick::ShowBase(const Vector2& baseScreen) {
  if (background_ == nullptr) {
    return;
  }
  background_->Object().SetActive(true);
  background_->SetScreenPosition(baseScreen);
}

void FloatingJoystick::Press(const Vector2& screen) { Press(screen, BaseScreenPositionForPress(screen)); }

void FloatingJoystick::Press(const Vector2& screen, const Vector2& baseScreen) {
  // Set before Drag, which computes no input while unpressed; the base is also placed first,
  // because Drag measures from its centre.
  isPressed_ = true;
  isVirtual_ = false;
  ShowBase(baseScreen);
  Drag(screen);
}

void FloatingJoystick::VirtualPress(const Vector2& screen) { VirtualPress(screen, screen); }

void FloatingJoystick::VirtualPress(const Vector2& screen, const Vector2& baseScreen) {
  Press(screen, baseScreen);
  // Set last, since Press clears the flag.
  isVirtual_ = true;
}

void FloatingJoystick::Drag(const Vector2& screen) {
  // Recorded even while released or without a base, though the input then stays as it was.
  pointer_ = screen;
  if (!isPressed_ || background_ == nullptr) {
    return;
  }
  Vector2 local;
  background_->ScreenToLocal(screen, local);
  // ScreenToLocal measures from the base's pivot, so the rect's centre is subtracted to make the
  // offset independent of the pivot.
  local -= background_->LocalRect().Center();
  const Vector2 radius = background_->Size() * 0.5f;
  Vector2 input{radius.x > 0.0f ? local.x / radius.x : 0.0f, radius.y > 0.0f ? local.y / radius.y : 0.0f};
  if (axis == JoystickAxis::Horizontal) {
    input.y = 0.0f;
  } else if (axis == JoystickAxis::Vertical) {
    input.x = 0.0f;
  }
  const float magnitude = input.Magnitude();
  if (magnitude <= deadZone) {
    input = {};
  } else if (magnitude > 1.0f) {
    // Shortens to a unit vector and keeps the direction: radius 100 and offset (120, 160) give
    // (1.2, 1.6), length 2, so (0.6, 0.8).
    input = input / magnitude;
  }
  input_ = input;
  SetHandle(input);
}

void FloatingJoystick::SetHandle(const Vector2& input) {
  if (handle_ == nullptr || background_ == nullptr) {
    return;
  }
  const Vector2 radius = background_->Size() * 0.5f;
  handle_->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
}

void FloatingJoystick::Release() {
  isPressed_ = false;
  isVirtual_ = false;
  input_ = {};
  SetHandle({});
  if (background_ != nullptr) {
    background_->Object().SetActive(false);
  }
}

// Objects without a UiImage are skipped.
void FloatingJoystick::SetStateClick(bool canClick) {
  const auto set = [canClick](SceneObject* object) {
    if (object == nullptr) {
      return;
    }
    if (UiImage* image = object->GetComponent<UiImage>()) {
      image->SetRaycastTarget(canClick);
    }
  };
  set(&Object());
  set(background_ != nullptr ? &background_->Object() : nullptr);
  set(handle_ != nullptr ? &handle_->Object() : nullptr);
}

void FloatingJoystick::OnPointerDown(const PointerEvent& event) { Press(event.position); }

void FloatingJoystick::OnDrag(const PointerEvent& event) { Drag(event.position); }

void FloatingJoystick::OnPointerUp(const PointerEvent& /*event*/) { Release(); }

void FloatingJoystick::OnDisable() {
  if (isPressed_) {
    Release();
  }
  PointerHandler::OnDisable();
}

}  // namespace engine
