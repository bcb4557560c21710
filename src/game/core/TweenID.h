// Tween identifiers shared between the parts of the game that pause, play or
// kill one another's tweens by name.
#pragma once

namespace game::TweenID {

inline constexpr const char* TrainMoveToCheckpoint = "TrainMoveToCheckpoint";  // the checkpoint's travel timer
inline constexpr const char* DelayNextWave = "DelayNextWave";                  // wait before the next wave
inline constexpr const char* TrainUIMoveToNextCheckpoint = "TrainUIMoveToNextCheckpoint";  // progress marker
inline constexpr const char* ExpMoveBackX = "ExpMoveBackX";      // seeds (and the egg) sliding with the ground
inline constexpr const char* ExpMoveBackY = "ExpMoveBackY";      // seeds dropping to the ground
inline constexpr const char* ExpMoveToTrain = "ExpMoveToTrain";  // seeds flying to the train
inline constexpr const char* MineCartMove = "MineCartMove";        // the mine cart rolling to the train
inline constexpr const char* BreakFxMoveBack = "BreakFxMoveBack";  // the broken cart's effect drifting with the ground

}  // namespace game::TweenID
