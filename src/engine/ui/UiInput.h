// The pointer input router: one touch at a time, from screen points to the
// UI's pointer handlers.
//
// The front end (and tests, and the bot) feed PointerDown / PointerMove /
// PointerUp with screen points (pixels, origin bottom-left, y up). A press
// raycasts the UI draw list from the front: the first item that is a raycast
// target, that canvas groups let touches reach, that every mask above it
// lets through, and whose rect contains the point is the hit. From the hit's
// object the router walks up to the press handler and the drag handler (see
// PointerHandler) and sends them the press, the drag and the release; a hit
// with no handler above it swallows the touch (the input barrier). A second
// pointer while one is down is ignored: the game takes one touch. Events
// arrive before the frame, as the frame order wants; each is dispatched at
// once. The router never keeps a handler that stopped being active.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class SceneObject;
class UiGraphic;
class UiSystem;

struct UiRaycastHit {
  UiGraphic* graphic = nullptr;
  SceneObject* object = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

class UiInput {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;

  explicit UiInput(UiSystem& system);
  UiInput(const UiInput&) = delete;
  UiInput& operator=(const UiInput&) = delete;

  void PointerDown(const Vector2& screen, int pointerId = 0);
  void PointerMove(const Vector2& screen, int pointerId = 0);
  void PointerUp(const Vector2& screen, int pointerId = 0);
  // Ends the press without a click (focus lost, the app paused).
  void Cancel();
  // A down and an up at the same point: a tap.
  void Tap(const Vector2& screen);

  // The topmost raycast target under the point.
  UiRaycastHit Raycast(const Vector2& screen);
  bool IsPointerOverUi(const Vector2& screen) { return static_cast<bool>(Raycast(screen)); }

  bool IsPointerDown() const { return isDown_; }
  // The last point fed in, pressed or not.
  const Vector2& PointerPosition() const { return position_; }
  PointerHandler* PressTarget() const { return press_; }
  PointerHandler* DragTarget() const { return drag_; }
  bool IsDragging() const { return isDragging_; }

  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels >= 0.0f ? pixels : 0.0f; }
  // A disabled router drops every event (and ends a press in progress).
  bool IsEnabled() const { return isEnabled_; }
  void SetEnabled(bool enabled);

  // Called when a handler stops being active and enabled.
  void Forget(const PointerHandler& handler);

 private:
  // The press and any drag are over: forget them.
  void EndGesture();
  PointerEvent MakeEvent(const Vector2& screen, SceneObject* hit);
  static PointerHandler* FindHandler(SceneObject* from, bool forDrag);
  static bool IsBelow(const SceneObject* object, const PointerHandler& handler);
  static bool PassesClip(const UiDrawItem& item, const Vector2& screen);

  UiSystem& system_;
  std::vector<UiDrawItem> items_;
  PointerHandler* press_ = nullptr;
  PointerHandler* drag_ = nullptr;
  Vector2 position_{};
  Vector2 pressPosition_{};
  Vector2 lastPosition_{};
  int pointerId_ = 0;
  float dragThreshold_ = kDefaultDragThreshold;
  bool isDown_ = false;
  bool isDragging_ = false;
  bool eligibleForClick_ = false;
  bool isDispatching_ = false;
  bool isEnabled_ = true;
};

}  // namespace engine
