// The gun mounted on the train's roof. Everything it does is BaseGun's; this
// is the concrete kind the train carries.
#pragma once

#include "game/combat/BaseGun.h"

namespace game {

class Gun final : public BaseGun {};

}  // namespace game
