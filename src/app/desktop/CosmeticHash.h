// Cosmetic variety for the painters: a 32-bit mix of an id and a salt, as
// 0..1. It never touches the game's generator, so drawing cannot change a run.
#pragma once

#include <cstdint>

namespace app {

inline float Hash01(std::uint32_t id, std::uint32_t salt) {
  std::uint32_t h = id * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

}  // namespace app
