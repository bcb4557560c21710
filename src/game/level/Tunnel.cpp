/*
 * Sizes a tunnel to fit the stations ahead, then carries it across the screen. SetInitData draws a
 * length, places the tunnel beyond the right border and shows it; OnUpdate moves it left at the
 * full scrolling speed and hides it at HideX, which depends on the length drawn before.
 */
#include "game/level/Tunnel.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/core/Common.h"
#include "game/flow/GameManager.h"
#include "game/level/ParallaxManager.h"

namespace game {

void Tunnel::OnCreate() {
  if (parallaxMg == nullptr) {
    parallaxMg = ParallaxManager::InstanceIfAny();
  }
}

bool Tunnel::IsShowing() const { return Object().ActiveSelf(); }

// Here the centre is far enough left for the right end to clear the border: offset 2, border 10
// and length 30 give -27, with the right end at -12.
float Tunnel::HideX() const { return -(offsetBorderX + Common::RightBorderX() + tunelLength * 0.5f); }

bool Tunnel::SetInitData(float moveToCPRemainingDistance, bool isLastCheckpoint, float nextCheckpointDis) {
  engine::Random& random = GetScene().GetRandom();
  const int direction = random.Range(0, 2) == 0 ? -1 : 1;
  const float r = moveToCPRemainingDistance;
  float low = 0.0f;
  float high = 0.0f;
  if (direction == -1 || isLastCheckpoint) {
    // Ends before the next station.
    low = minLength;
    // With r 100, minLength 20 and beforeAfterCheckpointDis 15, the length is drawn from 20 to 85.
    high = r - beforeAfterCheckpointDis;
  } else {
    // Runs on past the next station.
    low = beforeAfterCheckpointDis + r;
    high = beforeAfterCheckpointDis + r + nextCheckpointDis * 0.5f;
  }
  // The negated comparisons also refuse NaN. With the numbers above but r 30, high is 15, below
  // low, so no tunnel appears.
  if (!(high >= low) || !(low >= minLength)) {
    // The station is too near for a tunnel of at least minLength here.
    Object().SetActive(false);
    return false;
  }
  const float length = random.Range(low, high);
  tunelLength = length;
  for (engine::SpriteRenderer* part : allSpriteParts) {
    const engine::Vector2 size = part->Size();
    part->SetSize({length, size.y});
  }
  // Both gates take the entrance's height, or 0 without one.
  const float gateY = entranceGate != nullptr ? entranceGate->LocalPosition().y : 0.0f;
  if (entranceGate != nullptr) {
    entranceGate->SetLocalPosition({-length * 0.5f, gateY, 0.0f});
  }
  if (exitGate != nullptr) {
    exitGate->SetLocalPosition({length * 0.5f, gateY, 0.0f});
  }
  engine::Transform& t = GetTransform();
  const engine::Vector3 p = t.Position();
  t.SetPosition({offsetBorderX + Common::RightBorderX() + length * 0.5f, p.y, 0.0f});
  Object().SetActive(true);
  return true;
}

void Tunnel::OnUpdate() {
  if (parallaxMg == nullptr || !parallaxMg->isCanParallax || GameManager::IsPauseGame()) {
    return;
  }
  engine::Transform& t = GetTransform();
  engine::Vector3 p = t.Position();
  p.x -= parallaxMg->currentSpeedMove * GetScene().GetTime().DeltaTime();
  t.SetPosition(p);
  if (p.x <= HideX()) {
    Object().SetActive(false);
  }
}

}  // namespace game
