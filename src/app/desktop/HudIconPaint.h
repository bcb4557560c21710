// The train HUD's small signs, drawn into a UI box: the wave strip's arrow
// (pointing down at its marker), the thunder bolt of a station marker, the
// boss's horned skull, and the locomotive that rides the checkpoint rail.
#pragma once

#include <SDL.h>

#include "app/desktop/UiLooks.h"

namespace app {

class Shapes;

// Draws the sign of an Arrow, Bolt, Skull or Locomotive form; false for any other form.
bool PaintHudSign(Shapes& shapes, UiForm form, const SDL_FRect& box, SDL_Color fill, SDL_Color rim, SDL_Color accent);

}  // namespace app
