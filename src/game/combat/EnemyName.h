// The kind of an ordinary enemy. The value is also the enemy's kind number in
// the level table, the index of its spawn rule and of its death effect.
#pragma once

#include <string_view>

namespace game {

enum class EnemyName : int {
  SpiderCreep1 = 1,
  SpiderCreep2 = 2,
  BatCreep = 3,
  // 4 has no kind; the slot is kept so kind numbers index tables directly.
  Marrowick = 5,
};

// Kind numbers run 0..kEnemyKindCount-1 (0 and 4 name no enemy).
constexpr int kEnemyKindCount = 6;

constexpr bool IsEnemyName(int value) { return value == 1 || value == 2 || value == 3 || value == 5; }

constexpr std::string_view EnemyNameText(EnemyName name) {
  switch (name) {
    case EnemyName::SpiderCreep1: return "SpiderCreep1";
    case EnemyName::SpiderCreep2: return "SpiderCreep2";
    case EnemyName::BatCreep: return "BatCreep";
    case EnemyName::Marrowick: return "Marrowick";
  }
  return "";
}

}  // namespace game
