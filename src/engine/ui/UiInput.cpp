/*
 * Routes one pointer's press, drag and release to handlers found by raycasting the UI. PointerDown
 * picks the press and drag targets for the gesture, PointerMove decides when a drag starts,
 * PointerUp decides whether the press was a click, and EndGesture resets the state. Handlers run
 * in the middle of these methods and may become inactive there, in which case Forget clears the
 * stored pointer; so press_ and drag_ are read again after a callback. Pointer events fed in from
 * inside a handler are dropped.
 */
#include "engine/ui/UiInput.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Clears a flag on scope exit, so an early return cannot leave the router stuck.
class Dispatching {
 public:
  explicit Dispatching(bool& flag) : flag_(flag) { flag_ = true; }
  ~Dispatching() { flag_ = false; }
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;

 private:
  bool& flag_;
};

}  // namespace

UiInput::UiInput(UiSystem& system) : system_(system) { items_.reserve(256); }

void UiInput::SetEnabled(bool enabled) {
  if (!enabled && isDown_) {
    Cancel();
  }
  isEnabled_ = enabled;
}

// Walks up from the hit to the nearest active handler that accepts the press or the drag. The two
// searches are separate, so a button inside a list can take the press while the list takes the
// drag.
PointerHandler* UiInput::FindHandler(SceneObject* from, bool forDrag) {
  for (SceneObject* object = from; object != nullptr; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler == nullptr || !handler->IsActiveAndEnabled()) {
        continue;
      }
      if (forDrag ? handler->AcceptsDrag() : handler->AcceptsPress()) {
        return handler;
      }
    }
  }
  return nullptr;
}

bool UiInput::IsBelow(const SceneObject* object, const PointerHandler& handler) {
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    if (o == &handler.Object()) {
      return true;
    }
  }
  return false;
}

bool UiInput::PassesClip(const UiDrawItem& item, const Vector2& screen) {
  return !item.isClipped || item.clip.Contains(screen);
}

UiRaycastHit UiInput::Raycast(const Vector2& screen) {
  system_.BuildUiDrawList(items_);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const UiDrawItem& item = *it;
    if (!item.isRaycastable || !PassesClip(item, screen)) {
      continue;
    }
    RectTransform& rect = item.graphic->GetRectTransform();
    const Transform& transform = rect.GetTransform();
    // The point is taken to world space at the rect's own z and then into its local space, so a
    // rotated or scaled rect is tested by its true shape rather than its screen box.
    const Vector3 world = item.canvas->ScreenToWorld(screen, transform.Position().z);
    if (rect.LocalRect().Contains(transform.InverseTransformPoint(world).XY())) {
      return {item.graphic, &item.graphic->Object()};
    }
  }
  return {};
}

PointerEvent UiInput::MakeEvent(const Vector2& screen, SceneObject* hit) {
  PointerEvent event;
  event.position = screen;
  event.pressPosition = pressPosition_;
  event.delta = screen - lastPosition_;
  event.pointerId = pointerId_;
  event.hit = hit;
  return event;
}

void UiInput::PointerDown(const Vector2& screen, int pointerId) {
  if (!isEnabled_ || isDispatching_) {
    return;
  }
  if (isDown_) {
    Log::Debug("ui input: pointer {} down while pointer {} is held; ignored", pointerId, pointerId_);
    return;
  }
  Dispatching guard(isDispatching_);
  position_ = pressPosition_ = lastPosition_ = screen;
  pointerId_ = pointerId;
  isDown_ = true;
  isDragging_ = false;
  const UiRaycastHit hit = Raycast(screen);
  press_ = FindHandler(hit.object, false);
  drag_ = FindHandler(hit.object, true);
  eligibleForClick_ = press_ != nullptr;
  const PointerEvent event = MakeEvent(screen, hit.object);
  if (PointerHandler* press = press_) {
    press->OnPointerDown(event);
  }
}

void UiInput::PointerMove(const Vector2& screen, int pointerId) {
  if (!isEnabled_ || isDispatching_) {
    return;
  }
  if (!isDown_) {
    position_ = screen;
    return;
  }
  if (pointerId != pointerId_) {
    return;
  }
  Dispatching guard(isDispatching_);
  position_ = screen;
  const PointerEvent event = MakeEvent(screen, nullptr);
  if (drag_ != nullptr && !isDragging_) {
    const float moved = (screen - pressPosition_).Magnitude();
    // The comparison is inclusive: with the default threshold of 10, a move of (6, 8) has length
    // 10 and starts the drag.
    if (!drag_->UsesDragThreshold() || moved >= dragThreshold_) {
      isDragging_ = true;
      if (press_ != nullptr && press_ != drag_) {
        // The drag belongs to another handler (a list under a button): the press ends unclicked.
        PointerHandler* press = press_;
        press_ = nullptr;
        eligibleForClick_ = false;
        press->OnPointerUp(event);
      }
      if (PointerHandler* drag = drag_) {
        drag->OnBeginDrag(event);
      }
    }
  }
  // Tested again because OnBeginDrag may have led to Forget, which clears isDragging_; otherwise
  // the same event goes out as the begin and then as the first drag.
  if (isDragging_) {
    if (PointerHandler* drag = drag_) {
      drag->OnDrag(event);
    }
  }
  lastPosition_ = screen;
}

void UiInput::PointerUp(const Vector2& screen, int pointerId) {
  if (!isEnabled_ || isDispatching_ || !isDown_ || pointerId != pointerId_) {
    return;
  }
  // Delivers the last stretch of movement first, so a drag can still start on release. It has to
  // come before the guard, as PointerMove does nothing while isDispatching_ is set.
  if (screen != lastPosition_) {
    PointerMove(screen, pointerId);
  }
  Dispatching guard(isDispatching_);
  position_ = screen;
  const UiRaycastHit hit = Raycast(screen);
  const PointerEvent event = MakeEvent(screen, hit.object);
  if (PointerHandler* press = press_) {
    press->OnPointerUp(event);
    // press_ no longer equals press if Forget ran during OnPointerUp; the check comes before
    // IsBelow reads the handler. The release may land on the handler's object or any descendant of
    // it.
    if (eligibleForClick_ && press_ == press && IsBelow(hit.object, *press)) {
      press->OnPointerClick(event);
    }
  }
  if (isDragging_) {
    if (PointerHandler* drag = drag_) {
      drag->OnEndDrag(event);
    }
  }
  EndGesture();
}

void UiInput::EndGesture() {
  press_ = nullptr;
  drag_ = nullptr;
  isDown_ = false;
  isDragging_ = false;
  eligibleForClick_ = false;
}

void UiInput::Cancel() {
  if (!isDown_ || isDispatching_) {
    return;
  }
  Dispatching guard(isDispatching_);
  const PointerEvent event = MakeEvent(position_, nullptr);
  if (PointerHandler* press = press_) {
    press_ = nullptr;
    press->OnPointerUp(event);
  }
  if (isDragging_) {
    if (PointerHandler* drag = drag_) {
      drag_ = nullptr;
      drag->OnEndDrag(event);
    }
  }
  EndGesture();
}

void UiInput::Tap(const Vector2& screen) {
  PointerDown(screen);
  PointerUp(screen);
}

// isDown_ stays set: the rest of the gesture no longer reaches this handler, and new presses are
// still ignored until the gesture ends.
void UiInput::Forget(const PointerHandler& handler) {
  if (press_ == &handler) {
    press_ = nullptr;
    eligibleForClick_ = false;
  }
  if (drag_ == &handler) {
    drag_ = nullptr;
    isDragging_ = false;
  }
}

}  // namespace engine
