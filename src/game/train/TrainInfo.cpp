/*
 * Makes the play copy from a default TrainInfo; the skeleton data stays shared.
 */
#include "game/train/TrainInfo.h"

namespace game {

TrainInfo TrainInfo::PlayCopy(const TrainInfo& other) {
  TrainInfo copy;
  copy.hp = other.hp;
  copy.dataAsset = other.dataAsset;
  copy.pos = other.pos;
  copy.angle = other.angle;
  return copy;
}

}  // namespace game
