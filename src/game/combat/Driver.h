// The driver crew member. Its presence in the level is the test the level
// flow makes (Driver::Instance() is null when it has not joined); its fight
// arrives with the crew.
#pragma once

#include "game/core/Singleton.h"

namespace game {

class Driver : public engine::Component {
 public:
  static Driver* Instance() { return SelfInstance<Driver>::Get(); }

  int grenadeDamage = 0;  // what one grenade's explosion is worth

 protected:
  void OnCreate() override { SelfInstance<Driver>::Set(this); }
  void OnDestroy() override { SelfInstance<Driver>::ClearIf(this); }
};

}  // namespace game
