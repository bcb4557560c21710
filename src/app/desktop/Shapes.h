// Clean vector shapes for the desktop renderer, drawn as triangles through
// SDL_RenderGeometry. Every shape gets a one-pixel alpha fringe along its
// edges, so silhouettes read smooth without multisampling. Coordinates are
// screen pixels (y down); angles are degrees, counter-clockwise as the eye
// sees it on screen. Each call is one batch; vertex, index and path buffers
// are members that only grow, so drawing allocates nothing in steady state.
// Without a renderer the shapes are built and dropped (handy in tests).
#pragma once

#include <SDL.h>

#include <vector>

namespace app {

class Shapes {
 public:
  explicit Shapes(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
  void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  SDL_Renderer* Renderer() const { return renderer_; }

  void FillRect(float x, float y, float w, float h, SDL_Color color);
  void FillRoundedRect(float x, float y, float w, float h, float radius, SDL_Color color);
  void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, SDL_Color color);
  void FillCircle(float cx, float cy, float radius, SDL_Color color);
  void StrokeCircle(float cx, float cy, float radius, float thickness, SDL_Color color);
  // A convex polygon (points in order, either winding).
  void FillPolygon(const SDL_FPoint* points, int count, SDL_Color color);
  void Line(float x0, float y0, float x1, float y1, float thickness, SDL_Color color);
  // A rect turned by angleDegrees (counter-clockwise) about its centre.
  void FillRotatedRect(float cx, float cy, float w, float h, float angleDegrees, SDL_Color color);
  // A filled ring segment (a fill-amount dial): from startDegrees, sweep degrees counter-clockwise.
  void FillArc(float cx, float cy, float innerRadius, float outerRadius, float startDegrees, float sweepDegrees,
               SDL_Color color);

  // Additions for the world drawing.
  // An ellipse with radii (rx, ry), turned by angleDegrees about its centre.
  void FillEllipse(float cx, float cy, float rx, float ry, float angleDegrees, SDL_Color color);
  // The outline of a convex polygon.
  void StrokePolygon(const SDL_FPoint* points, int count, float thickness, SDL_Color color);
  // A line whose colour fades from `from` at (x0, y0) to `to` at (x1, y1) (trails, beams).
  void GradientLine(float x0, float y0, float x1, float y1, float thickness, SDL_Color from, SDL_Color to);
  // A rect with a vertical colour gradient, top to bottom (skies), without a fringe.
  void VerticalGradient(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom);

  // Triangles submitted since the last reset (tests and the frame overlay read it).
  long Triangles() const { return triangles_; }
  void ResetTriangles() { triangles_ = 0; }

 private:
  void Flush(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  void Begin();
  int Vertex(float x, float y, SDL_Color color);
  void Triangle(int a, int b, int c);
  // Fills the convex outline held in path_ with a fringe.
  void FillPath(SDL_Color color);
  // Strokes the closed outline held in path_ (a band of the given thickness centred on it).
  void StrokePath(float thickness, SDL_Color color);
  void EllipsePath(float cx, float cy, float rx, float ry, float angleDegrees);
  void RoundedRectPath(float x, float y, float w, float h, float radius);

  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_FPoint> path_;
  std::vector<SDL_FPoint> normals_;
  long triangles_ = 0;
};

}  // namespace app
