// Transparency and input switches for a whole UI subtree.
//
// Groups multiply: a graphic's drawn alpha is its colour's alpha times the
// alpha of every group above it, up to and including the first group that
// ignores its parents. Input is vetoed the same way: a group that does not
// block raycasts lets touches fall through its subtree to whatever is below,
// and a group that is not interactable makes the buttons below it inert.
// Disabled groups count for nothing.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool IgnoresParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // The combined effect of the groups on the object and above it.
  static float EffectiveAlpha(const SceneObject& object);
  static bool AllowsRaycasts(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object);

 private:
  static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
