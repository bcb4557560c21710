/*
 * Moves one seed through its life with tweens. A tiny delay ends in a bouncing fall and, if the
 * background scrolls, a slide beside it; the pull later replaces these with a straight flight.
 * Each tween's handle is kept so that KillTweens can end it before a new stage or when the seed is
 * hidden. A finished slide reports the colour to the owning pool, while a finished flight adds
 * experience and runs the pull's callback.
 */
#include "game/train/ExpSeed.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/core/TweenID.h"
#include "game/level/ParallaxManager.h"
#include "game/train/ExpsPooling.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void ExpSeed::MoveBack() {
  HideTrail();
  KillTweens();
  // The tween changes nothing: it is a timer of kDropDelay seconds whose completion starts the
  // fall.
  dropTimer_ = GetScene()
                   .Tweens()
                   .FloatValue(0.0f, 1.0f, kDropDelay, [](float) {})
                   .SetTarget(&Object())
                   .OnComplete([this] {
                     dropTimer_ = {};
                     Drop();
                   });
}

void ExpSeed::Drop() {
  engine::Transform& t = GetTransform();
  engine::Scene& scene = GetScene();
  const float y = t.Position().y;
  // From y = -1 the seed lands at a random height between -4.2 and -2.7; from y = -3, already
  // below kGroundTop, it falls just to -3.2.
  const float ground = y > kGroundTop ? scene.GetRandom().Range(kGroundMinY, kGroundMaxY) : y - kLowDrop;
  engine::TweenManager& tweens = scene.Tweens();
  fall_ = tweens.MoveY(t, ground, speedFall)
              .SetSpeedBased()
              .SetEase(engine::Ease::OutBounce)
              .SetId(TweenID::ExpMoveBackY);
  const ParallaxManager* background = ParallaxManager::InstanceIfAny();
  // The speed is read once, as the fall begins, so this method gives no slide to a seed dropped
  // while the train stood.
  if (background == nullptr || background->currentSpeedMove <= 0.0f) {
    return;  // the train stands: the seed lies where it lands
  }
  slide_ = tweens.MoveX(t, kSlideEndX, speedMove)
               .SetSpeedBased()
               .SetEase(engine::Ease::Linear)
               .SetId(TweenID::ExpMoveBackX)
               .OnComplete([this] {
                 // The handle is emptied first because SlidOff hides the seed, and OnDisable then
                 // kills the handles still held.
                 slide_ = {};
                 SlidOff();
               });
}

void ExpSeed::SlidOff() {
  Object().SetActive(false);
  if (ExpsPooling* pool = Owner()) {
    pool->AddToExpSpawned(expSeedType);
  }
}

void ExpSeed::EnableTrail() {
  if (trail_ == nullptr) {
    return;
  }
  trail_->Object().SetActive(true);
  trail_->Clear();
  trail_->Play();
}

void ExpSeed::HideTrail() {
  if (trail_ != nullptr) {
    trail_->Object().SetActive(false);
  }
}

bool ExpSeed::IsTrailShown() const { return trail_ != nullptr && trail_->Object().ActiveInScene(); }

void ExpSeed::MoveToTrainToUpLevel(const engine::Vector3& target, float moveDur,
                                   engine::TweenCallback moveCompleteAction) {
  // A seed shown a moment ago has not started falling yet: it flies instead.
  KillTweens();
  arrived_ = std::move(moveCompleteAction);
  EnableTrail();
  flight_ = GetScene()
                .Tweens()
                .Move(GetTransform(), target, moveDur)
                .SetEase(engine::Ease::Linear)
                .SetId(TweenID::ExpMoveToTrain)
                .OnComplete([this] {
                  flight_ = {};
                  Arrive();
                });
}

void ExpSeed::Arrive() {
  const engine::Vector3 at = GetTransform().Position();
  // Taken out before the hide, since OnDisable empties arrived_ and the pull would never count
  // this seed.
  engine::TweenCallback done = std::move(arrived_);
  Object().SetActive(false);
  SoundManager* sounds = SoundManager::Instance();
  if (sounds != nullptr && sounds->PlaySingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain, false)) {
    if (AnyEffectFxPooling* effects = AnyEffectFxPooling::Instance()) {
      effects->Show(MultiFxType::SparkExperience, at);
    }
  }
  // Experience goes in before the callback, because the last arrival may open the ability choice
  // for the levels gained.
  GameManager::Instance().IncreaseExp(exp);
  done();
}

void ExpSeed::KillTweens() {
  // Handles of finished tweens are harmless no-ops.
  dropTimer_.Kill();
  fall_.Kill();
  slide_.Kill();
  flight_.Kill();
  dropTimer_ = {};
  fall_ = {};
  slide_ = {};
  flight_ = {};
}

void ExpSeed::OnDisable() {
  KillTweens();
  arrived_ = nullptr;
  HideTrail();
}

ExpsPooling* ExpSeed::Owner() {
  if (owner_ == nullptr) {
    for (engine::SceneObject* up = Object().Parent(); up != nullptr && owner_ == nullptr; up = up->Parent()) {
      owner_ = up->GetComponent<ExpsPooling>();
    }
  }
  if (owner_ == nullptr) {
    if (const ObjectPooling* pools = ObjectPooling::InstanceIfAny()) {
      // The holder's pool is returned without being cached, so owner_ is set only from a pool
      // found among the parents.
      return pools->expsPooling;
    }
  }
  return owner_;
}

}  // namespace game
