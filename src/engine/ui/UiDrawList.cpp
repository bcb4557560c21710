/*
 * Flattens the scene's canvases into one back-to-front list of graphics. Build makes a batch for
 * each root canvas in use, FindOverrides adds one for each active subtree with its own draw order,
 * and a sort by key decides how the batches stack. Emit then walks each batch's tree depth first,
 * passing alpha, touch blocking and clip down by value, so one branch cannot affect its siblings.
 * StateAbove supplies what a batch root inherits from its ancestors. The scratch lists are members
 * reused between builds, so Build must not be re-entered.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

namespace {

// The low bits of a batch's last key part number the overrides inside a canvas; the canvas serial
// sits above them. Serial 3 gives 3 << 20 = 3145728 and its first override 3145729, so both stay
// below serial 4 as long as a canvas has fewer than 1048576 overrides.
constexpr int kSequenceBits = 20;

const DrawOrder* OverrideOn(const SceneObject& object) {
  const DrawOrder* order = object.GetComponent<DrawOrder>();
  return order != nullptr && order->IsOverriding() ? order : nullptr;
}

int LayerIndex(const SortingLayers& layers, const std::string& name) {
  const int index = layers.IndexOf(name);
  return index < 0 ? 0 : index;
}

bool KeyLess(const std::int64_t (&a)[4], const std::int64_t (&b)[4]) {
  return std::lexicographical_compare(a, a + 4, b, b + 4);
}

int SiblingKeyOf(const SceneObject& object) {
  const RectTransform* rect = RectTransform::Find(object);
  return rect != nullptr ? rect->SiblingKey() : 0;
}

// Projects all four corners and takes their extremes, so a rotated mask clips to the upright box
// around it, not to its slanted outline.
Rect ScreenBounds(RectTransform& rect, const Canvas& canvas) {
  Vector3 world[4];
  rect.WorldCorners(world);
  Vector2 min = canvas.WorldToScreen(world[0]);
  Vector2 max = min;
  for (int i = 1; i < 4; ++i) {
    const Vector2 p = canvas.WorldToScreen(world[i]);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return Rect::FromMinMax(min, max);
}

}  // namespace

UiDrawList::UiDrawList() {
  batches_.reserve(32);
  chainScratch_.reserve(32);
  childScratch_.reserve(32);
}

void UiDrawList::Build(const std::vector<Canvas*>& canvases, const SortingLayers& layers,
                       std::vector<UiDrawItem>& out) {
  out.clear();
  batches_.clear();
  for (Canvas* canvas : canvases) {
    if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) {
      continue;
    }
    SceneObject& root = canvas->Object();
    const int rank = canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0;
    const std::int64_t serial = static_cast<std::int64_t>(canvas->Serial()) << kSequenceBits;
    Batch batch{{rank, LayerIndex(layers, canvas->SortingLayerName()), canvas->SortingOrder(), serial}, &root, canvas};
    // An override on the canvas's own object replaces the order, and the layer only if it names
    // one; rank and serial stay the canvas's.
    if (const DrawOrder* order = OverrideOn(root)) {
      if (!order->SortingLayerName().empty()) {
        batch.key[1] = LayerIndex(layers, order->SortingLayerName());
      }
      batch.key[2] = order->SortingOrder();
    }
    batches_.push_back(batch);
    std::int64_t sequence = 0;
    // Starts below the root, which already has its batch; visiting it here would add it a second
    // time if it carries an override.
    for (SceneObject* child : root.Children()) {
      FindOverrides(*child, *canvas, rank, sequence, layers);
    }
  }
  // Keys end in a serial unique to each batch, so a plain (in-place) sort is deterministic;
  // world canvases over hundreds of enemies make the count worth a real sort.
  std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) { return KeyLess(a.key, b.key); });
  for (const Batch& batch : batches_) {
    Emit(*batch.root, batch, StateAbove(*batch.root, *batch.canvas), true, 0, out);
  }
}

void UiDrawList::FindOverrides(SceneObject& object, Canvas& canvas, int rank, std::int64_t& sequence,
                               const SortingLayers& layers) {
  if (!object.ActiveInScene()) {
    return;
  }
  if (const DrawOrder* order = OverrideOn(object)) {
    const std::string& layer =
        order->SortingLayerName().empty() ? canvas.SortingLayerName() : order->SortingLayerName();
    // Numbers are given parent first: of two nested overrides with equal layer and order, the
    // inner one gets the higher number and is drawn on top.
    const std::int64_t serial = (static_cast<std::int64_t>(canvas.Serial()) << kSequenceBits) + (++sequence);
    batches_.push_back({{rank, LayerIndex(layers, layer), order->SortingOrder(), serial}, &object, &canvas});
  }
  for (SceneObject* child : object.Children()) {
    FindOverrides(*child, canvas, rank, sequence, layers);
  }
}

UiDrawList::State UiDrawList::Enter(const SceneObject& object, const Canvas& /*canvas*/, State state) {
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->IsEnabled()) {
    // A group that ignores its parents discards what was gathered so far: with 0.5 above and 0.8
    // here the result is 0.8, not 0.4.
    if (group->IgnoresParentGroups()) {
      state.alpha = group->Alpha();
      state.raycasts = group->BlocksRaycasts();
    } else {
      state.alpha *= group->Alpha();
      state.raycasts = state.raycasts && group->BlocksRaycasts();
    }
  }
  return state;
}

UiDrawList::State UiDrawList::StateAbove(const SceneObject& root, const Canvas& canvas) {
  chainScratch_.clear();
  for (const SceneObject* o = root.Parent(); o != nullptr; o = o->Parent()) {
    chainScratch_.push_back(o);
  }
  State state;
  // Ancestors were collected innermost first and are applied outermost first, because a group that
  // ignores its parents must reset only what lies above it.
  for (auto it = chainScratch_.rbegin(); it != chainScratch_.rend(); ++it) {
    const SceneObject& object = **it;
    state = Enter(object, canvas, state);
    const RectMask* mask = object.GetComponent<RectMask>();
    RectTransform* rect = RectTransform::Find(object);
    if (mask != nullptr && mask->IsEnabled() && rect != nullptr) {
      const Rect bounds = ScreenBounds(*rect, canvas);
      state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
      state.clipped = true;
    }
  }
  return state;
}

void UiDrawList::Emit(SceneObject& object, const Batch& batch, State state, bool isBatchRoot, int depth,
                      std::vector<UiDrawItem>& out) {
  if (!object.ActiveInScene()) {
    return;
  }
  if (!isBatchRoot && OverrideOn(object) != nullptr) {
    return;  // drawn as its own batch
  }
  state = Enter(object, *batch.canvas, state);
  if (UiGraphic* graphic = object.GetComponent<UiGraphic>(); graphic != nullptr && graphic->IsEnabled()) {
    UiDrawItem item;
    item.graphic = graphic;
    item.canvas = batch.canvas;
    item.alpha = graphic->Alpha() * state.alpha;
    item.isRaycastable = graphic->IsRaycastTarget() && state.raycasts;
    item.isClipped = state.clipped;
    item.clip = state.clip;
    Vector3 world[4];
    graphic->GetRectTransform().WorldCorners(world);
    for (int i = 0; i < 4; ++i) {
      item.corners[i] = batch.canvas->WorldToScreen(world[i]);
    }
    out.push_back(item);
  }
  // The mask is applied after the object's own graphic was added, so it clips the children and not
  // the graphic beside it.
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsEnabled()) {
    if (RectTransform* rect = RectTransform::Find(object)) {
      const Rect bounds = ScreenBounds(*rect, *batch.canvas);
      state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
      state.clipped = true;
    }
  }
  const std::vector<SceneObject*>& children = OrderedChildren(object, depth);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Emit(*children[i], batch, state, false, depth + 1, out);
  }
}

// Copies the children into the list for this depth and orders them there, leaving the scene's own
// order alone. The returned reference holds while Emit recurses, as deeper calls use other lists;
// the next call at the same depth overwrites it.
const std::vector<SceneObject*>& UiDrawList::OrderedChildren(const SceneObject& object, int depth) {
  const auto level = static_cast<std::size_t>(depth);
  while (childScratch_.size() <= level) {
    childScratch_.push_back(std::make_unique<std::vector<SceneObject*>>());
    childScratch_.back()->reserve(16);
  }
  std::vector<SceneObject*>& children = *childScratch_[level];
  children.assign(object.Children().begin(), object.Children().end());
  bool keyed = false;
  for (const SceneObject* child : children) {
    if (SiblingKeyOf(*child) != 0) {
      keyed = true;
      break;
    }
  }
  if (keyed) {
    // Insertion sort, in place; the strict comparison keeps equal keys in child order. Keys 0, -1,
    // 0 become -1, 0, 0, with the two zeros still in their original order.
    for (std::size_t i = 1; i < children.size(); ++i) {
      SceneObject* moving = children[i];
      const int key = SiblingKeyOf(*moving);
      std::size_t j = i;
      while (j > 0 && key < SiblingKeyOf(*children[j - 1])) {
        children[j] = children[j - 1];
        --j;
      }
      children[j] = moving;
    }
  }
  return children;
}

}  // namespace engine
