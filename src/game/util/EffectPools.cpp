/*
 * Shows pooled particle effects. A nested pool turns an index into a sub-pool, which takes a
 * hidden copy or builds one, places it, plays it and starts a routine that hides it later.
 * ShowAndReturn starts no such routine and hands the copy to the caller. Without a sub-pool or a
 * copy, the calls show nothing or return null.
 */
#include "game/util/EffectPools.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace game {

engine::ParticleEffect* EffectActivePooling::Place(const engine::Vector3& point) {
  Effect* effect = GetObjPossible();
  if (effect != nullptr) {
    effect->GetTransform().SetPosition(point);
  }
  return effect;
}

// The wait is the effect's own Duration, not the pool's deactiveTime. With autoDeactive off the
// routine ends at once and hides nothing.
void EffectActivePooling::PlayAndReturnLater(Effect& effect) {
  effect.Play();
  StartRoutine(DelayDeactive(&effect, effect.Duration()));
}

void EffectActivePooling::Show(const engine::Vector3& point) {
  if (Effect* effect = Place(point)) {
    PlayAndReturnLater(*effect);
  }
}

void EffectActivePooling::Show(const engine::Vector3& point, const engine::Vector3& rot) {
  if (Effect* effect = Place(point)) {
    effect->GetTransform().SetEulerAngles(rot);
    PlayAndReturnLater(*effect);
  }
}

void EffectActivePooling::Show(const engine::Vector3& point, const engine::Vector3& rot, int dir) {
  if (Effect* effect = Place(point)) {
    effect->GetTransform().SetEulerAngles(rot);
    PlayAndReturnLater(*effect);
    engine::Transform& t = effect->GetTransform();
    const engine::Vector3 scale = t.LocalScale();
    // The fabs drops a sign left by an earlier use of the copy: x of -2 becomes 2 for dir 1 and -2
    // for dir -1.
    t.SetLocalScale({std::fabs(scale.x) * static_cast<float>(dir), scale.y, 0.0f});
  }
}

engine::ParticleEffect* EffectActivePooling::ShowAndReturn(const engine::Vector3& point) {
  Effect* effect = Place(point);
  if (effect != nullptr) {
    effect->Play();
  }
  return effect;
}

void MultiEffectFxPooling::Show(int index, const engine::Vector3& pos) {
  if (EffectActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos);
  }
}

void MultiEffectFxPooling::Show(int index, const engine::Vector3& pos, const engine::Vector3& rot) {
  if (EffectActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, rot);
  }
}

void MultiEffectFxPooling::Show(int index, const engine::Vector3& pos, const engine::Vector3& rot, int dir) {
  if (EffectActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, rot, dir);
  }
}

engine::ParticleEffect* MultiEffectFxPooling::ShowAndReturn(int index, const engine::Vector3& pos) {
  EffectActivePooling* sub = SubPoolFor(index);
  return sub != nullptr ? sub->ShowAndReturn(pos) : nullptr;
}

// Reaches hidden copies too, since they keep their scale while pooled: x of -1.5 becomes 1.5.
void MultiEffectFxPooling::ChangeScaleFxAfterChangeGun() {
  ForEachCopy([](engine::ParticleEffect& effect) {
    engine::Transform& t = effect.GetTransform();
    const engine::Vector3 scale = t.LocalScale();
    t.SetLocalScale({std::fabs(scale.x), scale.y, scale.z});
  });
}

}  // namespace game
