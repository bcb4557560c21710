/*
 * Takes a copy from the base pool, moves it into place, then starts its effect. Both Show
 * overloads run Place and then PlayAndReturnLater, which schedules the return, while ShowAndReturn
 * stops after playing and leaves the return to its caller. When the pool has no copy to give, Show
 * does nothing and ShowAndReturn hands back null, so its caller must test the result.
 */
#include "game/abilities/AbilityActivePooling.h"

#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"

namespace game {

BaseFx* AbilityActivePooling::Place(const engine::Vector3& point) {
  BaseFx* copy = GetObjPossible();
  if (copy != nullptr) {
    copy->GetTransform().SetPosition(point);
  }
  return copy;
}

void AbilityActivePooling::PlayAndReturnLater(BaseFx& copy) {
  if (copy.fx != nullptr) {
    copy.fx->Play();
    StartRoutine(DelayDeactive(&copy, copy.FxDuration()));
  } else {
    // Nothing to time the return by: the pool's own delay does.
    StartRoutine(DelayDeactive(&copy));
  }
}

void AbilityActivePooling::Show(const engine::Vector3& point) {
  if (BaseFx* copy = Place(point)) {
    PlayAndReturnLater(*copy);
  }
}

void AbilityActivePooling::Show(const engine::Vector3& point, const engine::Vector3& rot) {
  if (BaseFx* copy = Place(point)) {
    // The turn comes before Play, so the effect starts in its final orientation.
    copy->GetTransform().SetEulerAngles(rot);
    PlayAndReturnLater(*copy);
  }
}

BaseFx* AbilityActivePooling::ShowAndReturn(const engine::Vector3& point) {
  BaseFx* copy = Place(point);
  if (copy != nullptr && copy->fx != nullptr) {
    copy->fx->Play();
  }
  return copy;
}

void AbilityActivePooling::ReturnToPool(BaseFx* baseFx) {
  if (baseFx == nullptr) {
    return;
  }
  if (baseFx->fx != nullptr) {
    baseFx->fx->Stop();
  }
  GenericObjectActivePooling<BaseFx>::ReturnToPool(baseFx);
}

}  // namespace game
