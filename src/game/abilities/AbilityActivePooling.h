// The pool of one ability effect object (an explosion): copies of its
// template, each placed, played and handed back after its particle effect's
// main duration. A copy handed to the caller (ShowAndReturn) stays out until
// someone returns it. Returning stops the effect before hiding the copy.
#pragma once

#include "game/abilities/BaseFx.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

class AbilityActivePooling : public GenericObjectActivePooling<BaseFx> {
 public:
  using GenericObjectActivePooling<BaseFx>::Show;
  using GenericObjectActivePooling<BaseFx>::ShowAndReturn;

  // Place at point, play, and return after the effect's duration.
  void Show(const engine::Vector3& point) override;
  // The same, turned to rot (world Euler degrees) once placed.
  void Show(const engine::Vector3& point, const engine::Vector3& rot) override;
  // Place and play; no timed return.
  BaseFx* ShowAndReturn(const engine::Vector3& point) override;
  void ReturnToPool(BaseFx* baseFx) override;

 private:
  BaseFx* Place(const engine::Vector3& point);
  void PlayAndReturnLater(BaseFx& copy);
};

}  // namespace game
