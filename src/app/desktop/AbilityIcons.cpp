// AbilityIcons: each symbol is laid out on a unit square (-1..1 both ways,
// y down as on screen) and scaled to the badge, so every picture keeps its
// proportions at any icon size. Bullets are a round-nosed capsule; the
// heart, star and chevrons are small convex polygons.
#include "app/desktop/AbilityIcons.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

constexpr float kPi = 3.14159265f;

// Maps the symbol's unit square onto the badge.
struct Frame {
  float cx;
  float cy;
  float s;  // half the symbol's side in pixels
  float X(float u) const { return cx + u * s; }
  float Y(float v) const { return cy + v * s; }
  SDL_FPoint P(float u, float v) const { return SDL_FPoint{X(u), Y(v)}; }
};

// A bullet pointing along (dx, dy) (a unit vector), centred at (u, v): a body and a round nose.
void Bullet(Shapes& shapes, const Frame& f, float u, float v, float dx, float dy, float length, float width,
            SDL_Color ink) {
  const float angle = std::atan2(-dy, dx) * 180.0f / kPi;  // screen y is down; Shapes angles are as the eye sees
  const float bodyLength = length * 0.7f;
  const float bu = u - dx * length * 0.15f;
  const float bv = v - dy * length * 0.15f;
  shapes.FillRotatedRect(f.X(bu), f.Y(bv), bodyLength * f.s, width * f.s, angle, ink);
  shapes.FillCircle(f.X(bu + dx * bodyLength * 0.5f), f.Y(bv + dy * bodyLength * 0.5f), width * 0.5f * f.s, ink);
}

void Star(Shapes& shapes, const Frame& f, float outer, float inner, SDL_Color ink) {
  // Five thin triangles from the centre make the points; a pentagon fills the middle.
  SDL_FPoint middle[5];
  for (int i = 0; i < 5; ++i) {
    const float a = -kPi * 0.5f + static_cast<float>(i) * 2.0f * kPi / 5.0f;
    const float left = a - kPi / 5.0f;
    const float right = a + kPi / 5.0f;
    const SDL_FPoint tip[3] = {f.P(std::cos(a) * outer, std::sin(a) * outer),
                               f.P(std::cos(left) * inner, std::sin(left) * inner),
                               f.P(std::cos(right) * inner, std::sin(right) * inner)};
    shapes.FillPolygon(tip, 3, ink);
    middle[i] = f.P(std::cos(right) * inner, std::sin(right) * inner);
  }
  shapes.FillPolygon(middle, 5, ink);
}

void Heart(Shapes& shapes, const Frame& f, float size, SDL_Color ink) {
  const float r = size * 0.42f;
  shapes.FillCircle(f.X(-r * 0.95f), f.Y(-size * 0.25f), r * f.s, ink);
  shapes.FillCircle(f.X(r * 0.95f), f.Y(-size * 0.25f), r * f.s, ink);
  const SDL_FPoint point[3] = {f.P(-size * 0.8f, -size * 0.08f), f.P(size * 0.8f, -size * 0.08f),
                               f.P(0.0f, size * 0.85f)};
  shapes.FillPolygon(point, 3, ink);
}

void Chevron(Shapes& shapes, const Frame& f, float v, float halfWidth, float depth, float thickness,
             SDL_Color ink) {
  // An upward chevron as two thick strokes meeting at the top.
  shapes.Line(f.X(-halfWidth), f.Y(v + depth), f.X(0.0f), f.Y(v), thickness * f.s, ink);
  shapes.Line(f.X(0.0f), f.Y(v), f.X(halfWidth), f.Y(v + depth), thickness * f.s, ink);
  shapes.FillCircle(f.X(0.0f), f.Y(v), thickness * 0.5f * f.s, ink);
}

}  // namespace


void DrawAbilityIcon(Shapes& shapes, AbilitySymbol symbol, const SDL_FRect& box, SDL_Color fill, SDL_Color rim,
                     SDL_Color ink) {
  const float side = std::min(box.w, box.h);
  if (side <= 0.0f) return;
  const float x = box.x + (box.w - side) * 0.5f;
  const float y = box.y + (box.h - side) * 0.5f;
  const float radius = side * 0.24f;
  ink.a = static_cast<Uint8>(static_cast<int>(ink.a) * fill.a / 255);
  shapes.FillRoundedRect(x, y, side, side, radius, rim);
  const float border = std::max(1.5f, side * 0.07f);
  shapes.FillRoundedRect(x + border, y + border, side - 2.0f * border, side - 2.0f * border, radius * 0.8f, fill);
  SDL_Color sheen{255, 255, 255, static_cast<Uint8>(fill.a * 0.22f)};
  shapes.FillRoundedRect(x + border * 1.6f, y + border * 1.6f, side - 3.2f * border, side * 0.36f, radius * 0.6f,
                         sheen);

  const Frame f{x + side * 0.5f, y + side * 0.5f, side * 0.34f};
  switch (symbol) {
    case AbilitySymbol::Multishot:
      // Three bullets stacked one above the other, all flying right.
      for (int i = -1; i <= 1; ++i) Bullet(shapes, f, 0.0f, static_cast<float>(i) * 0.62f, 1.0f, 0.0f, 1.6f, 0.38f, ink);
      return;
    case AbilitySymbol::DouBullet:
      // Two bullets side by side, flying up.
      Bullet(shapes, f, -0.38f, 0.05f, 0.0f, -1.0f, 1.7f, 0.44f, ink);
      Bullet(shapes, f, 0.38f, 0.05f, 0.0f, -1.0f, 1.7f, 0.44f, ink);
      return;
    case AbilitySymbol::DiagonalBullet:
      // A fan of three from one point at the bottom left.
      for (int i = -1; i <= 1; ++i) {
        const float a = (-45.0f + static_cast<float>(i) * 30.0f) * kPi / 180.0f;
        const float dx = std::cos(a);
        const float dy = std::sin(a);
        Bullet(shapes, f, -0.55f + dx * 0.95f, 0.55f + dy * 0.95f, dx, dy, 1.05f, 0.3f, ink);
      }
      shapes.FillCircle(f.X(-0.62f), f.Y(0.62f), 0.2f * f.s, ink);
      return;
    case AbilitySymbol::BouncingBullet: {
      // A zig-zag path ending in an arrow head.
      const SDL_FPoint path[4] = {f.P(-0.95f, -0.55f), f.P(-0.35f, 0.6f), f.P(0.25f, -0.55f), f.P(0.75f, 0.35f)};
      for (int i = 0; i < 3; ++i) shapes.Line(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, 0.24f * f.s, ink);
      for (int i = 1; i < 3; ++i) shapes.FillCircle(path[i].x, path[i].y, 0.12f * f.s, ink);
      const SDL_FPoint head[3] = {f.P(0.98f, 0.78f), f.P(0.42f, 0.5f), f.P(0.95f, 0.1f)};
      shapes.FillPolygon(head, 3, ink);
      return;
    }
    case AbilitySymbol::Piercingshot: {
      // An arrow passing clean through a ring.
      shapes.StrokeCircle(f.X(0.1f), f.Y(0.0f), 0.55f * f.s, 0.2f * f.s, ink);
      shapes.Line(f.X(-1.0f), f.Y(0.0f), f.X(0.75f), f.Y(0.0f), 0.2f * f.s, ink);
      const SDL_FPoint head[3] = {f.P(1.08f, 0.0f), f.P(0.55f, -0.36f), f.P(0.55f, 0.36f)};
      shapes.FillPolygon(head, 3, ink);
      const SDL_FPoint tail[4] = {f.P(-1.0f, -0.3f), f.P(-0.75f, 0.0f), f.P(-1.0f, 0.3f), f.P(-1.12f, 0.0f)};
      shapes.FillPolygon(tail, 4, ink);
      return;
    }
    case AbilitySymbol::AttackBoost: {
      // A sword pointing up, with an up arrow at its side.
      const SDL_FPoint blade[4] = {f.P(-0.17f, 0.35f), f.P(-0.17f, -0.62f), f.P(0.0f, -0.98f), f.P(0.17f, -0.62f)};
      shapes.FillPolygon(blade, 4, ink);
      const SDL_FPoint bladeRight[3] = {f.P(0.17f, -0.62f), f.P(0.17f, 0.35f), f.P(-0.17f, 0.35f)};
      shapes.FillPolygon(bladeRight, 3, ink);
      shapes.FillRoundedRect(f.X(-0.55f), f.Y(0.35f), 1.1f * f.s, 0.2f * f.s, 0.08f * f.s, ink);
      shapes.FillRect(f.X(-0.09f), f.Y(0.55f), 0.18f * f.s, 0.32f * f.s, ink);
      shapes.FillCircle(f.X(0.0f), f.Y(0.94f), 0.14f * f.s, ink);
      const SDL_FPoint arrow[3] = {f.P(0.72f, -0.7f), f.P(0.42f, -0.3f), f.P(1.02f, -0.3f)};
      shapes.FillPolygon(arrow, 3, ink);
      shapes.FillRect(f.X(0.63f), f.Y(-0.32f), 0.18f * f.s, 0.55f * f.s, ink);
      return;
    }
    case AbilitySymbol::AttackSpeedBoost:
      // Three chevrons climbing upward.
      for (int i = 0; i < 3; ++i) Chevron(shapes, f, 0.45f - static_cast<float>(i) * 0.55f, 0.72f, 0.48f, 0.24f, ink);
      return;
    case AbilitySymbol::CriticalMaster:
      // A star inside a crosshair.
      shapes.StrokeCircle(f.X(0.0f), f.Y(0.0f), 0.86f * f.s, 0.13f * f.s, ink);
      for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi * 0.5f;
        shapes.Line(f.X(std::cos(a) * 0.7f), f.Y(std::sin(a) * 0.7f), f.X(std::cos(a) * 1.08f),
                    f.Y(std::sin(a) * 1.08f), 0.14f * f.s, ink);
      }
      Star(shapes, f, 0.58f, 0.24f, ink);
      return;
    case AbilitySymbol::HpBoost: {
      // A heart with a plus at its upper right.
      Heart(shapes, f, 0.85f, ink);
      const SDL_Color plusBack = fill;
      shapes.FillCircle(f.X(0.62f), f.Y(-0.58f), 0.42f * f.s, plusBack);
      shapes.FillRect(f.X(0.62f - 0.3f), f.Y(-0.58f - 0.08f), 0.6f * f.s, 0.16f * f.s, ink);
      shapes.FillRect(f.X(0.62f - 0.08f), f.Y(-0.58f - 0.3f), 0.16f * f.s, 0.6f * f.s, ink);
      return;
    }
    case AbilitySymbol::Heal:
      // A bold medical cross.
      shapes.FillRoundedRect(f.X(-0.85f), f.Y(-0.3f), 1.7f * f.s, 0.6f * f.s, 0.1f * f.s, ink);
      shapes.FillRoundedRect(f.X(-0.3f), f.Y(-0.85f), 0.6f * f.s, 1.7f * f.s, 0.1f * f.s, ink);
      return;
    case AbilitySymbol::DeathBomb: {
      // A round bomb with a fuse and a spark.
      shapes.FillCircle(f.X(-0.12f), f.Y(0.2f), 0.68f * f.s, ink);
      shapes.FillRotatedRect(f.X(0.3f), f.Y(-0.35f), 0.36f * f.s, 0.3f * f.s, 45.0f, ink);
      shapes.Line(f.X(0.38f), f.Y(-0.45f), f.X(0.62f), f.Y(-0.78f), 0.1f * f.s, ink);
      Frame spark{f.X(0.72f), f.Y(-0.9f), f.s * 0.35f};
      Star(shapes, spark, 0.9f, 0.38f, ink);
      SDL_Color shine = fill;
      shapes.FillCircle(f.X(-0.36f), f.Y(0.0f), 0.14f * f.s, shine);
      return;
    }
  }
}

}  // namespace app
