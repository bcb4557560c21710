// Which colliders an overlap query may return.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct QueryFilter2D {
  // Bit n set: colliders on layer n are wanted (see PhysicsWorld::LayerBit).
  std::uint32_t layerMask = 0xFFFFFFFFu;
  // Empty: any tag; otherwise only colliders whose object has exactly this tag.
  std::string_view tag;
  bool includeTriggers = true;
};

}  // namespace engine
