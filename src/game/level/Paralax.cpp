/*
 * Measures a background layer once, then scrolls and wraps it by the speed ParallaxManager shares.
 */
#include "game/level/Paralax.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/flow/GameManager.h"
#include "game/level/ParallaxManager.h"

namespace game {

void Paralax::OnCreate() {
  parallaxMg = ParallaxManager::InstanceIfAny();
  if (const auto* sprite = Object().GetComponent<engine::SpriteRenderer>()) {
    length = sprite->LocalSize().x * GetTransform().LocalScale().x;
  }
}

void Paralax::OnUpdate() {
  if (parallaxMg == nullptr || !parallaxMg->isCanParallax || GameManager::IsPauseGame()) {
    return;
  }
  engine::Transform& t = GetTransform();
  engine::Vector3 p = t.LocalPosition();
  p.x -= parallaxMg->currentSpeedMove * parallaxEffect * GetScene().GetTime().DeltaTime();
  // Adding the length keeps the overshoot: with length 20, x = -20.3 becomes -0.3, not 0. A layer
  // whose length stays 0 never jumps.
  if (length > 0.0f && p.x <= -length) {
    p.x += length;
  }
  t.SetLocalPosition(p);
}

}  // namespace game
