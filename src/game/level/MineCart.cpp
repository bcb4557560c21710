#include "game/level/MineCart.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Delayed.h"
#include "engine/ui/Camera2D.h"
#include "game/audio/SoundManager.h"
#include "game/combat/Driver.h"
#include "game/core/Common.h"
#include "game/core/TweenID.h"
#include "game/level/LevelManager.h"
#include "game/train/TrainController.h"
#include "game/util/ObjectPooling.h"

namespace game {

void MineCart::MoveToTrain() {
  if (driver != nullptr) {
    driver->SetAnimThrowGrenade();
  }
  GetScene()
      .Tweens()
      .MoveX(GetTransform(), Common::RightBorderX(), speedBase)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(TweenID::MineCartMove)
      .SetTarget(&Object());
}

void MineCart::Shake() {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, "Move_2", false);
    skeleton->AddAnimation(0, "Move_Normal", true);
  }
  engine::Scene& scene = GetScene();
  const TrainController* train = TrainController::InstanceIfAny();
  if (engine::Camera2D* camera = engine::Camera2D::Main(scene); camera != nullptr && train != nullptr) {
    camera->ShakeCamera(train->shakeDuration * static_cast<float>(shakeLoops), train->shakeStrength,
                        scene.GetRandom());
  }
}

// The level flow holds the cart while it rolls; a cart that broke or was
// removed must not be reached again (a grenade still in the air bursts later).
void MineCart::Forget() {
  if (LevelManager* level = LevelManager::InstanceIfAny(); level != nullptr && level->mineCart == this) {
    level->mineCart = nullptr;
  }
}

void MineCart::OnDestroy() { Forget(); }

void MineCart::OnTriggerEnter(engine::Collider2D& other) {
  if (isBroken_ || !other.CompareTag("Train")) {
    return;
  }
  Break();
}

void MineCart::Break() {
  isBroken_ = true;
  Forget();
  engine::Scene& scene = GetScene();
  scene.Tweens().Kill(TweenID::MineCartMove);
  if (breakFx != nullptr) {
    engine::SceneObject& fx = breakFx->Object();
    fx.SetParent(&ObjectPooling::Instance().Object(), true);
    fx.SetActive(true);
    breakFx->Play();
    scene.Tweens()
        .MoveX(fx.GetTransform(), 0.0f, Common::BaseSpeedMove)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(TweenID::BreakFxMoveBack)
        .SetTarget(&fx);
    // The effect outlives the cart by its own timer, on the pool object.
    engine::SceneObject* fxObject = &fx;
    scene.Tweens().CreateSequence().AppendInterval(breakFxTime).AppendCallback([&scene, fxObject] {
      scene.Destroy(*fxObject);
    }).SetTarget(fxObject);
  }
  // The cart is wood and iron: its crash is the wood-drop clip.
  PlaySound(SingleSoundFx::WoodDrop);
  if (driver != nullptr) {
    driver->ChangeParentAndPrepareJumpToTrain();
    driver = nullptr;
  }
  scene.Destroy(Object());
}

}  // namespace game
