/*
 * Paints each sign from coordinates given as shares of its box, so one description fits any size.
 * Arrow and bolt are single polygons that Sign fills and then outlines. Skull and locomotive are
 * stacks of overlapping shapes where later calls cover earlier ones, so reordering the calls
 * changes the picture. For any other form nothing is drawn and the result is false, which leaves
 * the box to the caller.
 */
#include "app/desktop/HudIconPaint.h"

#include <algorithm>

#include "app/desktop/Shapes.h"

namespace app {

namespace {

// v grows downwards from the box's top edge: in a box at (10, 20) sized 100 x 50, the shares (0.5,
// 0.5) give (60, 45).
SDL_FPoint At(const SDL_FRect& box, float u, float v) { return SDL_FPoint{box.x + box.w * u, box.y + box.h * v}; }

// The polygon in shares of the box, with a rim drawn around it.
template <int N>
void Sign(Shapes& shapes, const SDL_FRect& box, const float (&uv)[N][2], SDL_Color fill, SDL_Color rim) {
  SDL_FPoint points[N];
  for (int i = 0; i < N; ++i) points[i] = At(box, uv[i][0], uv[i][1]);
  shapes.FillPolygon(points, N, fill);
  // The rim is 7% of the shorter side but at least one pixel: 2.8 for a side of 40, and 1 instead
  // of 0.7 for a side of 10.
  shapes.StrokePolygon(points, N, std::max(1.0f, std::min(box.w, box.h) * 0.07f), rim);
}

}  // namespace

bool PaintHudSign(Shapes& shapes, UiForm form, const SDL_FRect& box, SDL_Color fill, SDL_Color rim, SDL_Color accent) {
  const float shorter = std::min(box.w, box.h);
  switch (form) {
    case UiForm::Arrow: {
      const float uv[3][2] = {{0.08f, 0.1f}, {0.92f, 0.1f}, {0.5f, 0.92f}};
      Sign(shapes, box, uv, fill, rim);
      return true;
    }
    case UiForm::Bolt: {
      // The points follow the outline in order; swapping two would make its edges cross.
      const float uv[6][2] = {{0.62f, 0.02f}, {0.2f, 0.56f}, {0.48f, 0.56f},
                              {0.36f, 0.98f}, {0.82f, 0.4f}, {0.54f, 0.4f}};
      Sign(shapes, box, uv, fill, rim);
      return true;
    }
    case UiForm::Skull: {
      const float hornL[3][2] = {{0.12f, 0.02f}, {0.32f, 0.3f}, {0.16f, 0.4f}};
      const float hornR[3][2] = {{0.88f, 0.02f}, {0.68f, 0.3f}, {0.84f, 0.4f}};
      Sign(shapes, box, hornL, accent, rim);
      Sign(shapes, box, hornR, accent, rim);
      const SDL_FPoint c = At(box, 0.5f, 0.5f);
      // The larger rim disc goes under the fill disc, leaving a ring of 0.06 of the shorter side
      // as the outline.
      shapes.FillCircle(c.x, c.y, shorter * 0.38f, rim);
      shapes.FillCircle(c.x, c.y, shorter * 0.32f, fill);
      shapes.FillRoundedRect(box.x + box.w * 0.34f, box.y + box.h * 0.66f, box.w * 0.32f, box.h * 0.22f, shorter * 0.05f,
                             fill);
      shapes.FillCircle(box.x + box.w * 0.38f, box.y + box.h * 0.5f, shorter * 0.09f, rim);
      shapes.FillCircle(box.x + box.w * 0.62f, box.y + box.h * 0.5f, shorter * 0.09f, rim);
      return true;
    }
    case UiForm::Locomotive: {
      // Wheel centres sit at 0.84 of the height, so a radius of 0.16 just reaches the bottom edge.
      const float wheel = box.h * 0.16f;
      shapes.FillRoundedRect(box.x + box.w * 0.02f, box.y + box.h * 0.35f, box.w * 0.96f, box.h * 0.45f, box.h * 0.08f, rim);
      shapes.FillRoundedRect(box.x + box.w * 0.05f, box.y + box.h * 0.38f, box.w * 0.9f, box.h * 0.38f, box.h * 0.06f, fill);
      // Cab at the back, chimney at the front (the train faces right).
      shapes.FillRect(box.x + box.w * 0.08f, box.y + box.h * 0.08f, box.w * 0.3f, box.h * 0.32f, fill);
      shapes.FillRect(box.x + box.w * 0.14f, box.y + box.h * 0.14f, box.w * 0.16f, box.h * 0.14f, accent);
      shapes.FillRect(box.x + box.w * 0.72f, box.y + box.h * 0.12f, box.w * 0.1f, box.h * 0.26f, rim);
      for (const float u : {0.22f, 0.5f, 0.78f}) {
        const SDL_FPoint c = At(box, u, 0.84f);
        shapes.FillCircle(c.x, c.y, wheel, rim);
        shapes.FillCircle(c.x, c.y, wheel * 0.5f, accent);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace app
