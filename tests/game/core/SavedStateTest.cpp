/*
 * Follows saved progress from key name to game object: keys built per item, integers read and
 * written through SavedStore, the currencies and mounted items GameManager takes from them, and
 * the one-time renumbering of guns. The manager and migration tests fill a MemoryStore first, then
 * create a scene and bind the store to it, and only then ask for the manager or the migration.
 * They look at both ends, the game's view and the raw store, so a change that stays in memory is
 * caught.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/GunIdMigration.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/util/ZelvoUtility.h"
#include "support/AllocationCounter.h"

namespace {

using game::SavedKeyName;
using game::SavedStore;

// Shotgun is second in the list but has the value 4, so a key that agrees with UnlockGunId(4) must
// come from the value.
enum class SomeGun { Pistol = 1, Shotgun = 4 };

TEST(SavedKeyName, PerItemKeysFromNumbersAndEnumerationsAgree) {
  EXPECT_EQ(SavedKeyName::UnlockGunId(4), "UnlockGunID_4");
  EXPECT_EQ(SavedKeyName::UnlockGunId(SomeGun::Shotgun), "UnlockGunID_4");
  EXPECT_EQ(SavedKeyName::CurrentAdsOfGun(12), "CurrentAdsOfGun_12");
  EXPECT_EQ(SavedKeyName::UnlockTrainId(3), "UnlockTrainID_3");
}

// Read in play by the gun cards, past the short-string length: built without the heap, any id.
TEST(SavedKeyName, PerItemKeysAreBuiltWithoutAllocatingForAnyId) {
  engine::Scene scene;
  engine::MemoryStore store;
  SavedStore::Bind(store);
  testsupport::AllocationCounter counter;
  // Written as a subtraction because 2147483648 does not fit an int. With its minus sign this is
  // the longest number an int can give, 11 characters, making a key of 27.
  const game::NumberedKey wide = SavedKeyName::CurrentAdsOfGun(-2147483647 - 1);
  const game::NumberedKey big = SavedKeyName::UnlockTrainId(2147483647);
  const int read = SavedStore::GetInt(SavedKeyName::CurrentAdsOfGun(123456), 7);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(wide, "CurrentAdsOfGun_-2147483648");
  EXPECT_EQ(big, "UnlockTrainID_2147483647");
  EXPECT_EQ(read, 7);
}

TEST(SavedStore, AnUnboundSceneGetsItsOwnMemoryStore) {
  {
    engine::Scene scene;
    SavedStore::SetInt("k", 5);
    EXPECT_EQ(SavedStore::GetInt("k", 0), 5);
  }
  engine::Scene next;
  EXPECT_FALSE(SavedStore::HasKey("k"));
}

TEST(GameManagerSavedState, StoredZeroTrainOrGunIsReadAsOneAndRewritten) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentTrain, 0);
  store.SetInt(SavedKeyName::CurrentGun, 0);
  engine::Scene scene;
  SavedStore::Bind(store);
  game::GameManager& gm = game::GameManager::Instance();
  EXPECT_EQ(gm.currentTrainIndex, 1);
  EXPECT_EQ(gm.currentGunIndex, 1);
  // The fallback of -1 keeps a missing key from passing as a rewritten one.
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentTrain, -1), 1);
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentGun, -1), 1);
}

TEST(GameManagerSavedState, CurrenciesComeFromTheStoreAndAreWrittenOnEveryChange) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentCoin, 120);
  engine::Scene scene;
  SavedStore::Bind(store);
  game::GameManager& gm = game::GameManager::Instance();
  EXPECT_EQ(gm.CurrentCoin(), 120);
  EXPECT_EQ(gm.CurrentEgg(), 0);
  // A negative amount spends: 120 - 20 leaves 100, which IsEnoughCoin below still accepts for a
  // price of exactly 100.
  gm.InCreaseCoin(-20);
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentCoin, 0), 100);
  gm.InCreaseEgg(2);
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentEgg, 0), 2);
  EXPECT_TRUE(gm.IsEnoughCoin(100));
  EXPECT_FALSE(gm.IsEnoughCoin(101));
}

struct MigrationCase {
  const char* name;
  bool owns2;
  bool owns3;
  int currentGun;  // 0 = key missing
  bool owns4After;
  bool owns7After;
  int currentGunAfter;
};

class GunIdMigration : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(GunIdMigration, MovesOldGunsOnceAndKeepsTheMountedGun) {
  const MigrationCase& c = GetParam();
  engine::MemoryStore store;
  if (c.owns2) store.SetInt(SavedKeyName::UnlockGunId(2), 1);
  if (c.owns3) store.SetInt(SavedKeyName::UnlockGunId(3), 1);
  if (c.currentGun != 0) store.SetInt(SavedKeyName::CurrentGun, c.currentGun);
  engine::Scene scene;
  SavedStore::Bind(store);

  // True means the pass ran, not that a gun moved: FreshInstall owns neither old gun and gets true
  // as well.
  EXPECT_TRUE(game::MigrateGunIds());
  EXPECT_EQ(game::ZelvoUtility::IsGunUnlocked(4), c.owns4After);
  EXPECT_EQ(game::ZelvoUtility::IsGunUnlocked(7), c.owns7After);
  EXPECT_FALSE(store.HasKey(SavedKeyName::UnlockGunId(2)));
  EXPECT_FALSE(store.HasKey(SavedKeyName::UnlockGunId(3)));
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentGun, 0), c.currentGunAfter);
  // The manager only has to follow when the mounted gun was renumbered, 2 to 4 or 3 to 7, and that
  // counts as one gun change. Rows ending on 1 or 0 skip this.
  if (c.currentGunAfter == 4 || c.currentGunAfter == 7) {
    EXPECT_EQ(game::GameManager::Instance().currentGunIndex, c.currentGunAfter);
    EXPECT_EQ(game::GameManager::Instance().gunChangeCount, 1);
  }
  EXPECT_EQ(store.GetInt(SavedKeyName::ChangeGunIdVerFrom015, 0), 1);

  // A second launch changes nothing, even if an old key turns up again.
  store.SetInt(SavedKeyName::UnlockGunId(2), 1);
  EXPECT_FALSE(game::MigrateGunIds());
  EXPECT_TRUE(store.HasKey(SavedKeyName::UnlockGunId(2)));
}

// googletest builds each test's name from the row's name, so these must be unique and free of
// spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunIdMigration,
    ::testing::Values(MigrationCase{"Owned2Mounted2", true, false, 2, true, false, 4},
                      MigrationCase{"Owned3Mounted3", false, true, 3, false, true, 7},
                      MigrationCase{"BothOwnedMounted1", true, true, 1, true, true, 1},
                      MigrationCase{"FreshInstall", false, false, 0, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
