// One experience seed: a glowing sprite a dying enemy scatters, which drops
// to the ground, slides off to the left with it while the train rolls, and
// at the wave's end flies to the train and adds its experience there.
//
// Life of a copy: hidden in its pool -> dropped (shown, falling) -> lying
// (train standing) or sliding (train rolling) -> either hidden and recorded
// with its pool (slid off the screen) or still on screen -> flying (the
// pull) -> hidden after adding its experience.
//
// Every tween a seed starts is kept by handle and killed when the seed is
// hidden, so a copy handed out again never inherits a drop, slide or flight
// of its previous life, and a seed hidden in flight (a game reset) never
// arrives. The trail is a child particle effect shown only while flying.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/train/ExpSeedType.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class ExpsPooling;

class ExpSeed : public engine::Component {
 public:
  ExpSeedType expSeedType = ExpSeedType::Blue;
  float exp = 0.0f;
  float speedFall = 1.0f;  // units per second
  float speedMove = 1.0f;  // units per second

  // Drop and slide: after a short beat, fall to the ground (out-bounce) and,
  // while the background scrolls, slide to the left edge with it.
  void MoveBack();
  // Clears the trail and shows it.
  void EnableTrail();
  // Flies to `target` in `moveDur` seconds; on arrival hides, adds `exp` to
  // the game's total and calls moveCompleteAction.
  void MoveToTrainToUpLevel(const engine::Vector3& target, float moveDur, engine::TweenCallback moveCompleteAction);

  void SetTrail(engine::ParticleEffect* trail) { trail_ = trail; }
  const engine::ParticleEffect* Trail() const { return trail_; }
  bool IsTrailShown() const;
  bool IsFlying() const { return flight_.IsActive(); }
  bool IsSliding() const { return slide_.IsActive(); }

  // Where a seed dropped from above this height lands (a random height on
  // the ground strip); from below it, it lands kLowDrop lower than it is.
  static constexpr float kGroundTop = -2.0f;
  static constexpr float kGroundMinY = -4.2f;
  static constexpr float kGroundMaxY = -2.7f;
  static constexpr float kLowDrop = 0.2f;
  // The slide ends here, off the left edge of the screen.
  static constexpr float kSlideEndX = -13.0f;
  // The beat between being shown and starting to fall.
  static constexpr float kDropDelay = 0.02f;

 protected:
  void OnDisable() override;

 private:
  void Drop();
  void SlidOff();
  void Arrive();
  void HideTrail();
  void KillTweens();
  ExpsPooling* Owner();

  engine::ParticleEffect* trail_ = nullptr;
  ExpsPooling* owner_ = nullptr;
  engine::TweenCallback arrived_;
  engine::TweenHandle dropTimer_;
  engine::TweenHandle fall_;
  engine::TweenHandle slide_;
  engine::TweenHandle flight_;
};

}  // namespace game
