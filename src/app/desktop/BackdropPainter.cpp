/*
 * Paints what lies behind the world: a sky with a sun, then repeating layers of landscape.
 * PaintBackdropLayer works in world units to find which features of its endless strip can touch
 * the view, and PaintFeature turns each into pixels and draws it by shape. Variation comes from
 * hashes of a feature's number within its tile, so nothing is stored between frames. The sky has
 * to be painted before the layers, because it fills the view behind them.
 */
#include "app/desktop/BackdropPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/desktop/CosmeticHash.h"
#include "app/desktop/Looks.h"
#include "app/desktop/Palette.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/WorldRenderer.h"

namespace app {

namespace {

// Scales brightness and leaves alpha alone. The clamp matters above 1: 240 at 1.15 would be 276,
// which does not fit a byte, and becomes 255.
SDL_Color Shade(SDL_Color c, float k) {
  auto f = [k](Uint8 v) { return static_cast<Uint8>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f)); };
  return SDL_Color{f(c.r), f(c.g), f(c.b), c.a};
}

// One feature of a layer, centred at world x `cx` on the base `y`, `w` wide and `h` tall.
void PaintFeature(Shapes& s, const WorldView& v, const Look& look, float cx, float y, float w, float h,
                  std::uint32_t id) {
  const float k = v.pixelsPerUnit;
  // From here on sizes are world units times k, and subtracting from base.y moves up the screen.
  const SDL_FPoint base = v.ToScreen(cx, y);
  switch (look.shape) {
    case LookShape::Hills:
      s.FillEllipse(base.x, base.y, w * 0.75f * k, h * k, 0.0f, look.fill);
      return;
    case LookShape::Mesas: {
      const float top = h * k;
      const SDL_FPoint body[4] = {{base.x - w * 0.45f * k, base.y},
                                  {base.x - w * 0.3f * k, base.y - top},
                                  {base.x + w * 0.3f * k, base.y - top},
                                  {base.x + w * 0.45f * k, base.y}};
      s.FillPolygon(body, 4, look.fill);
      // Bands of darker rock across the face.
      s.FillRect(base.x - w * 0.36f * k, base.y - top * 0.62f, w * 0.72f * k, top * 0.08f, look.accent);
      // The bands follow the sloping sides: the half-width shrinks from 0.45w to 0.3w, so it is
      // about 0.4w at 0.3 of the height and 0.36w at 0.62.
      s.FillRect(base.x - w * 0.4f * k, base.y - top * 0.3f, w * 0.8f * k, top * 0.06f, look.accent);
      return;
    }
    case LookShape::Peaks: {
      const SDL_FPoint body[3] = {{base.x - w * 0.6f * k, base.y}, {base.x, base.y - h * k}, {base.x + w * 0.6f * k, base.y}};
      s.FillPolygon(body, 3, look.fill);
      // The cap lies exactly on the peak's edges: at 0.75 of the height the half-width is 0.6w *
      // 0.25 = 0.15w. Change one and the other must follow.
      const SDL_FPoint cap[3] = {{base.x - w * 0.15f * k, base.y - h * 0.75f * k},
                                 {base.x, base.y - h * k},
                                 {base.x + w * 0.15f * k, base.y - h * 0.75f * k}};
      s.FillPolygon(cap, 3, look.accent);
      return;
    }
    case LookShape::Pines: {
      s.FillRect(base.x - w * 0.05f * k, base.y - h * 0.25f * k, w * 0.1f * k, h * 0.25f * k, palette::kSleeper);
      for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        // Tiers start at 0.2h, 0.45h and 0.7h and are each 0.45h tall, so they overlap and the top
        // one ends at 1.15h, a little above the nominal height. The trunk reaches 0.25h, hidden
        // behind the lowest tier.
        const float bottom = base.y - h * (0.2f + 0.25f * t) * k;
        const float half = w * (0.4f - 0.1f * t) * k;
        const SDL_FPoint cone[3] = {{base.x - half, bottom}, {base.x, bottom - h * 0.45f * k}, {base.x + half, bottom}};
        s.FillPolygon(cone, 3, tier == 1 ? Shade(look.fill, 1.15f) : look.fill);
      }
      return;
    }
    case LookShape::Clouds: {
      // Puffs high in the sky; `y` is their row and `h` their thickness.
      const float lift = (Hash01(id, 5) - 0.5f) * h * 1.5f * k;
      // The middle puff is half as large again as its neighbours. All three share one lift, so the
      // cloud moves as a whole.
      for (int p = 0; p < 3; ++p) {
        const float px = base.x + (static_cast<float>(p) - 1.0f) * w * 0.16f * k;
        const float r = h * (p == 1 ? 0.75f : 0.5f) * k;
        s.FillEllipse(px, base.y - lift, r * 1.5f, r, 0.0f, look.fill);
      }
      return;
    }
    case LookShape::Crags: {
      const SDL_FPoint body[5] = {{base.x - w * 0.45f * k, base.y},
                                  {base.x - w * 0.25f * k, base.y - h * 0.7f * k},
                                  {base.x - w * 0.05f * k, base.y - h * k},
                                  {base.x + w * 0.2f * k, base.y - h * 0.55f * k},
                                  {base.x + w * 0.45f * k, base.y}};
      s.FillPolygon(body, 5, look.fill);
      return;
    }
    case LookShape::Cacti: {
      // t is half the trunk's width. Each arm is an upright piece plus a crossbar that starts
      // inside the trunk, so no gap shows; both arms reach out to 4t, at different heights.
      const float t = w * 0.07f * k;
      s.FillRoundedRect(base.x - t, base.y - h * k, t * 2.0f, h * k, t, look.fill);
      s.FillRoundedRect(base.x - t * 4.0f, base.y - h * 0.7f * k, t * 1.6f, h * 0.35f * k, t * 0.8f, look.fill);
      s.FillRoundedRect(base.x - t * 4.0f, base.y - h * 0.4f * k, t * 3.5f, t * 1.4f, t * 0.7f, look.fill);
      s.FillRoundedRect(base.x + t * 2.4f, base.y - h * 0.8f * k, t * 1.6f, h * 0.4f * k, t * 0.8f, look.fill);
      s.FillRoundedRect(base.x + t * 0.5f, base.y - h * 0.45f * k, t * 3.5f, t * 1.4f, t * 0.7f, look.fill);
      return;
    }
    default:
      s.FillRect(base.x - w * 0.5f * k, base.y - h * k, w * k, h * k, look.fill);
      return;
  }
}

}  // namespace

void PaintBackdropSky(Shapes& s, const WorldView& v, const Scenery& scenery, const Look* sky) {
  const SDL_FRect& vp = v.viewport;
  const float horizon = v.ToScreen(0.0f, scenery.horizonY).y;
  // A sky look uses its fields in its own way: fill is the top colour, accent the horizon, and
  // outline the ground (see BackdropGround). Null falls back to the palette.
  const SDL_Color top = sky != nullptr ? sky->fill : palette::kSkyTop;
  const SDL_Color bottom = sky != nullptr ? sky->accent : palette::kSkyBottom;
  // The height stays positive even when the horizon is above the view, and the 2 extra pixels run
  // under the next rectangle so no seam shows.
  s.VerticalGradient(vp.x, vp.y, vp.w, std::max(horizon - vp.y, 1.0f) + 2.0f, top, bottom);
  // Below the horizon the sky's lightest colour shows until the layers and the ground cover it.
  s.FillRect(vp.x, horizon, vp.w, vp.y + vp.h - horizon, bottom);
  // Placed from the view's top right corner, not from a world position, so the sun stays put on
  // screen as the camera moves.
  const SDL_FPoint sun = v.ToScreen(v.Right() - 3.0f, v.Top() - 1.4f);
  s.FillCircle(sun.x, sun.y, v.pixelsPerUnit * 0.95f, palette::Faded(palette::kSun, 0.35f));
  s.FillCircle(sun.x, sun.y, v.pixelsPerUnit * 0.7f, palette::kSun);
}

void PaintBackdropLayer(Shapes& s, const WorldView& v, const Look& look, float x, float y, float length) {
  // Written as a negation so that NaN is turned away along with zero and negative lengths; the
  // length is a divisor below.
  if (!(length > 0.0f)) {
    return;
  }
  // A whole number of features per tile lets tiles join without a break. Length 20 and width 6
  // give 3 features, spaced 6.67 apart.
  const int perTile = std::max(1, static_cast<int>(std::lround(length / std::max(look.width, 0.1f))));
  const float spacing = length / static_cast<float>(perTile);
  const float reach = look.width * 1.2f;  // a feature's half-width at most, plus room
  // With x 0, length 20, reach 7.2 and a view from -10 to 10, this gives tiles -1 to 1. The reach
  // keeps features whose centre is outside but whose edge shows.
  const float firstTile = std::floor((v.Left() - reach - x) / length);
  const float lastTile = std::ceil((v.Right() + reach - x) / length);
  for (float tile = firstTile; tile <= lastTile; tile += 1.0f) {
    for (int i = 0; i < perTile; ++i) {
      // The id leaves out the tile number, so every tile looks alike and shifting x by one length
      // changes nothing on screen.
      const std::uint32_t id = static_cast<std::uint32_t>(i);
      const float cx = x + tile * length + (static_cast<float>(i) + 0.5f) * spacing +
                       (Hash01(id, 17) - 0.5f) * spacing * 0.4f;
      if (cx + reach < v.Left() || cx - reach > v.Right()) {
        continue;
      }
      const float h = look.height * (0.6f + 0.4f * Hash01(id, 29));
      const float w = spacing * (0.85f + 0.3f * Hash01(id, 41));
      PaintFeature(s, v, look, cx, y, w, h, id);
    }
  }
  // Hills, mesas, peaks and crags stand on a band of their own colour down to the ground.
  if (look.shape == LookShape::Hills || look.shape == LookShape::Crags || look.shape == LookShape::Mesas ||
      look.shape == LookShape::Peaks) {
    // The band starts one pixel above the base to hide the joint and runs to the bottom of the
    // view.
    const SDL_FPoint base = v.ToScreen(0.0f, y);
    const SDL_FRect& vp = v.viewport;
    s.FillRect(vp.x, base.y - 1.0f, vp.w, vp.y + vp.h - base.y + 1.0f, look.fill);
  }
}

SDL_Color BackdropGround(const Look* sky) { return sky != nullptr ? sky->outline : palette::kGround; }

}  // namespace app
