/*
 * Draws one crew member as layered flat shapes, picking his tool from the look's name and his pose
 * from the animation name by substring. PaintStaff works out every joint in the member's own
 * frame, and Frame turns those points into screen pixels, mirroring them for a left-facing man, so
 * no pose code needs to know which way he faces. Nothing is kept between calls: the motion comes
 * from item.cycle alone. Later shapes cover earlier ones, so the order of the calls is the depth
 * order, from legs and back arm to the tool and front arm.
 */
#include "app/desktop/StaffPainter.h"

#include <cmath>
#include <string_view>

#include "app/desktop/Palette.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/WorldRenderer.h"

namespace app {

namespace {

constexpr float kTau = 6.28318530717958647692f;

enum class Tool { Hammer, Wrench, Torch, Hose };
enum class Pose { Stand, Walk, Jump, Work, Wave };

// The first match wins and any other name gets the hammer. The hose is found by "Fire", so
// "StaffFireFight" gives Tool::Hose.
Tool ToolOf(std::string_view name) {
  if (name.find("Wrench") != std::string_view::npos) return Tool::Wrench;
  if (name.find("Weld") != std::string_view::npos) return Tool::Torch;
  if (name.find("Fire") != std::string_view::npos) return Tool::Hose;
  return Tool::Hammer;
}

// The tests run in order, so a name holding both "Move" and "Fix" walks. A name with none of the
// parts, an empty one included, stands.
Pose PoseOf(std::string_view animation) {
  const auto has = [&](std::string_view part) { return animation.find(part) != std::string_view::npos; };
  if (has("Move")) return Pose::Walk;
  if (has("Jump")) return Pose::Jump;
  if (has("Fix")) return Pose::Work;
  if (has("Wave")) return Pose::Wave;
  return Pose::Stand;
}

// The member's own frame: x along his facing, y up, world units from his centre.
class Frame {
 public:
  // Keeps references to shapes and view, so both must outlive the Frame; the item's values are
  // copied.
  Frame(Shapes& shapes, const WorldView& view, const WorldDrawItem& item)
      : s_(shapes), view_(view), x_(item.x), y_(item.y), k_(item.scale), face_(item.isFacingRight ? 1.0f : -1.0f) {}

  // Facing flips only x. With scale 1 and x_ = 10, a local x of 0.3 lands at world 10.3 facing
  // right and 9.7 facing left.
  SDL_FPoint P(float lx, float ly) const { return view_.ToScreen(x_ + lx * face_ * k_, y_ + ly * k_); }
  float Px(float units) const { return units * k_ * view_.pixelsPerUnit; }

  // The wider ink line goes down first and the colour over it, leaving a rim of ink pixels on each
  // side. Ink is in screen pixels and is not scaled with the member, unlike width.
  void Limb(float x0, float y0, float x1, float y1, float width, SDL_Color color, float ink) const {
    const SDL_FPoint a = P(x0, y0);
    const SDL_FPoint b = P(x1, y1);
    s_.Line(a.x, a.y, b.x, b.y, Px(width) + 2.0f * ink, palette::kInk);
    s_.Line(a.x, a.y, b.x, b.y, Px(width), color);
  }
  void Dot(float lx, float ly, float r, SDL_Color fill, float ink) const {
    const SDL_FPoint c = P(lx, ly);
    if (ink > 0.0f) s_.FillCircle(c.x, c.y, Px(r) + ink, palette::kInk);
    s_.FillCircle(c.x, c.y, Px(r), fill);
  }
  // Takes at most eight corners in local units; further ones are dropped. The outline is stroked
  // after the fill, so here the ink lies on top.
  void Poly(std::initializer_list<SDL_FPoint> local, SDL_Color fill, float ink) const {
    SDL_FPoint points[8];
    int n = 0;
    for (const SDL_FPoint& p : local) {
      if (n < 8) points[n++] = P(p.x, p.y);
    }
    s_.FillPolygon(points, n, fill);
    if (ink > 0.0f) s_.StrokePolygon(points, n, ink, palette::kInk);
  }

 private:
  Shapes& s_;
  const WorldView& view_;
  float x_;
  float y_;
  float k_;
  float face_;
};

// A point in the member's frame, used for the shoulders as well as the hand.
struct Hand {
  float x;
  float y;
};

// The tool in the front hand, pointing along `angle` (radians, 0 = ahead).
void PaintTool(const Frame& f, Tool tool, Hand hand, float angle, float cycle, float ink) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // Turns tool coordinates into the member's frame: `along` runs out from the hand, `across` is a
  // quarter turn anticlockwise from it. At angle 0, at(0.42, 0) is simply 0.42 ahead of the hand.
  // Mirroring is left to Frame.
  const auto at = [&](float along, float across) {
    return SDL_FPoint{hand.x + along * c - across * s, hand.y + along * s + across * c};
  };
  switch (tool) {
    case Tool::Hammer: {
      const SDL_FPoint end = at(0.42f, 0.0f);
      f.Limb(hand.x, hand.y, end.x, end.y, 0.06f, palette::kSleeper, ink);
      const SDL_FPoint a = at(0.36f, -0.12f);
      const SDL_FPoint b = at(0.5f, -0.12f);
      const SDL_FPoint d = at(0.5f, 0.12f);
      const SDL_FPoint e = at(0.36f, 0.12f);
      f.Poly({a, b, d, e}, palette::kSteelDark, ink);
      break;
    }
    case Tool::Wrench: {
      const SDL_FPoint end = at(0.34f, 0.0f);
      f.Limb(hand.x, hand.y, end.x, end.y, 0.07f, palette::kSteel, ink);
      f.Dot(end.x, end.y, 0.08f, palette::kSteel, ink);
      // The dark spot reaches 0.065 from the centre of the 0.08 head, so a thin steel rim stays
      // visible around it.
      f.Dot(end.x + 0.03f * c, end.y + 0.03f * s, 0.035f, palette::kInk, 0.0f);
      break;
    }
    case Tool::Torch: {
      const SDL_FPoint end = at(0.3f, 0.0f);
      f.Limb(hand.x, hand.y, end.x, end.y, 0.07f, palette::kSteelDark, ink);
      // The flame flickers with the work cycle.
      const float flicker = 0.5f + 0.5f * std::sin(cycle * kTau * 6.0f);
      // Flicker runs from 0 to 1 six times a cycle, moving the flame from 0.36 to 0.40 along the
      // tool and growing its radius from 0.05 to 0.07.
      const SDL_FPoint tip = at(0.36f + 0.04f * flicker, 0.0f);
      f.Dot(tip.x, tip.y, 0.05f + 0.02f * flicker, palette::kShotGlow, 0.0f);
      f.Dot(tip.x, tip.y, 0.025f, palette::kWhite, 0.0f);
      break;
    }
    case Tool::Hose: {
      const SDL_FPoint end = at(0.38f, 0.0f);
      f.Limb(hand.x, hand.y, end.x, end.y, 0.08f, palette::kBrass, ink);
      // The hose runs back down to the ground behind him.
      f.Limb(hand.x, hand.y, -0.35f, -0.5f, 0.06f, palette::kTrainRed, ink * 0.6f);
      break;
    }
  }
}

}  // namespace

void PaintStaff(Shapes& shapes, const WorldView& view, const WorldDrawItem& item, const Look& look, float ink) {
  const Frame f(shapes, view, item);
  const Tool tool = ToolOf(look.name);
  const Pose pose = PoseOf(item.pose);
  const float h = look.height;
  const float w = look.width;
  const float t = item.cycle;
  // Heights are fractions of h measured from his centre: for h = 1 the feet are at -0.5, the hip
  // at -0.08, the shoulder at 0.2 and the head at 0.36.
  const float feet = -h * 0.5f;
  const float hip = -h * 0.08f;
  const float shoulder = h * 0.2f;
  const float headY = h * 0.36f;
  const SDL_Color overalls = look.fill;
  const SDL_Color helmet = look.accent;

  // Legs.
  float stride = 0.0f;
  float bob = 0.0f;
  float tuck = 0.0f;
  if (pose == Pose::Walk) {
    stride = std::sin(t * kTau) * w * 0.35f;
    // The absolute value lifts the body twice a cycle, once for each step, highest when the legs
    // are furthest apart.
    bob = std::fabs(std::sin(t * kTau)) * h * 0.03f;
  } else if (pose == Pose::Jump) {
    tuck = h * 0.14f;
  }
  const float crouch = pose == Pose::Work && tool != Tool::Hose ? h * 0.04f : 0.0f;
  // Added to everything from the hip up but not to the feet, so they stay planted while the body
  // bobs or crouches.
  const float body = bob - crouch;
  f.Limb(0.0f, hip + body, stride + tuck * 0.6f, feet + tuck, 0.11f, palette::kSteelDark, ink);
  f.Limb(0.0f, hip + body, -stride - tuck * 0.3f, feet + tuck * 1.3f, 0.11f, palette::kSteelDark, ink);
  f.Dot(stride + tuck * 0.6f + 0.05f, feet + tuck, 0.06f, palette::kInk, 0.0f);
  f.Dot(-stride - tuck * 0.3f + 0.05f, feet + tuck * 1.3f, 0.06f, palette::kInk, 0.0f);

  // Back arm first, behind the body.
  const Hand backShoulder{-w * 0.12f, shoulder + body};
  // Arm angles are in radians: 0 points ahead, -1.57 straight down and positive values up. The
  // walk swings this arm against the front one by subtracting the same sine.
  float backAngle = -1.9f;
  if (pose == Pose::Walk) backAngle = -1.57f - std::sin(t * kTau) * 0.5f;
  if (pose == Pose::Jump) backAngle = 2.3f;
  if (pose == Pose::Work) backAngle = -0.6f;
  f.Limb(backShoulder.x, backShoulder.y, backShoulder.x + 0.3f * std::cos(backAngle),
         backShoulder.y + 0.3f * std::sin(backAngle), 0.08f, palette::Mix(overalls, palette::kInk, 0.25f), ink);

  // Body: overalls with a hi-vis band, and a tool belt.
  f.Poly({{-w * 0.3f, hip + body}, {w * 0.3f, hip + body}, {w * 0.26f, shoulder + h * 0.05f + body},
          {-w * 0.26f, shoulder + h * 0.05f + body}},
         overalls, ink);
  f.Poly({{-w * 0.29f, h * 0.06f + body}, {w * 0.29f, h * 0.06f + body}, {w * 0.28f, h * 0.11f + body},
          {-w * 0.28f, h * 0.11f + body}},
         palette::kAbilityBullet, 0.0f);
  f.Poly({{-w * 0.31f, hip + body}, {w * 0.31f, hip + body}, {w * 0.31f, hip + h * 0.05f + body},
          {-w * 0.31f, hip + h * 0.05f + body}},
         palette::kSleeper, 0.0f);

  // Head and hat: a hard hat, the fire fighter's helmet with a brim, the welder's visor.
  f.Dot(w * 0.03f, headY + body, w * 0.24f, palette::kBone, ink);
  // The visor replaces the eye only while he welds. It comes before the hat, which then covers its
  // top edge.
  if (tool == Tool::Torch && pose == Pose::Work) {
    f.Poly({{w * 0.05f, headY - h * 0.09f + body}, {w * 0.3f, headY - h * 0.07f + body},
            {w * 0.3f, headY + h * 0.08f + body}, {w * 0.05f, headY + h * 0.1f + body}},
           palette::kSteelDark, ink * 0.8f);
    f.Poly({{w * 0.14f, headY - h * 0.01f + body}, {w * 0.29f, headY + body}, {w * 0.29f, headY + h * 0.04f + body},
            {w * 0.14f, headY + h * 0.03f + body}},
           palette::kShotGlow, 0.0f);
  } else {
    f.Dot(w * 0.19f, headY + h * 0.02f + body, w * 0.045f, palette::kInk, 0.0f);
  }
  const float brim = tool == Tool::Hose ? w * 0.42f : w * 0.32f;
  f.Poly({{-w * 0.26f, headY + h * 0.06f + body}, {w * 0.27f, headY + h * 0.06f + body},
          {w * 0.2f, headY + h * 0.18f + body}, {-w * 0.19f, headY + h * 0.18f + body}},
         helmet, ink * 0.8f);
  f.Poly({{-brim, headY + h * 0.04f + body}, {brim, headY + h * 0.04f + body}, {brim, headY + h * 0.075f + body},
          {-brim, headY + h * 0.075f + body}},
         helmet, ink * 0.6f);

  // Front arm with the tool (work), raised and waving, or swinging with the walk.
  const Hand frontShoulder{w * 0.12f, shoulder + body};
  float armAngle = -1.3f;
  float toolAngle = -1.2f;
  bool holdsTool = true;
  switch (pose) {
    case Pose::Walk:
      armAngle = -1.57f + std::sin(t * kTau) * 0.5f;
      toolAngle = armAngle + 1.2f;
      break;
    case Pose::Jump:
      armAngle = 2.0f;
      toolAngle = 1.2f;
      break;
    case Pose::Work:
      if (tool == Tool::Hammer) {
        // Raised behind the head, then down onto the wheel at mid-cycle.
        const float swing = t < 0.5f ? t / 0.5f : 1.0f - (t - 0.5f) / 0.5f;
        // Swing climbs from 0 to 1 at mid-cycle and falls back. Squaring it makes the arm slow at
        // the top and fastest at the blow: 1.9 at t = 0, 1.25 at t = 0.25, -0.7 at t = 0.5. Unlike
        // the sines, this formula does not repeat, so it relies on t staying within 0 to 1.
        armAngle = 1.9f - swing * swing * 2.6f;
        toolAngle = armAngle + 0.2f;
      } else if (tool == Tool::Wrench) {
        // Level with the nut, cranking it round.
        armAngle = -0.15f + 0.3f * std::sin(t * kTau);
        toolAngle = armAngle + 0.9f;
      } else if (tool == Tool::Torch) {
        armAngle = -0.2f + 0.08f * std::sin(t * kTau * 2.0f);
        // Held constant while the arm sways, so the flame keeps its direction.
        toolAngle = -0.35f;
      } else {
        armAngle = -0.05f + 0.05f * std::sin(t * kTau);
        toolAngle = 0.05f;
      }
      break;
    case Pose::Wave:
      // Whole multiples of the cycle, here two waves, bring the arm back to its starting angle
      // when t wraps from 1 to 0.
      armAngle = 1.3f + 0.35f * std::sin(t * kTau * 2.0f);
      holdsTool = false;
      break;
    case Pose::Stand:
      break;
  }
  const float reach = 0.3f;
  const Hand hand{frontShoulder.x + reach * std::cos(armAngle), frontShoulder.y + reach * std::sin(armAngle)};
  if (holdsTool) {
    // Drawn before the arm and hand, so the fist covers the end of the handle.
    PaintTool(f, tool, hand, toolAngle, t, ink);
  }
  f.Limb(frontShoulder.x, frontShoulder.y, hand.x, hand.y, 0.08f, overalls, ink);
  f.Dot(hand.x, hand.y, 0.05f, palette::kBone, ink * 0.6f);
}

}  // namespace app
