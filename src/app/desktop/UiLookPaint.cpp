// PaintUiLook and Multiply (declared in UiLooks.h): a UI look turned into
// Shapes calls; every form stays inside its box. Apart from the table's
// loading, which the headless check-data also runs, because painting needs
// the window's renderer.
#include <algorithm>
#include <cmath>

#include "app/desktop/HudIconPaint.h"
#include "app/desktop/Palette.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/UiLooks.h"

#include "app/desktop/GunIconPaint.h"
#include "app/desktop/TutorialPainter.h"

namespace app {
namespace {

Uint8 MulByte(Uint8 a, Uint8 b) { return static_cast<Uint8>((static_cast<int>(a) * b + 127) / 255); }

SDL_Color Lighter(SDL_Color c, float t) {
  SDL_Color white{255, 255, 255, c.a};
  return palette::Mix(c, white, t);
}

SDL_Color Darker(SDL_Color c, float t) {
  SDL_Color black{0, 0, 0, c.a};
  return palette::Mix(c, black, t);
}

// A rim band round a fill, with a lighter sheen over the top `sheenShare` of the box.
void RimmedBox(Shapes& shapes, const SDL_FRect& box, float radius, float rimWidth, SDL_Color rim, SDL_Color fill,
               float sheenLight, float sheenShare) {
  const float innerRadius = std::max(0.0f, radius - rimWidth);
  shapes.FillRoundedRect(box.x, box.y, box.w, box.h, radius, rim);
  shapes.FillRoundedRect(box.x + rimWidth, box.y + rimWidth, box.w - 2.0f * rimWidth, box.h - 2.0f * rimWidth,
                         innerRadius, fill);
  shapes.FillRoundedRect(box.x + rimWidth, box.y + rimWidth, box.w - 2.0f * rimWidth, box.h * sheenShare,
                         innerRadius, Lighter(fill, sheenLight));
}

}  // namespace

SDL_Color Multiply(SDL_Color c, SDL_Color tint) {
  return SDL_Color{MulByte(c.r, tint.r), MulByte(c.g, tint.g), MulByte(c.b, tint.b), MulByte(c.a, tint.a)};
}

bool PaintUiLook(Shapes& shapes, const UiLook& look, const SDL_FRect& box, SDL_Color tint) {
  const SDL_Color fill = Multiply(look.fill, tint);
  const SDL_Color rim = Multiply(look.rim, tint);
  const SDL_Color accent = Multiply(look.accent, tint);
  const float shorter = std::min(box.w, box.h);
  const float radius = shorter * look.radius;
  const float rimWidth = std::max(1.0f, shorter * look.rimWidth);
  switch (look.form) {
    case UiForm::Plain:
      shapes.FillRect(box.x, box.y, box.w, box.h, fill);
      return true;
    case UiForm::Panel: {
      // Rim as the outer shape and the fill inset, so the edge stays crisp at any size.
      shapes.FillRoundedRect(box.x, box.y, box.w, box.h, radius, rim);
      const float inset = rimWidth;
      shapes.FillRoundedRect(box.x + inset, box.y + inset, box.w - 2.0f * inset, box.h - 2.0f * inset,
                             std::max(0.0f, radius - inset), fill);
      SDL_Color sheen = Lighter(fill, 0.12f);
      shapes.FillRoundedRect(box.x + inset, box.y + inset, box.w - 2.0f * inset, box.h * 0.18f,
                             std::max(0.0f, radius - inset), sheen);
      shapes.StrokeRoundedRect(box.x + inset * 1.8f, box.y + inset * 1.8f, box.w - 3.6f * inset,
                               box.h - 3.6f * inset, std::max(0.0f, radius - inset * 1.8f),
                               std::max(1.0f, inset * 0.25f), palette::Faded(Lighter(rim, 0.3f), 0.6f));
      return true;
    }
    case UiForm::Frame: {
      RimmedBox(shapes, box, radius, rimWidth, rim, fill, 0.22f, 0.38f);
      return true;
    }
    case UiForm::Button: {
      // A darker lip under the face makes it read as raised and pressable.
      const float lip = std::max(2.0f, box.h * 0.1f);
      shapes.FillRoundedRect(box.x, box.y, box.w, box.h, radius, rim);
      shapes.FillRoundedRect(box.x + rimWidth, box.y + rimWidth, box.w - 2.0f * rimWidth,
                             box.h - 2.0f * rimWidth - lip, std::max(0.0f, radius - rimWidth), fill);
      SDL_Color sheen = Lighter(fill, 0.3f);
      shapes.FillRoundedRect(box.x + rimWidth * 2.0f, box.y + rimWidth * 1.6f, box.w - 4.0f * rimWidth,
                             (box.h - lip) * 0.34f, std::max(0.0f, radius - rimWidth * 2.0f), sheen);
      return true;
    }
    case UiForm::Slot: {
      RimmedBox(shapes, box, radius, rimWidth, rim, fill, 0.15f, 0.1f);
      // The window: a dark bezel, the bright drum, and shading at its top and bottom so it reads as turning.
      const float wx = box.x + box.w * look.window.x;
      const float wy = box.y + box.h * look.window.y;
      const float ww = box.w * look.window.w;
      const float wh = box.h * look.window.h;
      const float bezel = rimWidth * 1.2f;
      shapes.FillRoundedRect(wx - bezel, wy - bezel, ww + 2.0f * bezel, wh + 2.0f * bezel, shorter * 0.05f, rim);
      shapes.FillRect(wx, wy, ww, wh, accent);
      const SDL_Color shade = Darker(accent, 0.35f);
      const SDL_Color clear = palette::Faded(shade, 0.0f);
      shapes.VerticalGradient(wx, wy, ww, wh * 0.22f, shade, clear);
      shapes.VerticalGradient(wx, wy + wh * 0.78f, ww, wh * 0.22f, clear, shade);
      return true;
    }
    case UiForm::Disc: {
      const float r = shorter * 0.5f;
      const float cx = box.x + box.w * 0.5f;
      const float cy = box.y + box.h * 0.5f;
      shapes.FillCircle(cx, cy, r, fill);
      shapes.StrokeCircle(cx, cy, r - rimWidth * 0.5f, rimWidth, rim);
      return true;
    }
    case UiForm::Icon:
      DrawAbilityIcon(shapes, look.symbol.value_or(AbilitySymbol::Heal), box, fill, rim, accent);
      return true;
    case UiForm::Gun:
      PaintGunIcon(shapes, look, box, fill, rim, accent);
      return true;
    case UiForm::Arrow:
    case UiForm::Bolt:
    case UiForm::Skull:
    case UiForm::Locomotive:
      return PaintHudSign(shapes, look.form, box, fill, rim, accent);
    case UiForm::Cutout:
      // Without the spotlight's rect (an inline icon, say) the overlay is just dark.
      shapes.FillRect(box.x, box.y, box.w, box.h, fill);
      return true;
    case UiForm::Hand:
      TutorialPainter::PaintHand(shapes, box, SDL_FPoint{box.x + box.w * 0.36f, box.y}, tint, -1.0f);
      return true;
    case UiForm::Coin:
    case UiForm::Egg:
    case UiForm::Advert:
      return false;
  }
  return false;
}

}  // namespace app
