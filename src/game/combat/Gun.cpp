#include "game/combat/Gun.h"
