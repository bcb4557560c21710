// The layout of a UI object: anchors, pivot, size and anchored position.
//
// A UI object is a scene object with this component. Its Transform still holds
// the truth about where it is: the local position is the pivot's offset from
// the parent's pivot, in the parent's canvas units, so tweens, re-parenting and
// world positions keep working as for any object. The rect adds what layout
// needs on top of that:
//   size        = (anchorMax - anchorMin) * parent size + sizeDelta
//   anchor ref  = parent rect min + lerp(anchorMin, anchorMax, pivot) * parent size
//   local pos   = anchor ref + anchoredPosition
// (parent rect min = -parent pivot * parent size; an object whose parent has
// no rect sees a zero-sized parent at the parent's origin). Sizes are derived
// on demand, never cached. Whenever a size, anchor or pivot changes, the
// anchored positions of the rect and of everything below it are kept, so
// children anchored to an edge follow that edge, as they do when the screen
// and with it the canvas change shape.
//
// The root canvas above a rect (see Canvas) places the UI tree in the world, so
// screen points convert to local points exactly, through every parent's
// position, rotation and scale. Draw order among siblings is the scene's child
// order, changed by SetAsFirstSibling / SetAsLastSibling (a key per rect; the
// scene's own child list is left alone).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;

class RectTransform : public Component {
 public:
  // A new UI object (active, under parent when given) carrying a RectTransform.
  static RectTransform& Create(Scene& scene, std::string_view name, SceneObject* parent = nullptr);
  // The object's rect, added when it has none.
  static RectTransform& Of(SceneObject& object);
  static RectTransform* Find(const SceneObject& object);

  const Vector2& AnchorMin() const { return anchorMin_; }
  const Vector2& AnchorMax() const { return anchorMax_; }
  const Vector2& Pivot() const { return pivot_; }
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& anchor);
  void SetAnchorMax(const Vector2& anchor);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& pivot);
  void SetSizeDelta(const Vector2& sizeDelta);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);

  // The rect's size in its own canvas units.
  Vector2 Size() const;
  // Chooses the sizeDelta that gives this size with the current anchors.
  void SetSize(const Vector2& size);
  // The rect in its own local space (the pivot is the origin).
  Rect LocalRect() const;
  // Anchors to the parent's corners with no margin, keeping the pivot: fills the parent.
  void Stretch();

  // The parent's rect, or nullptr.
  RectTransform* ParentRect() const;
  Vector2 ParentSize() const;
  // The outermost canvas above (or on) this object, or nullptr.
  Canvas* RootCanvas() const;

  // ---- world and screen
  // World corners, in order bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vector3 (&corners)[4]) const;
  // Screen corners in the same order, through the root canvas (pixels, y up).
  void ScreenCorners(Vector2 (&corners)[4]);
  // Bounds of the screen corners.
  Rect ScreenRect();
  // The pivot on the screen.
  Vector2 ScreenPosition();
  // Moves the object so that its pivot lands on the screen point (z kept).
  void SetScreenPosition(const Vector2& screen);
  // The screen point in this rect's local space; false when it cannot be
  // mapped (no camera for a camera canvas: the point is then taken as is).
  bool ScreenToLocal(const Vector2& screen, Vector2& local);
  // Inside this rect (edges included). Clipping by masks is the input router's.
  bool ContainsScreenPoint(const Vector2& screen);

  // ---- draw order among siblings
  int SiblingKey() const { return siblingKey_; }
  void SetAsFirstSibling();
  void SetAsLastSibling();

 private:
  // Runs change() while keeping the anchored positions of this rect and its subtree.
  template <typename Change>
  void KeepingLayout(Change&& change);
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  int siblingKey_ = 0;
};

}  // namespace engine
