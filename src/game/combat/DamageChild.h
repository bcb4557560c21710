// One floating text over the field: a damage number or a coin reward.
//
// The pools only place a copy and set its text; the copy animates itself.
// Each time it is shown it starts opaque, rises by riseHeight over lifeTime
// (ease out) and fades out over the last fadeDuration of that time, then
// hides itself through Deactivative, which frees the copy for the pool.
// Hiding it early (ReturnAllToPool) stops its tweens, so a copy shown again
// never carries an old animation. The timings are scene data.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

namespace game {

class DamageChild : public engine::Component {
 public:
  engine::TextMesh* textMesh = nullptr;
  float riseHeight = 0.8f;
  float lifeTime = 0.8f;
  float fadeDuration = 0.3f;

  void Deactivative();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
