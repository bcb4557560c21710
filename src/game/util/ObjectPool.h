// What every pool of copies answers, whatever it holds: hide every copy
// (leaving a level), and how many copies are out. The level flow finds the
// scene's pools through this base, so a pool a later feature adds is
// returned with the others without being listed anywhere.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ObjectPool : public engine::Component {
 public:
  // Hides every copy; no death events or rewards follow.
  virtual void ReturnAllToPool() = 0;
  // Copies active in the scene now.
  virtual int ActiveCount() const = 0;
};

}  // namespace game
