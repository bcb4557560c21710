// PLACEHOLDER until the routine module lands.
#pragma once

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineHandle Start(Component& /*owner*/, Routine /*routine*/) { return {}; }
  void Stop(RoutineHandle /*handle*/) {}
  void StopAllOwnedBy(const Component& /*owner*/) {}
  bool IsRunning(RoutineHandle /*handle*/) const { return false; }
  void RunFixedStep() {}
  void RunFrame() {}
  void RunEndOfFrame() {}
  void Clear() {}

 private:
  [[maybe_unused]] const Time& time_;
};

}  // namespace engine
