/*
 * Rewrites saved gun ids through a small table, the ownership keys first and then the equipped
 * gun, and sets the marker last so that later calls return at once.
 */
#include "game/flow/GunIdMigration.h"

#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"

namespace game {

namespace {

struct GunMove {
  int from;
  int to;
};

// No target is also a source, so the moves cannot chain: 2 becomes 4 and stays 4 in either order.
constexpr GunMove kMoves[] = {{2, 4}, {3, 7}};

}  // namespace

bool MigrateGunIds() {
  if (SavedStore::GetInt(SavedKeyName::ChangeGunIdVerFrom015, 0) != 0) {
    return false;
  }
  for (const GunMove& move : kMoves) {
    const NumberedKey oldKey = SavedKeyName::UnlockGunId(move.from);
    if (SavedStore::GetInt(oldKey, 0) == 1) {
      SavedStore::SetInt(SavedKeyName::UnlockGunId(move.to), 1);
      SavedStore::DeleteKey(oldKey);
    }
  }
  for (const GunMove& move : kMoves) {
    if (SavedStore::GetInt(SavedKeyName::CurrentGun, 0) == move.from) {
      GameManager& gm = GameManager::Instance();
      gm.AssignNewGunOnlyIndex(move.to);
      gm.AssignCurrentGunInfo(true);
    }
  }
  SavedStore::SetInt(SavedKeyName::ChangeGunIdVerFrom015, 1);
  return true;
}

}  // namespace game
