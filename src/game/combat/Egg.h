// The boss egg: dropped on the field by a boss (or a mini boss) with an egg
// reward, it drifts left with the ground until the driver fetches it or it
// leaves the screen. The game manager owns the one egg object and moves it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Egg : public engine::Component {};

}  // namespace game
