// The gun catalogue (data/guns.json): every gun the train can mount, indexed
// by gun id, and the crew fighters' weapons.
//
// data/guns.json:
//   { "_about": "...",
//     "guns": [ { "type": "None" },                       // entry 0, the "no gun" placeholder
//               { "type": "AF1", "name": "AF-1", "unlockType": "Free", "price": 0,
//                 "damage": 10, "shootDuration": 0.35, "critPercent": 5, "damageCritPercent": 0.5,
//                 "offsetDoubleshot": 0.22, "delayMultishot": 0.1,
//                 "dataAsset": "Gun_AF1", "iconSelect": "icon_gun_af1",
//                 "shootSound": { "clip": "gun_af1_shot" } }, ... ],
//     "impostorGuns": [ { "gunType": "AK1", "damage": 6, "shootDuration": 0.45,
//                         "critPercent": 5, "damageCritPercent": 0.5 }, ... ] }
//
// Rules: one gun entry per GunType value, in id order (entry i has the type
// whose value is i); the placeholder holds only its type. A real gun has a
// name, an icon, damage >= 1, shootDuration > 0, critPercent in [0, 100],
// damageCritPercent, offsetDoubleshot and delayMultishot >= 0, a skeleton
// (which must exist in the skeleton library when one is given), and a price
// that is > 0 for AdsReward, Coin and Egg (a whole number of adverts, coins
// or eggs) and 0 for Free and ProcessReward, whose price is never read. The
// crew list has one entry per ImpostorGunType, in order. Keys starting with
// '_' are notes; any other unknown key is refused.
//
// Loading is all or nothing: every problem is reported, one message each
// ("guns.json: guns[3].shootDuration: must be > 0, found 0"), and a load with
// problems hands back no table at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/GunInfo.h"
#include "game/combat/ImpostorGunInfo.h"
#include "game/util/CatalogueLoad.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

inline constexpr std::string_view kGunFileName = "guns.json";

class GunData {
 public:
  std::vector<GunInfo> guns;  // [id]; [0] is the None placeholder

  // Real guns (the placeholder not counted).
  int Count() const { return guns.empty() ? 0 : static_cast<int>(guns.size()) - 1; }
  // The entry of a real gun id (1..Count()), nullptr otherwise.
  const GunInfo* Find(int id) const { return id >= 1 && id <= Count() ? &guns[static_cast<std::size_t>(id)] : nullptr; }
};

// Everything guns.json holds.
struct GunCatalogue {
  GunData gunData;
  std::vector<ImpostorGunInfo> impostorGuns;  // [ImpostorGunType]

  const ImpostorGunInfo& ImpostorGun(ImpostorGunType type) const {
    return impostorGuns[static_cast<std::size_t>(type)];
  }
};

using GunDataLoad = CatalogueLoad<GunCatalogue>;

// `skeletons` may be null: names are then not checked, and each gun gets an
// animation-less skeleton that only carries its name.
GunDataLoad LoadGunData(const std::filesystem::path& path, const engine::SkeletonLibrary* skeletons);
GunDataLoad ParseGunData(std::string_view jsonText, std::string_view fileName,
                         const engine::SkeletonLibrary* skeletons);

}  // namespace game
