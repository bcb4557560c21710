/*
 * Fills in the death effect type from the prefab values and replaces only the death sequence; the
 * attack cycle is inherited. Death hides the body at once but keeps the object alive until the
 * smoke's drift, or a timer standing in for it, has ended.
 */
#include "game/combat/SmallVorrlokBoss.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Renderer2D.h"
#include "game/ui/HealBar.h"

namespace game {

void SmallVorrlokBoss::SetClassValues(const BossPrefabValues& values) {
  StrikeLeapBoss::SetClassValues(values);
  deathFxType = values.deathFxType;
}

void SmallVorrlokBoss::Death() {
  BeginDeath();
  if (healBar != nullptr) {
    healBar->Object().SetActive(false);
  }
  const engine::Vector3 at = GetTransform().Position();
  GiveRewards(at);
  PlayDeathSounds();
  if (mesh != nullptr) {
    mesh->Object().SetActive(false);
  }
  engine::Vector3 smokeAt = at;
  smokeAt.y += kSmokeRise;
  engine::ParticleEffect* smoke = nullptr;
  if (AnyEffectFxPooling* effects = AnyEffectFxPooling::Instance()) {
    smoke = effects->ShowAndReturn(static_cast<int>(deathFxType), smokeAt);
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  auto gone = [this] {
    GetScene().Destroy(Object());
    ReportGone();
  };
  if (smoke == nullptr) {
    // No smoke to follow: the boss goes after the time the drift would take.
    After(speedMove > 0.0f ? -kSmokeDrift / speedMove : 0.0f, gone);
    return;
  }
  tweens.Kill(smoke->Object());
  // Speed-based, so speedMove counts as units per second here, not as a duration.
  tweens.MoveX(smoke->GetTransform(), smokeAt.x + kSmokeDrift, speedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(instanceId)
      .OnComplete(gone);
}

}  // namespace game
