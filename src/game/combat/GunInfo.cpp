/*
 * Makes the firing copy of a gun entry and keeps its unlock progress. The entry itself is not
 * changed by unlocking: the const methods derive saved keys from the gun id and go through
 * SavedStore or ZelvoUtility, so copies with the same id share one progress.
 */
#include "game/combat/GunInfo.h"

#include <algorithm>

#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/util/ZelvoUtility.h"

namespace game {

GunInfo GunInfo::FiringCopy(const GunInfo& other) {
  GunInfo copy;
  copy.AssignFiringCopy(other);
  return copy;
}

void GunInfo::AssignFiringCopy(const GunInfo& other) {
  name = other.name;
  type = other.type;
  unlockType = UnlockType::Free;
  price = 0;
  damage = other.damage;
  shootDuration = other.shootDuration;
  critPercent = other.critPercent;
  damageCritPercent = other.damageCritPercent;
  offsetDoubleshot = other.offsetDoubleshot;
  delayMultishot = other.delayMultishot;
  dataAsset = other.dataAsset;
  iconSelect.clear();
  shootSound = other.shootSound;
}

// Covers name and clip only, the two texts that AssignFiringCopy fills; iconSelect is cleared
// there and needs no room.
void GunInfo::ReserveTextFor(const std::vector<GunInfo>& guns) {
  for (const GunInfo& gun : guns) {
    name.reserve(gun.name.size());
    shootSound.clip.reserve(gun.shootSound.clip.size());
  }
}

void GunInfo::Unlock() const { ZelvoUtility::UnlockGunBy(Id()); }

bool GunInfo::IsUnlocked() const { return unlockType == UnlockType::Free || ZelvoUtility::IsGunUnlocked(Id()); }

int GunInfo::CurrentAdsWatched() const {
  // The inner max keeps the upper bound from falling below 0, as std::clamp is undefined when its
  // bounds are reversed.
  return std::clamp(ZelvoUtility::CurrentAdsGun(Id()), 0, std::max(price, 0));
}

bool GunInfo::UpdateCurrentAdsWatchedToUnlock() const {
  if (IsUnlocked()) {
    return false;
  }
  // With price 5 and 4 adverts stored this gives 5, which is not below the price, so the unlock is
  // written below.
  const int watched = std::min(CurrentAdsWatched() + 1, std::max(price, 1));
  const NumberedKey adsKey = SavedKeyName::CurrentAdsOfGun(Id());
  if (watched < price) {
    SavedStore::SetInt(adsKey, watched);
    return false;
  }
  const NumberedKey unlockKey = SavedKeyName::UnlockGunId(Id());
  const engine::KeyIntWrite writes[] = {{adsKey, watched}, {unlockKey, 1}};
  return SavedStore::SetInts(writes);
}

std::string GunInfo::DisplayCurrentAdsAndTotal() const {
  return std::to_string(CurrentAdsWatched()) + "/" + std::to_string(price);
}

}  // namespace game
