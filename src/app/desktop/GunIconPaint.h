// The shop's guns as drawn pictures: the game names each gun's icon
// ("icon_gun_af1") and ships no picture, so a look of the "gun" form paints
// a gun seen from the side, facing right, fitted into the box: a stock, a
// body in `fill`, a grip and a magazine in `rim`, a barrel as thick as
// `radius` of the box's shorter side ending in an `accent` muzzle band, and
// outlines of `rimWidth`. Thick barrels read as cannons, thin ones as rifles.
#pragma once

#include <SDL.h>

namespace app {

class Shapes;
struct UiLook;

void PaintGunIcon(Shapes& shapes, const UiLook& look, const SDL_FRect& box, SDL_Color fill, SDL_Color rim,
                  SDL_Color accent);

}  // namespace app
