// The first level's tutorial in the window: the dark overlay with its
// spotlight, and the pointing hand.
//
// The overlay is an image whose parent rect is the spotlight; the painter
// darkens the image's box everywhere but an ellipse in that parent rect,
// with a soft inner edge and a thin light rim, so the gun shows through a
// round window that grows as its rect does. It is one mesh: an inner band
// (transparent at the hole's edge to the overlay's colour a little further
// out) and an outer band from there to the box's edges, each edge point cast
// from the hole's centre, plus one triangle into each box corner a band
// step jumps over. Vertex colours blend the edge, and the bands share their
// vertices, so no seams show in the semi-transparent dark.
//
// The hand is drawn in its box with the fingertip at the rect's pivot,
// pointing up. While its skeleton plays the press ("Touch") a ring spreads
// from the fingertip and fades; once the press is done the finger stays down
// (a small ring under it) while the hand drags.
//
// Buffers are fixed arrays on the stack: drawing allocates nothing.
#pragma once

#include <SDL.h>

namespace engine {
class UiImage;
}

namespace app {

class Shapes;

namespace TutorialPainter {

// The overlay: `box` and `hole` in screen pixels (y down); the hole is the ellipse inside `hole`.
void PaintCutout(Shapes& shapes, const SDL_FRect& box, const SDL_FRect& hole, SDL_Color color);
// The overlay image: its parent rect is the hole (without one, the whole box is dark).
void PaintCutoutImage(Shapes& shapes, engine::UiImage& image, const SDL_FRect& box, SDL_Color color,
                      int outputHeight);
// The hand with its fingertip at `tip`; press in [0, 1) is the spreading ring's
// progress, 1 or more a finger held down, negative no press.
void PaintHand(Shapes& shapes, const SDL_FRect& box, SDL_FPoint tip, SDL_Color tint, float press);
// The hand image: the tip at its rect's pivot, the press from its skeleton.
void PaintHandImage(Shapes& shapes, engine::UiImage& image, const SDL_FRect& box, SDL_Color tint,
                    int outputHeight);

}  // namespace TutorialPainter

}  // namespace app
