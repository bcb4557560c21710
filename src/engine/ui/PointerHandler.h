// A component that takes pointer events from the input router.
//
// The router raycasts a press to the topmost raycast-target graphic and walks
// up from its object to the first handler that accepts presses (down, up,
// click) and, separately, the first that accepts drags; either may be absent.
// A handler answers what it accepts through AcceptsPress / AcceptsDrag. A
// drag starts once the pointer has moved beyond the router's threshold, or at
// the first move for a handler that does not use the threshold (the joystick,
// whose handle must follow the finger at once); when a drag starts on another
// handler than the pressed one, the press is released without a click (a
// button inside a scrolling list). Click comes on release when the pointer is
// still over the pressed handler.
//
// A handler that stops being active and enabled is forgotten by the router,
// so it never receives an up or drag for a press it no longer sees. Derived
// classes that override OnDisable call PointerHandler::OnDisable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct PointerEvent {
  Vector2 position{};       // screen pixels, origin bottom-left, y up
  Vector2 pressPosition{};  // where the press began
  Vector2 delta{};          // movement since the previous event of this press
  int pointerId = 0;
  SceneObject* hit = nullptr;  // topmost raycast target under the pointer on down and up; empty on moves
};

class PointerHandler : public Component {
 public:
  virtual bool AcceptsPress() const { return false; }
  virtual bool AcceptsDrag() const { return false; }
  virtual bool UsesDragThreshold() const { return true; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

 protected:
  PointerHandler() = default;
  void OnDisable() override;
};

}  // namespace engine
