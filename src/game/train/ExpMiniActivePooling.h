// The seeds of one colour: a plain active pool whose Show places a copy,
// turns it to a random whole angle about z (so a handful of seeds never
// look stamped out) and lets it drop; ShowAndReturn does the same without
// the drop, for seeds recreated at the pull.
#pragma once

#include "engine/core/Math.h"
#include "game/train/ExpSeed.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

class ExpMiniActivePooling : public GenericObjectActivePooling<ExpSeed> {
 public:
  using GenericObjectActivePooling<ExpSeed>::Show;
  using GenericObjectActivePooling<ExpSeed>::ShowAndReturn;

  void Show(const engine::Vector3& pos) override;
  ExpSeed* ShowAndReturn(const engine::Vector3& pos) override;
};

}  // namespace game
