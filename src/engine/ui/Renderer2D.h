// The common part of everything drawn in the world: sorting layer, order in
// the layer, colour.
//
// The renderer draws world renderers by sorting layer (the scene's
// SortingLayers table; an unknown name draws in the first layer and is logged
// once per renderer), then by order in the layer, then in the order they were
// first enabled. Moving actors take their order from their height,
// SortingOrderForHeight(y) = y * -10 truncated toward zero, so an actor
// lower on the screen draws in front. Renderers below an enabled
// SortingGroup sort as one block at the group's place, and among themselves
// inside it. Sprite and text renderers derive from this; so can other
// modules' renderers (skeletons, particles), which then sort with them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SortingGroup;

enum class Renderer2DKind { Sprite, Text, Custom };

class Renderer2D : public Component {
 public:
  static constexpr float kHeightPrecision = -10.0f;

  static int SortingOrderForHeight(float worldY) { return static_cast<int>(worldY * kHeightPrecision); }

  Renderer2DKind Kind() const { return kind_; }

  const std::string& SortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string_view name);
  // Index in the scene's sorting-layer table (0 when the name is unknown).
  int SortingLayerIndex() const;
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  // The nearest enabled sorting group above (or on) the object, or nullptr.
  SortingGroup* Group() const;
  // The draw-order key: lexicographic, smaller draws first.
  void SortKey(std::int64_t (&key)[4]) const;
  int Serial() const { return serial_; }

 protected:
  explicit Renderer2D(Renderer2DKind kind = Renderer2DKind::Custom) : kind_(kind) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;

  Renderer2DKind kind_;
  // The system's slot of this renderer (for O(1) removal); -1 when not registered.
  int registryIndex_ = -1;
  std::string sortingLayer_{"Default"};
  int sortingOrder_ = 0;
  Color color_{};
  int serial_ = 0;
  mutable unsigned layerVersion_ = 0;
  mutable int layerIndex_ = 0;
  mutable bool warnedLayer_ = false;
};

}  // namespace engine
