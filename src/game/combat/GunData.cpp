// Loading the gun catalogue. Each entry is read through a strict field reader
// into a scratch catalogue; every rule is checked and every breach reported,
// and only a catalogue without a single problem is handed back.
#include "game/combat/GunData.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <utility>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataFile.h"
#include "game/util/CatalogueFields.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

using nlohmann::json;
using catalogue::kNotRead;
using catalogue::NameList;
using catalogue::ReadName;
using catalogue::ReadSkeleton;
using catalogue::ReadText;

// Stream formatting keeps six significant digits and drops trailing zeros, so a float 0.35 appears
// in a message as 0.35, where std::to_string would give 0.350000.
std::string Num(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The fallbacks below satisfy their own rule, so a field that could not be
// read at all is reported once, by the reader.
int ReadAtLeastOne(JsonFields& f, std::string_view key) {
  // The value is returned even when it breaks the rule. That is harmless because the recorded
  // error makes ParseGunData drop the whole catalogue.
  const int value = f.Int(key, 1);
  if (value < 1) {
    f.Error(key, "must be >= 1, found " + std::to_string(value));
  }
  return value;
}

// The negated comparison also refuses NaN, which a plain value <= 0 test would let through.
float ReadPositive(JsonFields& f, std::string_view key) {
  const float value = f.Float(key, 1.0f);
  if (!(value > 0.0f)) {
    f.Error(key, "must be > 0, found " + Num(value));
  }
  return value;
}

float ReadNonNegative(JsonFields& f, std::string_view key) {
  const float value = f.Float(key, 0.0f);
  if (value < 0.0f) {
    f.Error(key, "must be >= 0, found " + Num(value));
  }
  return value;
}

// Both ends are allowed: 0 and 100 pass, 100.5 is reported.
float ReadPercent(JsonFields& f, std::string_view key) {
  const float value = f.Float(key, 0.0f);
  if (value < 0.0f || value > 100.0f) {
    f.Error(key, "must lie in [0, 100] (a percentage), found " + Num(value));
  }
  return value;
}

// Needs gun.unlockType to be set already, since it decides both the rule and the fallback. The
// fallback is 1 for a paid unlock and 0 otherwise, so a missing price satisfies the rule and is
// not reported a second time here.
void ReadPrice(JsonFields& f, GunInfo& gun) {
  gun.price = f.Int("price", IsPaidUnlock(gun.unlockType) ? 1 : 0);
  const std::string unlock(UnlockTypeName(gun.unlockType));
  if (IsPaidUnlock(gun.unlockType)) {
    if (gun.price <= 0) {
      const char* unit = gun.unlockType == UnlockType::AdsReward ? "adverts to watch"
                         : gun.unlockType == UnlockType::Coin    ? "coins"
                                                                 : "eggs";
      f.Error("price", "must be > 0 when unlockType is " + unlock + " (the number of " + unit + "), found " +
                           std::to_string(gun.price));
    }
  } else if (gun.price != 0) {
    // A leftover price is refused rather than ignored: a Free gun with price 50 is an error, so
    // the file can't suggest a cost that has no effect.
    f.Error("price", "is never read when unlockType is " + unlock + "; write 0, found " + std::to_string(gun.price));
  }
}

// Reads one entry of the guns list. Problems go into the shared error list and reading carries on,
// so one pass reports as many of them as it can. The returned record may therefore be half filled,
// and is fit for use only if that list is still empty at the end.
GunInfo ReadGun(const json& entry, std::size_t position, const std::string& file,
                const engine::SkeletonLibrary* skeletons, std::vector<std::string>& errors) {
  GunInfo gun;
  JsonFields f(entry, file, "guns[" + std::to_string(position) + "]", errors);
  if (!f.IsObject()) {
    return gun;
  }
  // The entry's position is passed along because the catalogue is indexed by id: GunData::Find(3)
  // returns guns[3] without looking at its type, so an entry out of order would hand out the wrong
  // gun.
  if (const auto type = catalogue::ReadIdAt<GunType>(f, "type", kGunTypeNames, "a gun id", "gun id", position)) {
    gun.type = *type;
  }
  // Entry 0 stands for no gun and leaves here, before the required fields below would be asked for
  // and reported as missing.
  if (position == 0) {
    catalogue::RejectPlaceholderFields(f, entry);
    return gun;
  }
  gun.name = ReadText(f, "name", "the gun as the shop shows it");
  // The price rule depends on the unlock type, so the price is judged only when that type could be
  // read.
  if (const auto unlock = ReadName<UnlockType>(f, "unlockType", kUnlockTypeNames, "an unlock type")) {
    gun.unlockType = *unlock;
    ReadPrice(f, gun);
  } else {
    f.Int("price", 0);  // asked for, so it is not also reported as unknown
  }
  gun.damage = ReadAtLeastOne(f, "damage");
  gun.shootDuration = ReadPositive(f, "shootDuration");
  gun.critPercent = ReadPercent(f, "critPercent");
  // Not limited to 100 like critPercent, because it is a factor and not a percentage: with damage
  // 10, a value of 0.5 adds 5 to a critical hit.
  gun.damageCritPercent = ReadNonNegative(f, "damageCritPercent");
  gun.offsetDoubleshot = ReadNonNegative(f, "offsetDoubleshot");
  gun.delayMultishot = ReadNonNegative(f, "delayMultishot");
  gun.dataAsset = ReadSkeleton(f, "dataAsset", skeletons);
  gun.iconSelect = ReadText(f, "iconSelect", "a sprite");
  JsonFields sound = f.Object("shootSound");
  gun.shootSound = ReadSingleSound(sound);
  // Has to come after every read above, because a key counts as known only once it has been asked
  // for. A new field read below this line would be reported as unknown.
  f.RejectUnknown();
  return gun;
}

// Works like ReadGun but without a placeholder: entry 0 is already a real weapon and must have all
// its fields.
ImpostorGunInfo ReadImpostorGun(const json& entry, std::size_t position, const std::string& file,
                                std::vector<std::string>& errors) {
  ImpostorGunInfo gun;
  JsonFields f(entry, file, "impostorGuns[" + std::to_string(position) + "]", errors);
  if (!f.IsObject()) {
    return gun;
  }
  if (const auto type = ReadName<ImpostorGunType>(f, "gunType", kImpostorGunTypeNames, "a crew weapon")) {
    gun.gunType = *type;
    // GunCatalogue::ImpostorGun indexes the list by the enum value with no check, so each weapon
    // must stand at its own position. The message names the weapon expected there, or says "left
    // out" when the position lies past the last known name, which also keeps the name lookup
    // within bounds.
    if (static_cast<std::size_t>(*type) != position) {
      f.Error("gunType", "is " + std::string(ImpostorGunTypeName(*type)) + " but the list is in weapon order (" +
                             NameList(kImpostorGunTypeNames, 0) + "), so entry " + std::to_string(position) +
                             " must be " +
                             (position < kImpostorGunTypeNames.size() ? std::string(kImpostorGunTypeNames[position])
                                                                      : std::string("left out")));
    }
  }
  gun.damage = ReadAtLeastOne(f, "damage");
  gun.shootDuration = ReadPositive(f, "shootDuration");
  gun.critPercent = ReadPercent(f, "critPercent");
  gun.damageCritPercent = ReadNonNegative(f, "damageCritPercent");
  f.RejectUnknown();
  return gun;
}

}  // namespace

// Turns the text into a catalogue or a list of errors, never both. The root reader, both list
// readers and each entry reader append to the same result.errors, so problems in the guns do not
// hide those in the crew weapons.
GunDataLoad ParseGunData(std::string_view jsonText, std::string_view fileName,
                         const engine::SkeletonLibrary* skeletons) {
  GunDataLoad result;
  json doc;
  std::string error;
  // Text that is not valid JSON ends the load with this single error, since there are no fields
  // left to check.
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, error)) {
    result.errors.push_back(error);
    return result;
  }
  const std::string file(fileName);
  JsonFields root(doc, file, "", result.errors);
  // Both lists are fetched before RejectUnknown so that their keys count as known; they are read
  // only afterwards.
  const json* guns = root.Array("guns");
  const json* crew = root.Array("impostorGuns");
  root.RejectUnknown();

  // A scratch catalogue, so that entries read before a later error is found never reach the
  // caller.
  GunCatalogue read;
  catalogue::ReadEntryList(root, "guns", guns, kGunTypeNames, 1,
                           "the None placeholder, then one per gun in id order: ", read.gunData.guns,
                           [&](const json& entry, std::size_t i) {
                             return ReadGun(entry, i, file, skeletons, result.errors);
                           });
  catalogue::ReadEntryList(root, "impostorGuns", crew, kImpostorGunTypeNames, 0, "", read.impostorGuns,
                           [&](const json& entry, std::size_t i) {
                             return ReadImpostorGun(entry, i, file, result.errors);
                           });
  // The one place where a catalogue is handed out. A single message from any reader leaves
  // result.catalogue as it was constructed.
  if (result.errors.empty()) {
    result.catalogue = std::move(read);
  }
  return result;
}

// Adds only the file access: the text goes through ParseGunData, so a file and a string in a test
// obey the same rules.
GunDataLoad LoadGunData(const std::filesystem::path& path, const engine::SkeletonLibrary* skeletons) {
  return LoadCatalogueFile<GunCatalogue>(path, [skeletons](std::string_view text, const std::string& fileName) {
    return ParseGunData(text, fileName, skeletons);
  });
}

}  // namespace game
