// The UI as the renderer draws it and the input router hit-tests it: every
// enabled graphic of every enabled root canvas, back to front.
//
// Order: canvases (and subtrees with a draw-order override, which count as
// canvases of their own) by render mode (overlay above the rest), sorting
// layer, sorting order, then the order they were first enabled (an override
// ties above its canvas). Inside one, hierarchy order: a parent before its
// children, siblings in child order as changed by SetAsFirstSibling /
// SetAsLastSibling. Inactive objects and disabled graphics are left out with
// everything below them that is inactive. Each item carries what the
// renderer needs besides the graphic itself: its root canvas, its alpha
// through the canvas groups, whether canvas groups let touches reach it,
// the clip rect of the masks above it, and its corners on the screen.
//
// Building walks each tree twice (once for the override subtrees, once to
// emit) and allocates only when it meets more items, batches or depth than
// ever before.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SceneObject;
class SortingLayers;
class UiGraphic;

struct UiDrawItem {
  UiGraphic* graphic = nullptr;
  Canvas* canvas = nullptr;   // the root canvas
  float alpha = 1.0f;         // colour alpha times the canvas groups
  bool isRaycastable = true;  // a raycast target that canvas groups let touches reach
  bool isClipped = false;
  Rect clip{};           // screen pixels, when clipped
  Vector2 corners[4]{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
};

class UiDrawList {
 public:
  UiDrawList();

  // Fills out (cleared first) from the enabled canvases; canvases must be synced.
  void Build(const std::vector<Canvas*>& canvases, const SortingLayers& layers, std::vector<UiDrawItem>& out);

 private:
  struct Batch {
    std::int64_t key[4];
    SceneObject* root;
    Canvas* canvas;
  };
  struct State {
    float alpha = 1.0f;
    bool raycasts = true;
    bool clipped = false;
    Rect clip{};
  };

  void FindOverrides(SceneObject& object, Canvas& canvas, int rank, std::int64_t& sequence,
                     const SortingLayers& layers);
  void Emit(SceneObject& object, const Batch& batch, State state, bool isBatchRoot, int depth,
            std::vector<UiDrawItem>& out);
  State StateAbove(const SceneObject& root, const Canvas& canvas);
  static State Enter(const SceneObject& object, const Canvas& canvas, State state);
  const std::vector<SceneObject*>& OrderedChildren(const SceneObject& object, int depth);

  std::vector<Batch> batches_;
  // One list per depth, held by pointer so deeper levels never move a list being walked.
  std::vector<std::unique_ptr<std::vector<SceneObject*>>> childScratch_;
  std::vector<const SceneObject*> chainScratch_;
};

}  // namespace engine
