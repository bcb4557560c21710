// The colour of an experience seed; also its template index in the seeds' pool.
#pragma once

namespace game {

enum class ExpSeedType : int { Blue = 0, Orange = 1, Red = 2 };

constexpr int kExpSeedTypeCount = 3;

}  // namespace game
