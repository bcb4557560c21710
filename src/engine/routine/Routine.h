// PLACEHOLDER until the routine module lands: the coroutine type and its handle.
#pragma once

#include <cstdint>

namespace engine {

struct RoutineHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  Routine() = default;
  Routine(Routine&&) noexcept = default;
  Routine& operator=(Routine&&) noexcept = default;
};

}  // namespace engine
