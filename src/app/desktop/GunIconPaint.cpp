#include "app/desktop/GunIconPaint.h"

#include <algorithm>

#include "app/desktop/Shapes.h"
#include "app/desktop/UiLooks.h"

namespace app {

void PaintGunIcon(Shapes& shapes, const UiLook& look, const SDL_FRect& box, SDL_Color fill, SDL_Color rim,
                  SDL_Color accent) {
  // A 2.4 : 1 picture centred in the box, as large as fits.
  const float w = std::min(box.w, box.h * 2.4f);
  const float h = w / 2.4f;
  const float x = box.x + (box.w - w) * 0.5f;
  const float y = box.y + (box.h - h) * 0.5f;
  const float line = std::max(1.0f, std::min(w, h) * look.rimWidth);
  const float barrel = std::clamp(look.radius, 0.05f, 0.5f) * h;
  const float axis = y + h * 0.38f;  // the barrel's centre line

  // Stock, then the body over it.
  SDL_FPoint stock[4] = {{x, axis - h * 0.12f}, {x + w * 0.22f, axis - h * 0.16f}, {x + w * 0.22f, axis + h * 0.2f},
                         {x + w * 0.02f, axis + h * 0.32f}};
  shapes.FillPolygon(stock, 4, rim);
  const float bodyX = x + w * 0.2f;
  const float bodyW = w * 0.36f;
  const float bodyH = std::max(h * 0.34f, barrel * 1.5f);
  // Grip and magazine hang below the body.
  SDL_FPoint grip[4] = {{bodyX + bodyW * 0.18f, axis}, {bodyX + bodyW * 0.42f, axis},
                        {bodyX + bodyW * 0.32f, axis + h * 0.5f}, {bodyX + bodyW * 0.08f, axis + h * 0.5f}};
  shapes.FillPolygon(grip, 4, rim);
  shapes.FillRoundedRect(bodyX + bodyW * 0.58f, axis, bodyW * 0.22f, h * 0.4f, line, rim);
  shapes.FillRoundedRect(bodyX - line, axis - bodyH * 0.5f - line, bodyW + 2.0f * line, bodyH + 2.0f * line,
                         bodyH * 0.2f, rim);
  shapes.FillRoundedRect(bodyX, axis - bodyH * 0.5f, bodyW, bodyH, bodyH * 0.18f, fill);
  // Barrel and muzzle.
  const float barrelX = bodyX + bodyW;
  const float barrelW = x + w - barrelX - w * 0.02f;
  shapes.FillRect(barrelX, axis - barrel * 0.5f - line, barrelW, barrel + 2.0f * line, rim);
  shapes.FillRect(barrelX, axis - barrel * 0.5f, barrelW, barrel, fill);
  shapes.FillRect(barrelX + barrelW * 0.84f, axis - barrel * 0.5f - line, barrelW * 0.16f, barrel + 2.0f * line,
                  accent);
  // A sight on top and a trim line along the body.
  shapes.FillRect(bodyX + bodyW * 0.3f, axis - bodyH * 0.5f - h * 0.08f, bodyW * 0.3f, h * 0.08f, rim);
  shapes.FillRect(bodyX + line * 2.0f, axis - line * 0.5f, bodyW - line * 4.0f, line, accent);
}

}  // namespace app
