// The gun catalogue: the unlock and advert rules through the saved store, the
// firing copy, the shot sound's repeat rule, the loader's rules and messages
// (one small bad catalogue per case), and the shipped guns.json.
#include "game/combat/GunData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/util/RoundHalfEven.h"
#include "support/AllocationCounter.h"
#include "support/ScratchDir.h"
#include "support/JsonEdit.h"

namespace game {
namespace {

using nlohmann::json;

// A scene with its own saved store, as the shop sees it.
class GunStoreTest : public ::testing::Test {
 protected:
  // The gun's calls take no store argument, so binding here is what sends their reads and writes
  // to this fixture's store. The framework builds a new fixture for each test, so no saved key
  // carries over from one test to the next.
  void SetUp() override { SavedStore::Bind(store); }

  // Sets just the fields that the store rules turn on: the type picks the key, the unlock type
  // picks the rule and the price gives the advert target. The other fields keep their defaults.
  static GunInfo Gun(GunType type, UnlockType unlock, int price) {
    GunInfo gun;
    gun.type = type;
    gun.unlockType = unlock;
    gun.price = price;
    return gun;
  }

  engine::Scene scene;
  engine::MemoryStore store;
};

// A stored flag counts as unlocked when it equals 1, not when it is merely non-zero: 2 and -1 both
// leave a gun locked. A Free gun ignores the flag, so it is unlocked with the key absent, 0 or 2.
TEST_F(GunStoreTest, UnlockedFlagIsReadExactlyAsOneUnlessTheGunIsFree) {
  struct Case {
    UnlockType unlock;
    // Absent and 0 are separate rows because a missing key goes through the read's default, and
    // that default must not count as unlocked.
    std::optional<int> stored;  // nullopt: the key is absent
    bool isUnlocked;
  };
  const Case cases[] = {
      {UnlockType::Free, std::nullopt, true},
      {UnlockType::Free, 0, true},
      {UnlockType::Free, 2, true},
      {UnlockType::Coin, std::nullopt, false},
      {UnlockType::Coin, 0, false},
      {UnlockType::Coin, 1, true},
      {UnlockType::Coin, 2, false},
      {UnlockType::Egg, -1, false},
      {UnlockType::AdsReward, 1, true},
      {UnlockType::ProcessReward, 2, false},
      {UnlockType::ProcessReward, 1, true},
  };
  for (const Case& c : cases) {
    // The rows share one store. Without this delete, the absent Coin row would find the 2 left by
    // the Free row before it.
    store.DeleteKey("UnlockGunID_5");
    if (c.stored) {
      store.SetInt("UnlockGunID_5", *c.stored);
    }
    const GunInfo gun = Gun(GunType::LargeCannon, c.unlock, 10);
    EXPECT_EQ(gun.IsUnlocked(), c.isUnlocked)
        << UnlockTypeName(c.unlock) << " with flag " << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST_F(GunStoreTest, UnlockStoresOneUnderTheGunsOwnKey) {
  const GunInfo gun = Gun(GunType::Sheila, UnlockType::Coin, 4000);
  // Starting from 2 shows that Unlock overwrites a value already there, rather than writing only
  // when the key is missing. The gun's id is 8, and key 9 is checked below to show that a
  // neighbour's flag is not touched.
  store.SetInt("UnlockGunID_8", 2);
  gun.Unlock();
  EXPECT_EQ(store.GetInt("UnlockGunID_8", 0), 1);
  EXPECT_TRUE(gun.IsUnlocked());
  EXPECT_FALSE(store.HasKey("UnlockGunID_9"));
}

TEST_F(GunStoreTest, AdvertGunUnlocksOnTheThirdCompletedAdvert) {
  // For an AdsReward gun the price is a number of adverts, so 3 here means three completed views
  // and is also the total in the displayed text.
  const GunInfo gun = Gun(GunType::AF3, UnlockType::AdsReward, 3);
  EXPECT_EQ(gun.DisplayCurrentAdsAndTotal(), "0/3");
  // Each call adds one to the stored count and returns whether the target is now reached: 1 of 3
  // and 2 of 3 give false, 3 of 3 gives true.
  EXPECT_FALSE(gun.UpdateCurrentAdsWatchedToUnlock());
  EXPECT_EQ(gun.DisplayCurrentAdsAndTotal(), "1/3");
  EXPECT_FALSE(gun.UpdateCurrentAdsWatchedToUnlock());
  EXPECT_EQ(gun.DisplayCurrentAdsAndTotal(), "2/3");
  EXPECT_FALSE(gun.IsEnoughAdsToUnlock());
  EXPECT_FALSE(gun.IsUnlocked());

  // The call that reaches the target also stores the unlock flag, so the caller needs no separate
  // Unlock. The checks below read both keys from the store to show that the count and the flag
  // were saved.
  EXPECT_TRUE(gun.UpdateCurrentAdsWatchedToUnlock());
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentAdsOfGun(GunType::AF3), -1), 3);
  EXPECT_EQ(store.GetInt(SavedKeyName::UnlockGunId(GunType::AF3), 0), 1);
  EXPECT_EQ(gun.DisplayCurrentAdsAndTotal(), "3/3");
  EXPECT_TRUE(gun.IsEnoughAdsToUnlock());
  EXPECT_TRUE(gun.IsUnlocked());
}

TEST_F(GunStoreTest, AdvertCountSurvivesInTheStoreAcrossRecords) {
  // The shop rebuilds its cards from the catalogue; the count lives in the store, not the record.
  store.SetInt("CurrentAdsOfGun_9", 7);
  const GunInfo gun = Gun(GunType::Shasa, UnlockType::AdsReward, 8);
  EXPECT_EQ(gun.CurrentAdsWatched(), 7);
  // A second, temporary record makes the update. It reads 7 from the store, raises it to 8, meets
  // the price of 8 and unlocks; the first record then sees the result because both use the keys of
  // gun 9.
  EXPECT_TRUE(Gun(GunType::Shasa, UnlockType::AdsReward, 8).UpdateCurrentAdsWatchedToUnlock());
  EXPECT_TRUE(gun.IsUnlocked());
}

TEST(GunInfoTest, FiringCopyKeepsTheFiringNumbersButNoShopData) {
  GunInfo gun;
  gun.name = "Cannon";
  gun.type = GunType::Cannon;
  gun.unlockType = UnlockType::Coin;
  gun.price = 1200;
  gun.damage = 55;
  gun.shootDuration = 0.85f;
  gun.critPercent = 10.0f;
  gun.damageCritPercent = 0.6f;
  gun.offsetDoubleshot = 0.38f;
  gun.delayMultishot = 0.16f;
  // An animation list with nothing in it is enough, because the test compares the pointer and
  // never plays the skeleton.
  gun.dataAsset = std::make_shared<const engine::SkeletonData>("Gun_Cannon", std::vector<engine::AnimationData>{});
  gun.iconSelect = "icon_gun_cannon";
  gun.shootSound.clip = "gun_cannon_shot";
  gun.shootSound.isCanOverride = false;
  gun.shootSound.delayNextPlay = 0.4f;
  // Differs from the default of -5, so the check on the copy can tell a copied time from a freshly
  // made sound.
  gun.shootSound.lastPlayTime = 2.0f;

  GunInfo copy = GunInfo::FiringCopy(gun);
  EXPECT_EQ(copy.name, "Cannon");
  EXPECT_EQ(copy.type, GunType::Cannon);
  EXPECT_EQ(copy.Id(), 4);
  EXPECT_EQ(copy.damage, 55);
  EXPECT_FLOAT_EQ(copy.shootDuration, 0.85f);
  EXPECT_FLOAT_EQ(copy.critPercent, 10.0f);
  EXPECT_FLOAT_EQ(copy.damageCritPercent, 0.6f);
  EXPECT_FLOAT_EQ(copy.offsetDoubleshot, 0.38f);
  EXPECT_FLOAT_EQ(copy.delayMultishot, 0.16f);
  // The copy shares the same skeleton object, so no animation data is duplicated.
  EXPECT_EQ(copy.dataAsset, gun.dataAsset);
  // Shop fields must come back as defaults. The source is Coin at 1200, so Free and 0 here prove
  // that they were left out rather than copied.
  EXPECT_EQ(copy.unlockType, UnlockType::Free);
  EXPECT_EQ(copy.price, 0);
  EXPECT_TRUE(copy.iconSelect.empty());
  EXPECT_EQ(copy.shootSound.clip, "gun_cannon_shot");
  EXPECT_FALSE(copy.shootSound.isCanOverride);
  EXPECT_FLOAT_EQ(copy.shootSound.delayNextPlay, 0.4f);
  EXPECT_FLOAT_EQ(copy.shootSound.lastPlayTime, 2.0f);

  // The copy's sound times its own repeats; abilities change the copy only.
  copy.shootSound.SetLastPlayTime(9.0f);
  // The two records hold their numbers separately: 80 here must leave the catalogue's 55 alone, or
  // one run's upgrades would carry into the next mount of the same gun.
  copy.damage = 80;
  EXPECT_FLOAT_EQ(gun.shootSound.lastPlayTime, 2.0f);
  EXPECT_EQ(gun.damage, 55);
}

// The gun's own record is rewritten in place on a change of gun: shop data
// from an earlier entry never leaks into it, and once its text fields have
// room for the catalogue's longest, a change allocates nothing.
TEST(GunInfoTest, AssignFiringCopyReusesTheRecordWithoutAllocating) {
  // Entry 0 stays a default record, so the real guns stand at 1 and 2. Entry 2 has the longer name
  // and clip; at 28 characters the clip is past the room that common standard libraries keep
  // inside a string, so copying it without reserved space would allocate.
  std::vector<GunInfo> guns(3);
  guns[1].name = "AF-1";
  guns[1].type = GunType::AF1;
  guns[1].damage = 10;
  guns[1].shootSound.clip = "gun_af1_shot";
  guns[2].name = "Cannon Launcher Mk II";
  guns[2].type = GunType::CannonLaucher;
  guns[2].unlockType = UnlockType::Egg;
  guns[2].price = 30;
  guns[2].damage = 70;
  guns[2].iconSelect = "icon_gun_cannonlauncher";
  guns[2].shootSound.clip = "gun_cannonlauncher_shot_long";

  GunInfo firing;
  // Has to run before the counter exists, since reserving is the step that may allocate. It looks
  // at the whole list, so the order in which guns are later mounted does not matter.
  firing.ReserveTextFor(guns);
  firing.AssignFiringCopy(guns[1]);
  // Counting starts after the first assignment, so only changes from one gun to another are
  // measured.
  testsupport::AllocationCounter counter;
  // The order is long, short, long: the short text in the middle must not give up the capacity
  // that the last assignment needs again.
  firing.AssignFiringCopy(guns[2]);
  firing.AssignFiringCopy(guns[1]);
  firing.AssignFiringCopy(guns[2]);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(firing.name, "Cannon Launcher Mk II");
  EXPECT_EQ(firing.type, GunType::CannonLaucher);
  EXPECT_EQ(firing.damage, 70);
  EXPECT_EQ(firing.shootSound.clip, "gun_cannonlauncher_shot_long");
  // Entry 2 is an Egg gun at 30 with an icon, so these three checks show that its shop data did
  // not come along with its firing values.
  EXPECT_EQ(firing.unlockType, UnlockType::Free);
  EXPECT_EQ(firing.price, 0);
  EXPECT_TRUE(firing.iconSelect.empty());
}

TEST(SingleSoundTest, AnExclusiveSoundWaitsItsDelayBetweenStarts) {
  SingleSound sound;
  sound.isCanOverride = false;
  sound.delayNextPlay = 0.5f;
  // Never played: it may play at once at game start.
  ASSERT_TRUE(sound.CanPlay(0.0f));
  sound.SetLastPlayTime(0.0f);
  // Only 0.3 of the 0.5 seconds have passed since the start at 0. The limit itself counts as
  // ready, so 0.5 on the next line may play.
  EXPECT_FALSE(sound.CanPlay(0.3f));
  EXPECT_TRUE(sound.CanPlay(0.5f));
  sound.SetLastPlayTime(0.5f);
  // The wait runs from the latest start, not the first: 0.9 - 0.5 = 0.4, still short of the delay.
  EXPECT_FALSE(sound.CanPlay(0.9f));
}

TEST(SingleSoundTest, AtAFrameRateThatDividesTheDelayTheSoundReturnsOnTheExactFrame) {
  // The callers pass the scene's clock as a float; at 60 frames a second a
  // delay of n frames must let the sound start again n frames later, however
  // long the game has run, not one frame late because rounding left the
  // difference a hair short.
  struct Case {
    float delay;
    // The delay in frames at 60 a second, for example 0.25 * 60 = 15.
    int frames;
  };
  for (const Case c : {Case{0.1f, 6}, Case{0.25f, 15}, Case{0.5f, 30}, Case{1.0f, 60}}) {
    SCOPED_TRACE(c.delay);
    engine::Time time;
    SingleSound sound;
    sound.isCanOverride = false;
    sound.delayNextPlay = c.delay;
    int lastStart = -1;
    int late = 0;
    // Ten minutes of frames. Near 600 seconds neighbouring floats lie about 0.00006 apart, so the
    // difference of two clock readings can fall slightly under the delay, and an exact comparison
    // would then wait one more frame.
    for (int frame = 0; frame < 60 * 600; ++frame) {
      time.BeginFrame(1.0f / 60.0f);
      // The clock is narrowed to float before it is used, as the callers do, because that rounding
      // is what the test is about.
      const auto now = static_cast<float>(time.TimeSinceStart());
      if (!sound.CanPlay(now)) {
        continue;
      }
      // The first start has no earlier one to measure from, which is what the -1 in lastStart
      // marks. Later gaps must match the frame count exactly.
      if (lastStart >= 0 && frame - lastStart != c.frames) {
        ++late;
      }
      // The opposite limit: a tolerance wide enough to hide the rounding must not let the sound
      // start a frame early. For the first start the bound is 0, which always holds.
      EXPECT_GE(frame - lastStart, lastStart < 0 ? 0 : c.frames) << "started early at frame " << frame;
      sound.SetLastPlayTime(now);
      lastStart = frame;
    }
    EXPECT_EQ(late, 0) << "restarts that came a frame late";
  }
}

TEST(SingleSoundTest, AnOverridableSoundAlwaysPlaysAndKeepsNoTime) {
  SingleSound sound;
  sound.delayNextPlay = 10.0f;
  // With overriding left on, its default, the time is not recorded: lastPlayTime keeps its default
  // of -5. The sound may therefore play again at 3.0 in spite of a delay of 10 seconds.
  sound.SetLastPlayTime(3.0f);
  EXPECT_FLOAT_EQ(sound.lastPlayTime, -5.0f);
  EXPECT_TRUE(sound.CanPlay(3.0f));
}

TEST(SingleSoundTest, EffectNamesRoundTrip) {
  for (int i = 0; i < kSingleSoundFxCount; ++i) {
    const auto id = static_cast<SingleSoundFx>(i);
    ASSERT_EQ(SingleSoundFxFromName(SingleSoundFxName(id)), id) << i;
  }
  // A round trip would pass with any set of distinct names, so one name is pinned to its text, as
  // the data files spell it.
  EXPECT_EQ(SingleSoundFxName(SingleSoundFx::OpenShopGun), "OpenShopGun");
  EXPECT_FALSE(SingleSoundFxFromName("Boom"));
}

// --- the loader -------------------------------------------------------------

engine::SkeletonLibrary SmallLibrary() {
  // Holds a single skeleton, Gun_Test, the one GoodCatalogue names. Any other name is therefore
  // unknown to a loader given this library.
  engine::SkeletonLibrary library;
  std::string error;
  const bool isLoaded = library.LoadFromText(
      R"({ "skeletons": [ { "name": "Gun_Test", "animations": [ { "name": "Idle", "duration": 1 },
           { "name": "Fire", "duration": 0.3, "events": [ { "name": "Fire", "time": 0.05 } ] } ] } ] })",
      "skeletons.json", error);
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
  // stand in a function that returns the library.
  EXPECT_TRUE(isLoaded) << error;
  return library;
}

// A good catalogue: 1 Free, 2 Coin, 3 AdsReward, 4 Egg, the rest ProcessReward.
json GoodCatalogue() {
  // The list is indexed by gun id, so the None placeholder has to fill place 0 and the loop starts
  // at 1. It carries a type and nothing else, since the loader refuses other fields on it.
  json guns = json::array({json{{"type", "None"}}});
  for (int id = 1; id < kGunTypeCount; ++id) {
    const char* unlock = id == 1   ? "Free"
                         : id == 2 ? "Coin"
                         : id == 3 ? "AdsReward"
                         : id == 4 ? "Egg"
                                   : "ProcessReward";
    // Prices follow the loader's rules: above 0 for Coin, AdsReward and Egg, and exactly 0 for
    // Free and ProcessReward, where the price is never read.
    const int price = id == 2 ? 300 : id == 3 ? 3 : id == 4 ? 15 : 0;
    // Damage, name, icon and clip are built from the id, so a value loaded into the wrong entry
    // would show: gun 2 must have damage 20 and icon_2. The sound gives only its clip, which
    // leaves its other fields to the defaults.
    guns.push_back({{"type", std::string(kGunTypeNames[static_cast<std::size_t>(id)])},
                    {"name", "Gun " + std::to_string(id)},
                    {"unlockType", unlock},
                    {"price", price},
                    {"damage", 10 * id},
                    {"shootDuration", 0.3},
                    {"critPercent", 5},
                    {"damageCritPercent", 0.5},
                    {"offsetDoubleshot", 0.2},
                    {"delayMultishot", 0.1},
                    {"dataAsset", "Gun_Test"},
                    {"iconSelect", "icon_" + std::to_string(id)},
                    {"shootSound", {{"clip", "shot_" + std::to_string(id)}}}});
  }
  json crew = json::array();
  // Taking the names in table order matters, because the loader also checks that the crew weapons
  // stand in weapon order.
  for (const std::string_view name : kImpostorGunTypeNames) {
    crew.push_back({{"gunType", std::string(name)},
                    {"damage", 6},
                    {"shootDuration", 0.5},
                    {"critPercent", 5},
                    {"damageCritPercent", 0.5}});
  }
  // The loader accepts the "_about" note at the top level, while another unknown key there, such
  // as "gunz", is an error.
  return {{"_about", "test"}, {"guns", guns}, {"impostorGuns", crew}};
}

using testsupport::Joined;

TEST(GunDataLoadTest, AGoodCatalogueLoadsEveryField) {
  const engine::SkeletonLibrary library = SmallLibrary();
  const GunDataLoad load = ParseGunData(GoodCatalogue().dump(), "guns.json", &library);
  ASSERT_TRUE(load.IsLoaded()) << Joined(load.errors);
  const GunData& data = load.catalogue.gunData;
  // Count leaves out the placeholder: the list holds 13 entries but 12 guns. Find follows the same
  // range, so ids 0 and 13 give null although guns[0] exists.
  ASSERT_EQ(data.Count(), 12);
  EXPECT_EQ(data.Find(0), nullptr);
  EXPECT_EQ(data.Find(13), nullptr);
  EXPECT_EQ(data.guns[0].type, GunType::None);
  const GunInfo* coinGun = data.Find(2);
  ASSERT_NE(coinGun, nullptr);
  EXPECT_EQ(coinGun->type, GunType::AF2);
  EXPECT_EQ(coinGun->name, "Gun 2");
  EXPECT_EQ(coinGun->unlockType, UnlockType::Coin);
  EXPECT_EQ(coinGun->price, 300);
  EXPECT_EQ(coinGun->damage, 20);
  EXPECT_FLOAT_EQ(coinGun->shootDuration, 0.3f);
  // The entry points at the library's own skeleton, not at a copy with equal contents.
  EXPECT_EQ(coinGun->dataAsset, library.Find("Gun_Test"));
  EXPECT_EQ(coinGun->iconSelect, "icon_2");
  EXPECT_EQ(coinGun->shootSound.clip, "shot_2");
  // The catalogue text gives only the clip, so these are the defaults: overridable, and last
  // played at -5.
  EXPECT_TRUE(coinGun->shootSound.isCanOverride);
  EXPECT_FLOAT_EQ(coinGun->shootSound.lastPlayTime, -5.0f);
  EXPECT_EQ(data.Find(12)->type, GunType::Forsaken);
  ASSERT_EQ(load.catalogue.impostorGuns.size(), 3u);
  EXPECT_EQ(load.catalogue.ImpostorGun(ImpostorGunType::BazookaGrenade).gunType, ImpostorGunType::BazookaGrenade);
}

TEST(GunDataLoadTest, WithoutALibraryTheSkeletonNameIsKeptUnchecked) {
  json doc = GoodCatalogue();
  doc["guns"][5]["dataAsset"] = "Gun_NotInAnyLibrary";
  // A null library turns off the lookup, not the field: the loader still makes a skeleton object
  // that carries the given name, so the entry's pointer is set. The placeholder names no skeleton
  // and keeps null.
  const GunDataLoad load = ParseGunData(doc.dump(), "guns.json", nullptr);
  ASSERT_TRUE(load.IsLoaded()) << Joined(load.errors);
  ASSERT_NE(load.catalogue.gunData.guns[5].dataAsset, nullptr);
  EXPECT_EQ(load.catalogue.gunData.guns[5].dataAsset->Name(), "Gun_NotInAnyLibrary");
  EXPECT_EQ(load.catalogue.gunData.guns[0].dataAsset, nullptr);
}

TEST(GunDataLoadTest, EachBrokenRuleIsRefusedWithAMessageNamingEntryAndField) {
  struct Case {
    const char* pointer;  // JSON pointer of the field to change
    json value;           // null: remove the field
    // Looked for as a part of the joined errors, so a row may stop before the end of the full
    // message, such as the found value.
    const char* message;
  };
  // Rows change one thing in the good catalogue, so the entry numbers rely on its layout: 1 is
  // Free, 2 Coin, 3 AdsReward, 4 Egg, and 5 onwards ProcessReward. Removing /guns/12 takes out the
  // last entry and leaves 12 of the 13 required.
  const Case cases[] = {
      {"/guns/3/shootDuration", 0, "guns.json: guns[3].shootDuration: must be > 0, found 0"},
      {"/guns/3/shootDuration", -0.1, "guns.json: guns[3].shootDuration: must be > 0"},
      {"/guns/3/damage", 0, "guns.json: guns[3].damage: must be >= 1, found 0"},
      {"/guns/3/critPercent", 100.5, "guns.json: guns[3].critPercent: must lie in [0, 100]"},
      {"/guns/3/critPercent", -1, "guns.json: guns[3].critPercent: must lie in [0, 100]"},
      {"/guns/3/damageCritPercent", -0.5, "guns.json: guns[3].damageCritPercent: must be >= 0"},
      {"/guns/3/offsetDoubleshot", -0.2, "guns.json: guns[3].offsetDoubleshot: must be >= 0"},
      {"/guns/3/delayMultishot", -1, "guns.json: guns[3].delayMultishot: must be >= 0"},
      {"/guns/2/price", 0, "guns.json: guns[2].price: must be > 0 when unlockType is Coin"},
      {"/guns/4/price", -3, "guns.json: guns[4].price: must be > 0 when unlockType is Egg"},
      {"/guns/3/price", 2.5, "guns.json: guns[3].price: must be a whole number, found 2.5"},
      {"/guns/1/price", 5, "guns.json: guns[1].price: is never read when unlockType is Free; write 0"},
      {"/guns/6/price", 100, "guns.json: guns[6].price: is never read when unlockType is ProcessReward"},
      {"/guns/4/type", "AF3",
       "guns.json: guns[4].type: is AF3 (id 3) but the list is indexed by gun id, so entry 4 "
       "must be Cannon"},
      {"/guns/0/type", "AF1", "guns.json: guns[0].type: is AF1 (id 1)"},
      {"/guns/4/type", "Laser", "guns.json: guns[4].type: \"Laser\" is not a gun id"},
      {"/guns/4/unlockType", "Gems", "guns.json: guns[4].unlockType: \"Gems\" is not an unlock type"},
      {"/guns/4/unlockType", 3, "guns.json: guns[4].unlockType: must be a text"},
      {"/guns/5/dataAsset", "Gun_Nope", "guns.json: guns[5].dataAsset: no skeleton \"Gun_Nope\" in skeletons.json"},
      {"/guns/5/dataAsset", "", "guns.json: guns[5].dataAsset: must name a skeleton"},
      {"/guns/5/iconSelect", "", "guns.json: guns[5].iconSelect: must name a sprite"},
      {"/guns/5/name", "", "guns.json: guns[5].name: must name the gun"},
      {"/guns/6/damage", nullptr, "guns.json: guns[6].damage: missing"},
      {"/guns/6/damge", 5, "guns.json: guns[6].damge: is not a field"},
      {"/guns/0/name", "nothing", "guns.json: guns[0].name: the None placeholder holds only its \"type\""},
      {"/guns/7/shootSound", nullptr, "guns.json: guns[7].shootSound: missing"},
      {"/guns/7/shootSound/clip", "", "guns.json: guns[7].shootSound.clip: must name an audio clip"},
      {"/guns/7/shootSound/delayNextPlay", -1, "guns.json: guns[7].shootSound.delayNextPlay: must lie between 0"},
      {"/guns/7/shootSound/type", "Boom", "guns.json: guns[7].shootSound.type: \"Boom\" is not a sound effect id"},
      {"/guns/7/shootSound/volume", 1, "guns.json: guns[7].shootSound.volume: is not a field"},
      {"/guns/12", nullptr, "guns.json: guns: must list 13 entries"},
      {"/impostorGuns/1/gunType", "AK1", "guns.json: impostorGuns[1].gunType: is AK1 but the list is in weapon order"},
      {"/impostorGuns/2/shootDuration", 0, "guns.json: impostorGuns[2].shootDuration: must be > 0"},
      {"/impostorGuns/0/critPercent", 101, "guns.json: impostorGuns[0].critPercent: must lie in [0, 100]"},
      {"/impostorGuns/2", nullptr, "guns.json: impostorGuns: must list 3 entries"},
      {"/impostorGuns", nullptr, "guns.json: impostorGuns: missing"},
      {"/gunz", json::array(), "guns.json: gunz: is not a field"},
  };
  const engine::SkeletonLibrary library = SmallLibrary();
  for (const Case& c : cases) {
    // Built afresh for each row, so a broken field cannot carry over and supply another row's
    // error.
    json doc = GoodCatalogue();
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const GunDataLoad load = ParseGunData(doc.dump(), "guns.json", &library);
    EXPECT_FALSE(load.IsLoaded()) << c.pointer;
    EXPECT_NE(Joined(load.errors).find(c.message), std::string::npos)
        << c.pointer << ": expected \"" << c.message << "\" in\n"
        << Joined(load.errors);
    // Nothing half-loaded.
    EXPECT_TRUE(load.catalogue.gunData.guns.empty()) << c.pointer;
    EXPECT_TRUE(load.catalogue.impostorGuns.empty()) << c.pointer;
  }
}

TEST(GunDataLoadTest, EveryProblemOfAFileIsReportedOnce) {
  json doc = GoodCatalogue();
  // The two faults sit in different entries to show that the loader goes on after the first, and
  // reports in file order. A count of exactly two also means that the text "fast" is reported as a
  // wrong type without a second complaint about its range.
  doc["guns"][2]["shootDuration"] = "fast";
  doc["guns"][9]["critPercent"] = 300;
  const GunDataLoad load = ParseGunData(doc.dump(), "guns.json", nullptr);
  ASSERT_EQ(load.errors.size(), 2u) << Joined(load.errors);
  EXPECT_EQ(load.errors[0], "guns.json: guns[2].shootDuration: must be a number, found \"fast\"");
  EXPECT_EQ(load.errors[1], "guns.json: guns[9].critPercent: must lie in [0, 100] (a percentage), found 300");
}

TEST(GunDataLoadTest, UnreadableOrMalformedFilesAreReported) {
  const testsupport::ScratchDir dir;
  // Must come before the write below, while the folder has no guns.json yet.
  const GunDataLoad missing = LoadGunData(dir.path() / "guns.json", nullptr);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("guns.json: cannot be read"), std::string::npos) << missing.errors[0];

  // The list is closed with the wrong bracket, so parsing itself fails and the message gives a
  // line instead of a field.
  const GunDataLoad broken = LoadGunData(dir.Write("guns.json", "{ \"guns\": [ }"), nullptr);
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors[0].find("guns.json: line 1"), std::string::npos) << broken.errors[0];

  // Well-formed JSON of the wrong shape. There is no field to name at the top, so the message says
  // "the file" in that place.
  const GunDataLoad notAnObject = ParseGunData("[1, 2]", "guns.json", nullptr);
  ASSERT_FALSE(notAnObject.IsLoaded());
  EXPECT_NE(notAnObject.errors[0].find("guns.json: the file: must be an object"), std::string::npos);
}

// --- the shipped catalogue ---------------------------------------------------

class ShippedGunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The skeletons load first because the gun loader looks up each dataAsset in them. A fatal
    // failure in SetUp makes the framework skip the test body, so the tests never run on an empty
    // catalogue.
    ASSERT_TRUE(skeletons.LoadFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/skeletons.json", error)) << error;
    load = LoadGunData(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/guns.json", &skeletons);
    ASSERT_TRUE(load.IsLoaded()) << Joined(load.errors);
  }

  // Expected damage per second of the catalogue values, criticals included.
  static double DamagePerSecond(const GunInfo& gun) {
    // critPercent is a chance out of 100, damageCritPercent a fraction of the damage. With damage
    // 45, fraction 0.5, chance 10 and period 0.5, the extra is 22.5 rounded to 22, and the result
    // is (45 + 0.1 * 22) / 0.5 = 94.4.
    const double critExtra = RoundHalfEven(static_cast<float>(gun.damage) * gun.damageCritPercent);
    return (gun.damage + gun.critPercent / 100.0 * critExtra) / gun.shootDuration;
  }

  engine::SkeletonLibrary skeletons;
  GunDataLoad load;
};

TEST_F(ShippedGunsTest, EveryGunHasItsSkeletonWithAFireEvent) {
  const GunData& data = load.catalogue.gunData;
  ASSERT_EQ(data.Count(), 12);
  for (int id = 1; id <= data.Count(); ++id) {
    const GunInfo& gun = *data.Find(id);
    ASSERT_NE(gun.dataAsset, nullptr) << gun.name;
    const engine::AnimationData* fire = gun.dataAsset->FindAnimation("Fire");
    ASSERT_NE(fire, nullptr) << gun.name;
    // Fatal, because front() below is undefined on an empty list.
    ASSERT_FALSE(fire->events.empty()) << gun.name;
    // A shot restarts the animation: the event must come before the next shot, even at
    // the shortest period attack-speed picks can bring (about a third of the catalogue's).
    EXPECT_LT(fire->events.front().time, gun.shootDuration / 3.0f) << gun.name;
  }
}

TEST_F(ShippedGunsTest, TheStartingGunIsFreeAndLaterGunsCostMoreAndHitHarder) {
  const GunData& data = load.catalogue.gunData;
  EXPECT_EQ(data.Find(1)->unlockType, UnlockType::Free);
  // One running price for each unlock type, since amounts in different currencies cannot be
  // compared. They start at 0, so the first gun of a currency needs only a price above 0.
  int lastPrice[kUnlockTypeCount] = {};
  for (int id = 2; id <= data.Count(); ++id) {
    const GunInfo& gun = *data.Find(id);
    const GunInfo& before = *data.Find(id - 1);
    EXPECT_NE(gun.unlockType, UnlockType::Free) << gun.name << ": only the starting gun comes free";
    // Compares neighbours by id whatever their unlock type, and asks for a clear step of over 5
    // percent: after a gun of 100 damage per second the next must exceed 105.
    EXPECT_GT(DamagePerSecond(gun), DamagePerSecond(before) * 1.05) << gun.name << " against " << before.name;
    const auto unlock = static_cast<std::size_t>(gun.unlockType);
    if (IsPaidUnlock(gun.unlockType)) {
      EXPECT_GT(gun.price, lastPrice[unlock]) << gun.name << ": a later gun costs more in its currency";
      lastPrice[unlock] = gun.price;
    }
  }
}

TEST_F(ShippedGunsTest, TheCrewWeaponsAreListed) {
  // One weapon for each crew weapon kind, each of which hurts.
  ASSERT_EQ(load.catalogue.impostorGuns.size(), static_cast<std::size_t>(kImpostorGunTypeCount));
  for (int i = 0; i < kImpostorGunTypeCount; ++i) {
    EXPECT_GT(load.catalogue.ImpostorGun(static_cast<ImpostorGunType>(i)).damage, 0) << kImpostorGunTypeNames[i];
  }
  // The driver's bazooka is the heavier weapon of the two crew members.
  EXPECT_GT(load.catalogue.ImpostorGun(ImpostorGunType::Bazooka).damage,
            load.catalogue.ImpostorGun(ImpostorGunType::AK1).damage);
}

}  // namespace
}  // namespace game
