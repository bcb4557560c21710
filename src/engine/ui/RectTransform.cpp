/*
 * Computes a rect's size and position from anchors, pivot and size delta, and maps it to and from
 * screen pixels. Size is worked out by climbing the parent rects, and the anchored position is the
 * Transform's local position minus AnchorReference. Setters of anchors, pivot and size therefore
 * run through KeepingLayout, which restores the subtree's anchored positions after the change.
 * Screen methods find the outermost canvas and call its Sync first, so they work from a current
 * layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

struct CapturedPosition {
  RectTransform* rect;
  Vector2 anchored;
};

// Scratch for KeepingLayout; nested uses append above the outer one's part.
std::vector<CapturedPosition>& CaptureScratch() {
  static std::vector<CapturedPosition> scratch = [] {
    std::vector<CapturedPosition> v;
    v.reserve(512);
    return v;
  }();
  return scratch;
}

void Capture(const SceneObject& object, std::vector<CapturedPosition>& out) {
  RectTransform* rect = RectTransform::Find(object);
  if (rect == nullptr) {
    return;  // rects below a plain object see a zero-sized parent: unaffected
  }
  out.push_back({rect, rect->AnchoredPosition()});
  for (const SceneObject* child : object.Children()) {
    Capture(*child, out);
  }
}

Vector2 Mul(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform& RectTransform::Create(Scene& scene, std::string_view name, SceneObject* parent) {
  SceneObject& object = scene.CreateObject(name, parent);
  return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(SceneObject& object) {
  if (RectTransform* rect = Find(object)) {
    return *rect;
  }
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (auto* rect = dynamic_cast<RectTransform*>(component.get())) {
      return rect;
    }
  }
  return nullptr;
}

// Runs a change while holding the anchored positions in this rect's subtree. The Transform holds a
// local position, so a resize alone would leave children at their old distance from the pivot. A
// child anchored to the right edge with offset -10, in a parent with pivot 0 growing from width
// 100 to 200, sits at 90 before and 190 after.
template <typename Change>
void RectTransform::KeepingLayout(Change&& change) {
  std::vector<CapturedPosition>& scratch = CaptureScratch();
  const std::size_t base = scratch.size();
  Capture(Object(), scratch);
  change();
  for (std::size_t i = base; i < scratch.size(); ++i) {
    scratch[i].rect->SetAnchoredPosition(scratch[i].anchored);
  }
  // Drops this call's part and leaves an outer call's entries in place.
  scratch.resize(base);
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
  KeepingLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
  KeepingLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  KeepingLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(const Vector2& pivot) {
  KeepingLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
  // Canvas::Sync can come here on each update; an unchanged size returns before the walk over the
  // subtree.
  if (sizeDelta == sizeDelta_) {
    return;
  }
  KeepingLayout([&] { sizeDelta_ = sizeDelta; });
}

RectTransform* RectTransform::ParentRect() const {
  const SceneObject* parent = Object().Parent();
  return parent != nullptr ? Find(*parent) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->Size() : Vector2{};
}

// The anchors' share of the parent plus the delta: anchors (0, 0) to (1, 0.5) in a 200 x 100
// parent with delta (-20, 10) give 180 x 60. Without a parent rect the delta is the size.
Vector2 RectTransform::Size() const { return Mul(anchorMax_ - anchorMin_, ParentSize()) + sizeDelta_; }

void RectTransform::SetSize(const Vector2& size) { SetSizeDelta(size - Mul(anchorMax_ - anchorMin_, ParentSize())); }

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  // The local origin is the pivot: 200 x 100 with pivot (0.5, 0) spans (-100, 0) to (100, 100).
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// KeepingLayout puts the old anchored offset back, so the offset has to be cleared after that
// call, not inside it.
void RectTransform::Stretch() {
  KeepingLayout([&] {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
  });
  // Fill exactly: the pivot sits where the parent's rect puts it.
  SetAnchoredPosition({0.0f, 0.0f});
}

// The point, in the parent's local space, where an anchored position of zero puts the pivot. For a
// parent 200 wide with a centred pivot, anchors 0 to 1 and own pivot 0.25, x is -100 + 0.25 * 200
// = -50.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) {
    return {};
  }
  const Vector2 parentSize = parent->Size();
  const Vector2 parentMin = -Mul(parent->Pivot(), parentSize);
  const Vector2 blend{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return parentMin + Mul(blend, parentSize);
}

Vector2 RectTransform::AnchoredPosition() const { return GetTransform().LocalPosition().XY() - AnchorReference(); }

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  Transform& transform = GetTransform();
  const Vector2 local = AnchorReference() + position;
  transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (const SceneObject* object = &Object(); object != nullptr; object = object->Parent()) {
    if (Canvas* canvas = object->GetComponent<Canvas>()) {
      // Overwritten on the way up, so the outermost canvas wins.
      found = canvas;
    }
  }
  return found;
}

void RectTransform::WorldCorners(Vector3 (&corners)[4]) const {
  const Rect r = LocalRect();
  const Transform& t = GetTransform();
  corners[0] = t.TransformPoint({r.x, r.y, 0.0f});
  corners[1] = t.TransformPoint({r.x, r.YMax(), 0.0f});
  corners[2] = t.TransformPoint({r.XMax(), r.YMax(), 0.0f});
  corners[3] = t.TransformPoint({r.XMax(), r.y, 0.0f});
}

void RectTransform::ScreenCorners(Vector2 (&corners)[4]) {
  Canvas* canvas = RootCanvas();
  if (canvas != nullptr) {
    // Sync can move the canvas object, so it runs before the world corners are taken.
    canvas->Sync();
  }
  Vector3 world[4];
  WorldCorners(world);
  for (int i = 0; i < 4; ++i) {
    corners[i] = canvas != nullptr ? canvas->WorldToScreen(world[i]) : world[i].XY();
  }
}

Rect RectTransform::ScreenRect() {
  Vector2 corners[4];
  ScreenCorners(corners);
  // A rotated rect has no fixed lowest corner, so all four are compared.
  Vector2 min = corners[0];
  Vector2 max = corners[0];
  for (const Vector2& c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y)};
  }
  return Rect::FromMinMax(min, max);
}

Vector2 RectTransform::ScreenPosition() {
  Canvas* canvas = RootCanvas();
  if (canvas == nullptr) {
    return GetTransform().Position().XY();
  }
  canvas->Sync();
  return canvas->WorldToScreen(GetTransform().Position());
}

void RectTransform::SetScreenPosition(const Vector2& screen) {
  Transform& transform = GetTransform();
  const float z = transform.Position().z;
  Canvas* canvas = RootCanvas();
  if (canvas == nullptr) {
    transform.SetPosition({screen.x, screen.y, z});
    return;
  }
  canvas->Sync();
  transform.SetPosition(canvas->ScreenToWorld(screen, z));
}

// Converts at the rect's own world depth. The local point is written even when the result is
// false; it then comes from taking the pixel as a world point.
bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) {
  const Transform& transform = GetTransform();
  const float z = transform.Position().z;
  Canvas* canvas = RootCanvas();
  bool mapped = true;
  Vector3 world{screen.x, screen.y, z};
  if (canvas != nullptr) {
    canvas->Sync();
    mapped = canvas->CanMapScreen();
    world = canvas->ScreenToWorld(screen, z);
  }
  local = transform.InverseTransformPoint(world).XY();
  return mapped;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) {
  Vector2 local;
  ScreenToLocal(screen, local);
  return LocalRect().Contains(local);
}

void RectTransform::SetAsFirstSibling() {
  const SceneObject* parent = Object().Parent();
  if (parent == nullptr) {
    return;
  }
  int lowest = std::numeric_limits<int>::max();
  for (const SceneObject* sibling : parent->Children()) {
    if (sibling == &Object()) {
      continue;
    }
    if (const RectTransform* rect = Find(*sibling)) {
      lowest = std::min(lowest, rect->siblingKey_);
    }
  }
  if (lowest != std::numeric_limits<int>::max()) {
    // Siblings keyed 0 and 3 put this rect at -1; their own keys stay unchanged.
    siblingKey_ = lowest - 1;
  }
}

void RectTransform::SetAsLastSibling() {
  const SceneObject* parent = Object().Parent();
  if (parent == nullptr) {
    return;
  }
  int highest = std::numeric_limits<int>::min();
  for (const SceneObject* sibling : parent->Children()) {
    if (sibling == &Object()) {
      continue;
    }
    if (const RectTransform* rect = Find(*sibling)) {
      highest = std::max(highest, rect->siblingKey_);
    }
  }
  // With no sibling rect to pass, highest keeps its starting value and the key stays as it is.
  if (highest != std::numeric_limits<int>::min()) {
    siblingKey_ = highest + 1;
  }
}

}  // namespace engine
