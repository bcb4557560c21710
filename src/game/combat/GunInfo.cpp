#include "game/combat/GunInfo.h"

#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/util/ZelvoUtility.h"

namespace game {

GunInfo GunInfo::FiringCopy(const GunInfo& other) {
  GunInfo copy;
  copy.name = other.name;
  copy.type = other.type;
  copy.damage = other.damage;
  copy.shootDuration = other.shootDuration;
  copy.critPercent = other.critPercent;
  copy.damageCritPercent = other.damageCritPercent;
  copy.offsetDoubleshot = other.offsetDoubleshot;
  copy.delayMultishot = other.delayMultishot;
  copy.dataAsset = other.dataAsset;
  copy.shootSound = SingleSound(other.shootSound);
  return copy;
}

void GunInfo::Unlock() const { ZelvoUtility::UnlockGunBy(Id()); }

bool GunInfo::IsUnlocked() const { return unlockType == UnlockType::Free || ZelvoUtility::IsGunUnlocked(Id()); }

int GunInfo::CurrentAdsWatched() const { return ZelvoUtility::CurrentAdsGun(Id()); }

bool GunInfo::UpdateCurrentAdsWatchedToUnlock() const {
  const int watched = CurrentAdsWatched() + 1;
  SavedStore::SetInt(SavedKeyName::CurrentAdsOfGun(Id()), watched);
  if (watched >= price) {
    Unlock();
    return true;
  }
  return false;
}

std::string GunInfo::DisplayCurrentAdsAndTotal() const {
  return std::to_string(CurrentAdsWatched()) + "/" + std::to_string(price);
}

}  // namespace game
