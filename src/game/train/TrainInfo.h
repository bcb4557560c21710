// One train model of the catalogue: its hit points, its animation and where
// its exhaust smoke sits.
//
// The train controller keeps the catalogue entry and a private copy whose hit
// points boosts raise. That copy is made by PlayCopy, which takes hp,
// dataAsset, pos and angle only: the copy's type and unlockType stay None and
// Free, since nothing in play reads them. Ordinary C++ copies copy everything.
#pragma once

#include <memory>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"
#include "game/combat/UnlockType.h"
#include "game/train/TrainType.h"

namespace game {

struct TrainInfo {
  TrainType type = TrainType::None;
  UnlockType unlockType = UnlockType::Free;
  int hp = 0;                                             // maximum hit points of the model
  std::shared_ptr<const engine::SkeletonData> dataAsset;  // the train's animation
  engine::Vector3 pos;                                    // local position of the exhaust smoke
  engine::Vector3 angle;                                  // local Euler angles of the smoke, degrees

  static TrainInfo PlayCopy(const TrainInfo& other);

  int Id() const { return static_cast<int>(type); }
};

}  // namespace game
