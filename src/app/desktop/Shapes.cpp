// Shapes: every filled shape is first written as a convex outline into path_,
// then triangulated as a fan over slightly shrunk vertices plus a band of
// quads out to the true edge + half a pixel whose outer vertices carry zero
// alpha. The band is what makes edges look anti-aliased; the corners use
// clamped miters so sharp tips do not spike. Strokes are the same idea on a
// band centred on the outline, with a fringe on both sides.
#include "app/desktop/Shapes.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kFringe = 1.0f;    // width of the soft edge, pixels
// Reached when the two edge normals at a corner lie more than about 151 degrees apart, that is, at
// tips sharper than about 29 degrees.
constexpr float kMaxMiter = 4.0f;  // longest miter as a multiple of the offset

// Keeps the red, green and blue so that only alpha fades across the fringe; fading to black as
// well would draw a dark rim around light shapes.
SDL_Color Transparent(SDL_Color c) { return SDL_Color{c.r, c.g, c.b, 0}; }

// Clamps before the cast, because converting a float outside 0..255 to Uint8 is undefined, and
// adds 0.5 to round to nearest. Alpha 200 with k 0.5 gives 100.
SDL_Color ScaledAlpha(SDL_Color c, float k) {
  const float a = std::clamp(static_cast<float>(c.a) * k, 0.0f, 255.0f);
  return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(a + 0.5f)};
}

// Scales a full circle's count, 10 to 96 by radius, to the part swept; the sign of the sweep does
// not matter. Radius 20 gives 20 * 0.9 + 10 = 28 for a whole turn and 7 for 90 degrees. Short arcs
// still get 2.
int SegmentsFor(float radius, float sweepDegrees) {
  const float full = std::clamp(radius * 0.9f + 10.0f, 10.0f, 96.0f);
  const int n = static_cast<int>(std::ceil(full * std::fabs(sweepDegrees) / 360.0f));
  return std::max(n, 2);
}

}  // namespace

void Shapes::Flush(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  if (indices.empty()) return;
  // Counted before the renderer check, so the total also grows when shapes are built without a
  // renderer.
  triangles_ += static_cast<long>(indices.size() / 3);
  if (renderer_ == nullptr) return;
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Both lists must be emptied together: the indices count from the first vertex of the batch.
// clear() keeps the capacity for the next shape.
void Shapes::Begin() {
  vertices_.clear();
  indices_.clear();
}

// Returns the new vertex's index in the batch. The shape builders mostly ignore it and compute
// indices from their fixed layout, so the order of Vertex calls matters. Texture coordinates stay
// zero because Flush passes no texture.
int Shapes::Vertex(float x, float y, SDL_Color color) {
  vertices_.push_back(SDL_Vertex{SDL_FPoint{x, y}, color, SDL_FPoint{0.0f, 0.0f}});
  return static_cast<int>(vertices_.size()) - 1;
}

void Shapes::Triangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// Outward vertex normals of the outline in path_, already scaled as miters
// (offsetting each vertex by d * normal moves every edge out by d).
static void ComputeMiters(const std::vector<SDL_FPoint>& path, std::vector<SDL_FPoint>& normals) {
  const int n = static_cast<int>(path.size());
  normals.resize(path.size());
  // Shoelace sum, twice the signed area. Only its sign is used: with y down it is positive for an
  // outline running clockwise on screen.
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint& a = path[i];
    const SDL_FPoint& b = path[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // Turns the normals outward for either winding. For (0,0), (10,0), (10,5), (0,5) the sum is 100,
  // side is 1, and the top edge gets (0, -1), which points up and out.
  const float side = area >= 0.0f ? 1.0f : -1.0f;
  auto edgeNormal = [&](int i) {
    const SDL_FPoint& a = path[i];
    const SDL_FPoint& b = path[(i + 1) % n];
    float nx = (b.y - a.y) * side;
    float ny = -(b.x - a.x) * side;
    const float len = std::sqrt(nx * nx + ny * ny);
    // Two equal neighbouring points make an edge without length; the check avoids dividing by
    // zero.
    if (len > 1e-6f) {
      nx /= len;
      ny /= len;
    }
    return SDL_FPoint{nx, ny};
  };
  // Vertex 0 lies between the closing edge and edge 0, so the walk starts with the last edge as
  // the previous one.
  SDL_FPoint prev = edgeNormal(n - 1);
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint next = edgeNormal(i);
    float mx = prev.x + next.x;
    float my = prev.y + next.y;
    const float len = std::sqrt(mx * mx + my * my);
    // The normals cancel where the outline folds straight back on itself. There is no bisector to
    // normalise, so the next edge's normal stands in.
    if (len < 1e-6f) {
      mx = next.x;
      my = next.y;
    } else {
      mx /= len;
      my /= len;
      // Cosine of half the angle between the normals; its reciprocal is the miter length. At a
      // square corner with normals (0, -1) and (1, 0) it is 0.707, the scale 1.414 and the result
      // (1, -1), which moves both edges out by exactly one. The floor of 1e-3 keeps the division
      // finite before the cap applies.
      const float cosHalf = mx * next.x + my * next.y;
      const float scale = std::min(1.0f / std::max(cosHalf, 1e-3f), kMaxMiter);
      mx *= scale;
      my *= scale;
    }
    normals[i] = SDL_FPoint{mx, my};
    prev = next;
  }
}

// Expects a convex outline in path_, in either winding. Point i becomes vertex 2i, inside and
// solid, and vertex 2i + 1, outside and transparent; the index arithmetic below depends on that
// pairing.
void Shapes::FillPath(SDL_Color color) {
  const int n = static_cast<int>(path_.size());
  if (n < 3 || color.a == 0) return;
  ComputeMiters(path_, normals_);
  Begin();
  // Alpha falls from full half a pixel inside the true edge to zero half a pixel outside, so the
  // apparent size stays that of the outline.
  const float half = kFringe * 0.5f;
  for (int i = 0; i < n; ++i) {
    Vertex(path_[i].x - normals_[i].x * half, path_[i].y - normals_[i].y * half, color);
    Vertex(path_[i].x + normals_[i].x * half, path_[i].y + normals_[i].y * half, Transparent(color));
  }
  // The fan uses the even, inner vertices only. Four points give (0, 2, 4) and (0, 4, 6). A
  // concave outline would be covered outside its edges, since every triangle starts at vertex 0.
  for (int i = 1; i + 1 < n; ++i) Triangle(0, 2 * i, 2 * (i + 1));
  for (int i = 0; i < n; ++i) {
    // The modulo joins the last point to the first and closes the band.
    const int j = (i + 1) % n;
    Triangle(2 * i, 2 * i + 1, 2 * j + 1);
    Triangle(2 * i, 2 * j + 1, 2 * j);
  }
  Flush(vertices_, indices_);
}

// Treats path_ as closed and lays four vertices across the line at each point: outer fringe,
// solid, solid, inner fringe. They become 4i to 4i + 3.
void Shapes::StrokePath(float thickness, SDL_Color color) {
  const int n = static_cast<int>(path_.size());
  if (n < 2 || color.a == 0 || thickness <= 0.0f) return;
  ComputeMiters(path_, normals_);
  // Thinner than the fringe: keep a hairline and fade it instead.
  const float solidHalf = std::max(thickness * 0.5f - kFringe * 0.5f, 0.0f);
  const SDL_Color solid = thickness < kFringe ? ScaledAlpha(color, thickness / kFringe) : color;
  // The fade is centred on the nominal edge: thickness 3 gives solidHalf 1 and outerHalf 2, with
  // the middle at 1.5. Thickness 0.4 gives solidHalf 0, outerHalf 1 and 40% of the alpha.
  const float outerHalf = solidHalf + kFringe;
  Begin();
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint p = path_[i];
    const SDL_FPoint m = normals_[i];
    Vertex(p.x + m.x * outerHalf, p.y + m.y * outerHalf, Transparent(color));
    Vertex(p.x + m.x * solidHalf, p.y + m.y * solidHalf, solid);
    Vertex(p.x - m.x * solidHalf, p.y - m.y * solidHalf, solid);
    Vertex(p.x - m.x * outerHalf, p.y - m.y * outerHalf, Transparent(color));
  }
  for (int i = 0; i < n; ++i) {
    const int a = 4 * i;
    const int b = 4 * ((i + 1) % n);
    // Three quads per segment, one between each pair of neighbouring rows; the middle one has no
    // width when solidHalf is 0.
    for (int k = 0; k < 3; ++k) {
      Triangle(a + k, a + k + 1, b + k + 1);
      Triangle(a + k, b + k + 1, b + k);
    }
  }
  Flush(vertices_, indices_);
}

void Shapes::EllipsePath(float cx, float cy, float rx, float ry, float angleDegrees) {
  path_.clear();
  // The larger radius sets the count, so the long side of a flat ellipse stays smooth.
  const int segments = std::max(SegmentsFor(std::max(rx, ry), 360.0f), 8);
  const float turn = angleDegrees * kPi / 180.0f;
  const float ct = std::cos(turn);
  const float st = std::sin(turn);
  // Stops one step short of the full turn; the fill and stroke close the outline themselves, and a
  // repeated first point would make an edge without length.
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float lx = rx * std::cos(a);
    const float ly = ry * std::sin(a);
    // Counter-clockwise on screen: screen y grows downwards.
    path_.push_back(SDL_FPoint{cx + lx * ct - ly * st, cy - (lx * st + ly * ct)});
  }
}

void Shapes::RoundedRectPath(float x, float y, float w, float h, float radius) {
  path_.clear();
  // Limits the radius to half the shorter side so that opposite corners cannot overlap. std::clamp
  // needs its bounds in order, which is why callers turn away sizes of zero or less first.
  const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r < 0.5f) {
    path_.push_back(SDL_FPoint{x, y});
    path_.push_back(SDL_FPoint{x + w, y});
    path_.push_back(SDL_FPoint{x + w, y + h});
    path_.push_back(SDL_FPoint{x, y + h});
    return;
  }
  const int steps = std::max(SegmentsFor(r, 90.0f), 2);
  // Top right, bottom right, bottom left, top left: the same order as the start angles, so the
  // outline runs clockwise on screen. The straight sides come from joining the end of one arc to
  // the start of the next.
  const SDL_FPoint centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // screen angles, clockwise from +x
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= steps; ++i) {
      const float a = (starts[c] + 90.0f * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
      path_.push_back(SDL_FPoint{centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
    }
  }
}

void Shapes::FillRect(float x, float y, float w, float h, SDL_Color color) {
  if (w <= 0.0f || h <= 0.0f) return;
  // Radius 0 takes the four-corner branch. The fringe still reaches half a pixel beyond the given
  // rect.
  RoundedRectPath(x, y, w, h, 0.0f);
  FillPath(color);
}

void Shapes::FillRoundedRect(float x, float y, float w, float h, float radius, SDL_Color color) {
  if (w <= 0.0f || h <= 0.0f) return;
  RoundedRectPath(x, y, w, h, radius);
  FillPath(color);
}

void Shapes::StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, SDL_Color color) {
  if (w <= 0.0f || h <= 0.0f) return;
  RoundedRectPath(x, y, w, h, radius);
  StrokePath(thickness, color);
}

void Shapes::FillCircle(float cx, float cy, float radius, SDL_Color color) {
  if (radius <= 0.0f) return;
  EllipsePath(cx, cy, radius, radius, 0.0f);
  FillPath(color);
}

void Shapes::StrokeCircle(float cx, float cy, float radius, float thickness, SDL_Color color) {
  if (radius <= 0.0f) return;
  EllipsePath(cx, cy, radius, radius, 0.0f);
  StrokePath(thickness, color);
}

void Shapes::FillEllipse(float cx, float cy, float rx, float ry, float angleDegrees, SDL_Color color) {
  if (rx <= 0.0f || ry <= 0.0f) return;
  EllipsePath(cx, cy, rx, ry, angleDegrees);
  FillPath(color);
}

void Shapes::FillPolygon(const SDL_FPoint* points, int count, SDL_Color color) {
  if (points == nullptr || count < 3) return;
  // Convexity is left to the caller and not checked here.
  path_.assign(points, points + count);
  FillPath(color);
}

void Shapes::StrokePolygon(const SDL_FPoint* points, int count, float thickness, SDL_Color color) {
  if (points == nullptr || count < 3) return;
  path_.assign(points, points + count);
  StrokePath(thickness, color);
}

void Shapes::Line(float x0, float y0, float x1, float y1, float thickness, SDL_Color color) {
  GradientLine(x0, y0, x1, y1, thickness, color, color);
}

void Shapes::GradientLine(float x0, float y0, float x1, float y1, float thickness, SDL_Color from, SDL_Color to) {
  // Gives up only when both ends are transparent; a single transparent end is the usual fading
  // trail.
  if (thickness <= 0.0f || (from.a == 0 && to.a == 0)) return;
  float dx = x1 - x0;
  float dy = y1 - y0;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-4f) {
    // Too short to have a direction, so it is taken as horizontal. With the overhang below this
    // draws a dot one pixel long.
    dx = 1.0f;
    dy = 0.0f;
  } else {
    dx /= len;
    dy /= len;
  }
  const float nx = -dy;
  const float ny = dx;
  const float solidHalf = std::max(thickness * 0.5f - kFringe * 0.5f, 0.0f);
  const float k = thickness < kFringe ? thickness / kFringe : 1.0f;
  const SDL_Color a = ScaledAlpha(from, k);
  const SDL_Color b = ScaledAlpha(to, k);
  const float outerHalf = solidHalf + kFringe;
  // Half a pixel of overhang at both ends, so butt-ended segments join.
  const float ex = dx * 0.5f;
  const float ey = dy * 0.5f;
  Begin();
  const float offsets[4] = {outerHalf, solidHalf, -solidHalf, -outerHalf};
  // Each offset adds a pair, the start at 2i and the end at 2i + 1, and the quads below join
  // neighbouring pairs. Only the long sides fade; the ends are cut square.
  for (int i = 0; i < 4; ++i) {
    const bool edge = i == 0 || i == 3;
    Vertex(x0 - ex + nx * offsets[i], y0 - ey + ny * offsets[i], edge ? Transparent(a) : a);
    Vertex(x1 + ex + nx * offsets[i], y1 + ey + ny * offsets[i], edge ? Transparent(b) : b);
  }
  for (int i = 0; i < 3; ++i) {
    const int p = 2 * i;
    Triangle(p, p + 1, p + 3);
    Triangle(p, p + 3, p + 2);
  }
  Flush(vertices_, indices_);
}

void Shapes::FillRotatedRect(float cx, float cy, float w, float h, float angleDegrees, SDL_Color color) {
  if (w <= 0.0f || h <= 0.0f) return;
  const float a = angleDegrees * kPi / 180.0f;
  const float c = std::cos(a);
  const float s = std::sin(a);
  const float hx = w * 0.5f;
  const float hy = h * 0.5f;
  path_.clear();
  const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (const auto& p : corners) {
    // Local y up, turned counter-clockwise, then flipped into screen y.
    path_.push_back(SDL_FPoint{cx + p[0] * c - p[1] * s, cy - (p[0] * s + p[1] * c)});
  }
  FillPath(color);
}

void Shapes::FillArc(float cx, float cy, float innerRadius, float outerRadius, float startDegrees, float sweepDegrees,
                     SDL_Color color) {
  if (outerRadius <= 0.0f || sweepDegrees == 0.0f || color.a == 0) return;
  const float inner = std::clamp(innerRadius, 0.0f, outerRadius);
  const int segments = SegmentsFor(outerRadius, sweepDegrees);
  const float half = kFringe * 0.5f;
  // Radii of the four rings: inner fringe, inner solid, outer solid, outer fringe.
  const bool innerEdge = inner > half;
  const float r0 = innerEdge ? inner - half : 0.0f;
  const float r1 = innerEdge ? inner + half : 0.0f;
  // Keeps the rings in order when the band is thinner than the fringe. Radii 8 and 10 give rings
  // at 7.5, 8.5, 9.5 and 10.5.
  const float r2 = std::max(outerRadius - half, r1);
  const float r3 = outerRadius + half;
  const float radii[4] = {r0, r1, r2, r3};
  Begin();
  // One more spoke than segments, since an arc is open and is not wrapped round with a modulo.
  for (int i = 0; i <= segments; ++i) {
    const float deg = startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(segments);
    const float a = deg * kPi / 180.0f;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    for (int k = 0; k < 4; ++k) {
      const bool fringe = (k == 0 && innerEdge) || k == 3;
      Vertex(cx + ca * radii[k], cy - sa * radii[k], fringe ? Transparent(color) : color);
    }
  }
  for (int i = 0; i < segments; ++i) {
    const int a = 4 * i;
    const int b = 4 * (i + 1);
    for (int k = 0; k < 3; ++k) {
      Triangle(a + k, a + k + 1, b + k + 1);
      Triangle(a + k, b + k + 1, b + k);
    }
  }
  Flush(vertices_, indices_);
}

void Shapes::VerticalGradient(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom) {
  if (w <= 0.0f || h <= 0.0f) return;
  // Without a fringe the colour ends exactly at the rect, so stacked gradients meet with no
  // translucent seam. The renderer blends the corner colours in between.
  Begin();
  Vertex(x, y, top);
  Vertex(x + w, y, top);
  Vertex(x + w, y + h, bottom);
  Vertex(x, y + h, bottom);
  Triangle(0, 1, 2);
  Triangle(0, 2, 3);
  Flush(vertices_, indices_);
}

}  // namespace app
