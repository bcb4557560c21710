// The pool of floating texts that are not damage: coin rewards ("+5" and the
// coin icon) where an enemy died, and short messages such as the train's
// level-up text. Copies are pre-created like the damage numbers'.
#pragma once

#include <string_view>

#include "game/combat/DamageChild.h"
#include "game/core/Common.h"
#include "game/core/Singleton.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

class TextMeshActivePooling : public GenericObjectActivePooling<DamageChild> {
 public:
  static TextMeshActivePooling* Instance() { return SelfInstance<TextMeshActivePooling>::Get(); }

  using GenericObjectActivePooling<DamageChild>::Show;

  int amount = 0;

  // "+<coinReward><sprite name=coin1>" at point.
  void Show(const engine::Vector3& point, int coinReward);
  void Show(const engine::Vector3& point, std::string_view content);

 protected:
  void OnCreate() override { SelfInstance<TextMeshActivePooling>::Set(this); }
  void OnDestroy() override { SelfInstance<TextMeshActivePooling>::ClearIf(this); }
  void OnStart() override { SpawnAmount(amount); }

 private:
  DamageChild* Place(const engine::Vector3& point);
};

}  // namespace game
