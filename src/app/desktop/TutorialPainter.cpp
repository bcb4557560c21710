/*
 * Paints the two tutorial images through SDL geometry and Shapes calls. PaintCutoutImage and
 * PaintHandImage read the engine objects, flip y-up screen coordinates into y-down pixels, work
 * out the hole, or the fingertip and press, and pass plain numbers to PaintCutout and PaintHand.
 * Those two use no engine types, so they can also be called with hand-made values. Nothing is kept
 * between calls: a frame depends only on the arguments and on the state of the engine objects at
 * that moment.
 */
#include "app/desktop/TutorialPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/desktop/Palette.h"
#include "app/desktop/Shapes.h"
#include "engine/anim/UiSkeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/level/Tutorial.h"

namespace app::TutorialPainter {

namespace {

// One step is 5 degrees. The mesh arrays in PaintCutout are sized from this, so a higher count
// also takes more stack.
constexpr int kSegments = 72;
constexpr float kTwoPi = 6.2831853f;
// The soft edge: from the hole's rim this share of its radius outwards.
constexpr float kSoftEdge = 0.12f;

SDL_Color WithAlpha(SDL_Color c, float share) {
  c.a = static_cast<Uint8>(std::clamp(static_cast<float>(c.a) * share, 0.0f, 255.0f));
  return c;
}

SDL_Vertex V(float x, float y, SDL_Color c) {
  return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{0.0f, 0.0f}};
}

// Where the ray from (cx, cy) along (dx, dy) leaves the box, and which side (0 left, 1 top, 2 right, 3 bottom).
SDL_FPoint Cast(const SDL_FRect& box, float cx, float cy, float dx, float dy, int& side) {
  float t = 1e30f;
  side = 0;
  const auto tryEdge = [&](float along, float edge, float start, int s) {
    // A ray parallel to an edge never meets it, and dividing by a near-zero step would give a
    // useless distance.
    if (std::fabs(along) < 1e-9f) return;
    const float k = (edge - start) / along;
    // The smallest positive distance wins: from a centre inside the box, that is the side the ray
    // reaches first. Sides behind the centre give a negative k and drop out.
    if (k > 0.0f && k < t) {
      t = k;
      side = s;
    }
  };
  tryEdge(dx, box.x, cx, 0);
  tryEdge(dy, box.y, cy, 1);
  tryEdge(dx, box.x + box.w, cx, 2);
  tryEdge(dy, box.y + box.h, cy, 3);
  if (t > 1e29f) t = 0.0f;
  return SDL_FPoint{std::clamp(cx + dx * t, box.x, box.x + box.w), std::clamp(cy + dy * t, box.y, box.y + box.h)};
}

// The box corner between two sides met one after the other going round.
SDL_FPoint Corner(const SDL_FRect& box, int a, int b) {
  // Expects two neighbouring sides in either order: 2 and 3 (right, bottom) are neither left nor
  // top, so the bottom right corner comes back.
  const bool left = a == 0 || b == 0;
  const bool top = a == 1 || b == 1;
  return SDL_FPoint{left ? box.x : box.x + box.w, top ? box.y : box.y + box.h};
}

}  // namespace

void PaintCutout(Shapes& shapes, const SDL_FRect& box, const SDL_FRect& hole, SDL_Color color) {
  if (box.w <= 0.0f || box.h <= 0.0f || color.a == 0) {
    return;
  }
  const float cx = hole.x + hole.w * 0.5f;
  const float cy = hole.y + hole.h * 0.5f;
  const float rx = std::max(0.0f, hole.w * 0.5f);
  const float ry = std::max(0.0f, hole.h * 0.5f);
  // With radii of 100 and 50 the band is 0.12 * 50 = 6 pixels wide on both axes. An empty hole
  // gives 0, the inner band collapses and the whole box is dark.
  const float soft = kSoftEdge * std::min(rx, ry);
  // Per segment: rim point (clear), soft point (dark), edge point (dark).
  std::array<SDL_Vertex, 3 * kSegments + 4> vertices{};
  // Each segment makes four triangles, 12 indices. The extra 12 indices, like the 4 extra vertices
  // above, are for one triangle at each box corner.
  std::array<int, 12 * kSegments + 12> indices{};
  std::array<int, kSegments> sides{};
  int nv = 0;
  int ni = 0;
  // Same red, green and blue as the overlay with zero alpha, so only the opacity changes across
  // the soft band and no other colour shows in it.
  const SDL_Color clear = WithAlpha(color, 0.0f);
  for (int i = 0; i < kSegments; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(kSegments);
    const float c = std::cos(a);
    const float s = std::sin(a);
    vertices[static_cast<std::size_t>(nv++)] = V(cx + c * rx, cy + s * ry, clear);
    vertices[static_cast<std::size_t>(nv++)] = V(cx + c * (rx + soft), cy + s * (ry + soft), color);
    // The ray is scaled by the radii so that the edge point lies in line with its rim point on the
    // ellipse. The small floor keeps a direction even when the hole has no size; without it the
    // edge points would fall onto the centre.
    const SDL_FPoint edge = Cast(box, cx, cy, c * std::max(rx, 1e-3f), s * std::max(ry, 1e-3f),
                                 sides[static_cast<std::size_t>(i)]);
    vertices[static_cast<std::size_t>(nv++)] = V(edge.x, edge.y, color);
  }
  const auto tri = [&](int p, int q, int r) {
    indices[static_cast<std::size_t>(ni++)] = p;
    indices[static_cast<std::size_t>(ni++)] = q;
    indices[static_cast<std::size_t>(ni++)] = r;
  };
  for (int i = 0; i < kSegments; ++i) {
    // The last segment wraps round to the first one's vertices, which closes the ring.
    const int j = (i + 1) % kSegments;
    const int rim0 = 3 * i, soft0 = 3 * i + 1, edge0 = 3 * i + 2;
    const int rim1 = 3 * j, soft1 = 3 * j + 1, edge1 = 3 * j + 2;
    tri(rim0, rim1, soft1);
    tri(rim0, soft1, soft0);
    tri(soft0, soft1, edge1);
    tri(soft0, edge1, edge0);
    const int sideA = sides[static_cast<std::size_t>(i)];
    const int sideB = sides[static_cast<std::size_t>(j)];
    // Two neighbouring edge points on different sides leave the corner between them uncovered. The
    // size check keeps the added corner vertices inside the array.
    if (sideA != sideB && nv < static_cast<int>(vertices.size())) {
      const SDL_FPoint corner = Corner(box, sideA, sideB);
      vertices[static_cast<std::size_t>(nv)] = V(corner.x, corner.y, color);
      tri(edge0, nv, edge1);
      ++nv;
    }
  }
  if (SDL_Renderer* renderer = shapes.Renderer()) {
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), nv, indices.data(), ni);
  }
  // Very small holes get no ring. At radii of 100 the soft band is 12 wide, so the ring sits at
  // 106, in the middle of it.
  if (rx > 4.0f && ry > 4.0f) {
    // A faint rim marks the spotlight's edge.
    shapes.StrokeCircle(cx, cy, std::min(rx, ry) + soft * 0.5f, std::max(2.0f, std::min(rx, ry) * 0.018f),
                        WithAlpha(palette::kWhite, 0.55f * static_cast<float>(color.a) / 255.0f));
  }
}

void PaintCutoutImage(Shapes& shapes, engine::UiImage& image, const SDL_FRect& box, SDL_Color color,
                      int outputHeight) {
  engine::SceneObject* parent = image.Object().Parent();
  engine::RectTransform* frame = parent != nullptr ? engine::RectTransform::Find(*parent) : nullptr;
  if (frame == nullptr) {
    shapes.FillRect(box.x, box.y, box.w, box.h, color);
    return;
  }
  const engine::Rect r = frame->ScreenRect();
  // The rect's top edge is its largest y, so it becomes the smaller y here: a top at 500 in a 1080
  // high output lands at 580.
  const SDL_FRect hole{r.x, static_cast<float>(outputHeight) - r.YMax(), r.width, r.height};
  PaintCutout(shapes, box, hole, color);
}

void PaintHand(Shapes& shapes, const SDL_FRect& box, SDL_FPoint tip, SDL_Color tint, float press) {
  const float w = box.w;
  const float h = box.h;
  if (w <= 0.0f || h <= 0.0f || tint.a == 0) {
    return;
  }
  // Multiplies each channel by the tint in int, so the product can't overflow a byte before the
  // division: 232 under a tint of 128 gives 116.
  const auto tinted = [&](SDL_Color c) {
    return SDL_Color{static_cast<Uint8>(c.r * tint.r / 255), static_cast<Uint8>(c.g * tint.g / 255),
                     static_cast<Uint8>(c.b * tint.b / 255), static_cast<Uint8>(c.a * tint.a / 255)};
  };
  if (press >= 0.0f) {
    if (press < 1.0f) {
      // For a hand 100 wide the radius runs from 12 to just under 52 while the alpha falls towards
      // zero.
      const float r = w * (0.12f + 0.4f * press);
      shapes.StrokeCircle(tip.x, tip.y, r, std::max(2.0f, w * 0.035f), tinted(WithAlpha(palette::kWhite, 1.0f - press)));
    } else {
      shapes.StrokeCircle(tip.x, tip.y, w * 0.16f, std::max(2.0f, w * 0.03f), tinted(WithAlpha(palette::kWhite, 0.7f)));
    }
  }
  // A finger held down is drawn a little smaller about its tip, as if pressed into the glass.
  const float k = press >= 0.0f && press < 1.0f ? 0.93f : 1.0f;
  const auto X = [&](float share) { return tip.x + share * w * k; };
  const auto Y = [&](float share) { return tip.y + share * h * k; };
  const SDL_Color skin = tinted(SDL_Color{255, 222, 186, 255});
  const SDL_Color shade = tinted(SDL_Color{232, 186, 148, 255});
  const SDL_Color ink = tinted(palette::kInk);
  const SDL_Color cuff = tinted(palette::kSeedBlue);
  const float o = std::max(2.0f, w * 0.025f);  // outline width
  // Shapes relative to the tip: finger up, palm below and to the right, thumb on the left.
  struct Part {
    float x, y, pw, ph, radius;
  };
  const Part finger{-0.1f, -0.02f, 0.2f, 0.55f, 0.1f};
  const Part palm{-0.16f, 0.36f, 0.74f, 0.5f, 0.16f};
  const Part knuckles[3] = {{0.1f, 0.3f, 0.17f, 0.26f, 0.085f}, {0.27f, 0.33f, 0.17f, 0.24f, 0.085f},
                            {0.43f, 0.38f, 0.15f, 0.22f, 0.075f}};
  const Part wrist{-0.08f, 0.8f, 0.6f, 0.2f, 0.04f};
  // grow widens the part on each side and rounds its corners by as much, so the outline has an
  // even width: with w at 100, o is 2.5 and the 20 wide finger gets a 25 wide ink shape.
  const auto fill = [&](const Part& p, float grow, SDL_Color c) {
    shapes.FillRoundedRect(X(p.x) - grow, Y(p.y) - grow, p.pw * w * k + 2.0f * grow, p.ph * h * k + 2.0f * grow,
                           p.radius * w * k + grow, c);
  };
  // Outline pass, then the skin.
  fill(wrist, o, ink);
  fill(palm, o, ink);
  fill(finger, o, ink);
  for (const Part& p : knuckles) fill(p, o, ink);
  shapes.FillRotatedRect(X(-0.2f), Y(0.55f), 0.17f * w * k + 2.0f * o, 0.34f * h * k + 2.0f * o, -35.0f, ink);
  fill(wrist, 0.0f, cuff);
  fill(palm, 0.0f, skin);
  for (const Part& p : knuckles) fill(p, 0.0f, shade);
  fill(finger, 0.0f, skin);
  shapes.FillRotatedRect(X(-0.2f), Y(0.55f), 0.17f * w * k, 0.34f * h * k, -35.0f, skin);
  // The fingernail.
  shapes.FillRoundedRect(X(-0.055f), Y(0.02f), 0.11f * w * k, 0.1f * h * k, 0.05f * w * k,
                         tinted(SDL_Color{255, 240, 230, 255}));
}

void PaintHandImage(Shapes& shapes, engine::UiImage& image, const SDL_FRect& box, SDL_Color tint, int outputHeight) {
  engine::RectTransform* rect = engine::RectTransform::Find(image.Object());
  // Without a rect the fingertip is taken to be at the top middle of the box.
  SDL_FPoint tip{box.x + box.w * 0.5f, box.y};
  if (rect != nullptr) {
    const engine::Vector2 pivot = rect->ScreenPosition();
    tip = SDL_FPoint{pivot.x, static_cast<float>(outputHeight) - pivot.y};
  }
  float press = -1.0f;
  if (const engine::UiSkeleton* skeleton = image.Object().GetComponent<engine::UiSkeleton>()) {
    const game::Tutorial* tutorial = game::Tutorial::Current();
    const std::string_view touch = tutorial != nullptr ? std::string_view(tutorial->values.touchAnim) : "Touch";
    if (const engine::TrackEntry* entry = skeleton->State().GetCurrent(0);
        entry != nullptr && skeleton->CurrentAnimationName(0) == touch) {
      // The cap below 1 keeps a press that is still playing in its spreading phase, since
      // PaintHand reads 1 as a finger held down.
      press = entry->IsComplete() ? 1.0f : std::min(0.999f, entry->NormalizedTime());
    }
  }
  PaintHand(shapes, box, tip, tint, press);
}

}  // namespace app::TutorialPainter
