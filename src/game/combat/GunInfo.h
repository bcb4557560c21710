// One entry of the gun catalogue: what the shop shows and what the train's
// gun fires with.
//
// The entry itself is designer data and never changes during play; the only
// state a gun has is in the saved store: its unlocked flag ("UnlockGunID_<id>")
// and its count of watched adverts ("CurrentAdsOfGun_<id>"). The operations
// below read and write those keys through SavedStore, so they work on
// whatever store the running scene has bound.
//
// The train's gun fires with a private copy whose numbers its abilities
// change. That copy is made by FiringCopy, not by the copy constructor: it
// takes the firing numbers and the skeleton, but not the shop's unlock type,
// price and icon, and it gets its own sound record (with its own repeat
// timing). Ordinary copies (a vector of entries, a shop's list) copy
// everything, as C++ copies do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "game/audio/SingleSound.h"
#include "game/combat/GunType.h"
#include "game/combat/UnlockType.h"

namespace game {

struct GunInfo {
  std::string name;              // display name in the shop and gun lists
  GunType type = GunType::None;  // the gun id
  UnlockType unlockType = UnlockType::Free;
  int price = 0;                   // coins, eggs or adverts, by unlockType; not read for Free / ProcessReward
  int damage = 0;                  // one bullet, before criticals and abilities
  float shootDuration = 0.0f;      // seconds between two shots
  float critPercent = 0.0f;        // chance of a critical hit, 0..100
  float damageCritPercent = 0.0f;  // a critical hit adds round(damage * this)
  float offsetDoubleshot = 0.0f;   // sideways spacing of the parallel bullets of one shot, world units
  float delayMultishot = 0.0f;     // seconds between the volleys of one multishot
  std::shared_ptr<const engine::SkeletonData> dataAsset;  // the gun's animation; carries the "Fire" event
  std::string iconSelect;                                 // sprite of the shop and gun-change lists
  SingleSound shootSound;                                 // played with every shot

  // The copy the train's gun fires with (see the file comment): unlockType,
  // price and iconSelect stay Free, 0 and empty.
  static GunInfo FiringCopy(const GunInfo& other);
  // Makes this record the firing copy of `other` in place: its text fields
  // keep their buffers, so a gun changed in the middle of a level allocates
  // nothing once they have room for the longest name and clip (see
  // ReserveTextFor).
  void AssignFiringCopy(const GunInfo& other);
  // Room in the text fields for those of every gun in `guns`.
  void ReserveTextFor(const std::vector<GunInfo>& guns);

  int Id() const { return static_cast<int>(type); }

  // Stores 1 under "UnlockGunID_<id>".
  void Unlock() const;
  // Free guns always; otherwise exactly when "UnlockGunID_<id>" (default 0) holds 1.
  bool IsUnlocked() const;
  // "CurrentAdsOfGun_<id>", default 0, read within 0..price (a hand-edited
  // or older save can hold anything).
  int CurrentAdsWatched() const;
  // Counts one more watched advert; when the count reaches the price, the
  // count and the unlock are stored as one write and it returns true. The
  // count never passes the price: a video that ends after the gun is already
  // owned (a late callback, a second request) counts nothing and returns false.
  bool UpdateCurrentAdsWatchedToUnlock() const;
  bool IsEnoughAdsToUnlock() const { return CurrentAdsWatched() >= price; }
  // "2/5": the adverts watched and the price.
  std::string DisplayCurrentAdsAndTotal() const;
};

}  // namespace game
