// The painted backdrop of a map: its sky (the interface's backdrop image,
// drawn from its "sky" look) and its scrolling layers (each a row of hills,
// mesas, peaks, pines, clouds, crags or cacti from the layer sprite's look).
//
// A layer is drawn as its art would be: one tile `length` wide starting at
// the layer's x, repeated to cover the view, each tile holding the same row
// of features (their sizes varied by a hash of their place in the tile), so
// the game's wrap by `length` is invisible here too.
#pragma once

#include <SDL.h>

namespace app {

class Shapes;
struct Look;
struct Scenery;
struct WorldView;

// The sky gradient with the sun; without a sky look, the default day sky.
void PaintBackdropSky(Shapes& s, const WorldView& v, const Scenery& scenery, const Look* sky);
// One layer: its world x (the tile's start), its base height and its tile width.
void PaintBackdropLayer(Shapes& s, const WorldView& v, const Look& look, float x, float y, float length);
// The ground's colour under a sky look (its outline), else the default ground.
SDL_Color BackdropGround(const Look* sky);

}  // namespace app
