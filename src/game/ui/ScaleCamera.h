// The camera for the screen's shape. The world is laid out for 16:9: a wider
// screen keeps the camera's height and shows more track on both sides (the
// camera scaler says by how much, and Common.RightBorderX follows it); a
// narrower one grows the camera's height so the 16:9 width still fits. The
// canvases then match width on narrow screens and height on wide ones.
//
// Apply also puts the screen manager's four edge transforms at the view's
// edges, where the edge anchors (TopBound, ...) find them.
//
// Both front ends call Apply after giving the screen its size, so the
// simulator (16:9) and the window place carts, tunnels and spawn points the
// same way for the same shape.
#pragma once

#include "game/core/Singleton.h"

namespace game {

class ScaleCamera : public Singleton<ScaleCamera> {
 public:
  static constexpr float kOriginScaler = 16.0f / 9.0f;

  // What a safe area of width x height asks for. An empty one (a minimised
  // window) keeps the reference shape, so the camera never turns infinite.
  struct Shape {
    float scale = 1.0f;             // originScaler / newScaler
    float orthographicSize = 0.0f;  // max(scale, 1) x originOrthor
    float matchWidthOrHeight = 1.0f;
    float scaler = 1.0f;            // 1/scale when wider than 16:9, else 1
  };
  static Shape ShapeFor(float width, float height, float originOrthor);

  // Reads the screen's safe area and sets the camera, the canvases and the scaler.
  void Apply();
  // 1/scale when the screen is wider than 16:9, else 1.
  float Scaler() const { return scale < 1.0f ? 1.0f / scale : 1.0f; }
  float ScalerCamera() const { return scale > 1.0f ? scale : 1.0f; }

  // The camera size for the reference shape (editor value).
  float originOrthor = 5.175f;
  bool canChangeOrthographicSize = true;
  float newScaler = kOriginScaler;
  float scale = 1.0f;

 protected:
  void OnCreate() override;

 private:
  // Puts the screen manager's edge transforms at the view's edges.
  void PlaceEdges();
};

}  // namespace game
