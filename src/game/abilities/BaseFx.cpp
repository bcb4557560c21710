#include "game/abilities/BaseFx.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/BaseEnemy.h"
#include "game/util/RoundHalfEven.h"

namespace game {

float BaseFx::FxDuration() const { return fx != nullptr ? fx->Duration() : 0.0f; }

void BaseFx::OnCreate() {
  if (fx == nullptr) {
    fx = Object().GetComponent<engine::ParticleEffect>();
  }
}

void BaseFx::OnDisable() { growth_.Kill(); }

void BaseFx::StartGrowth(engine::CircleCollider2D*& collider, float startSize, float endSize, float duration) {
  if (collider == nullptr) {
    collider = Object().GetComponent<engine::CircleCollider2D>();
  }
  growth_.Kill();
  if (collider == nullptr) {
    return;
  }
  engine::CircleCollider2D* circle = collider;
  circle->SetEnabled(true);
  circle->SetRadius(startSize);
  growth_ = GetScene()
                .Tweens()
                .FloatValue(startSize, endSize, duration, [circle](float radius) { circle->SetRadius(radius); })
                .SetEase(engine::Ease::OutCubic)
                .SetTarget(&Object())
                .OnComplete([circle] { circle->SetEnabled(false); });
}

void BaseFx::HurtEnemy(const engine::Collider2D& other, float percentDamage, std::optional<int> base) {
  if (!base.has_value() || !other.CompareTag("Enemy")) {
    return;
  }
  engine::SceneObject* parent = other.Object().Parent();
  BaseEnemy* enemy = parent != nullptr ? parent->GetComponent<BaseEnemy>() : nullptr;
  if (enemy == nullptr) {
    return;
  }
  // The product is taken in float, as the bullets' shares are: widened first,
  // a fraction's float error (0.1f is a hair above 0.1) would tip a half the
  // data writes (0.1 x 25) to the wrong neighbour.
  const float hit = percentDamage * static_cast<float>(*base);
  enemy->TakeDamage(RoundHalfEven(static_cast<double>(hit)), false);
}

}  // namespace game
