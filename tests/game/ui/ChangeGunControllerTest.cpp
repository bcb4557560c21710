// The in-level gun strip in the station gift popup, through the real flow:
// its order, its locks, the selection frame over the equipped gun, and a tap
// that equips (or, on the equipped gun, does nothing). Also the change-gun
// button's cooldown, which starts at the remote value.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RecyclingListView.h"
#include "game/abilities/AbilityGiftRig.h"
#include "game/combat/GunInfo.h"
#include "game/services/RemoteConfigKeys.h"
#include "game/ui/ChangeGunCellView.h"
#include "game/ui/ChangeGunController.h"
#include "game/ui/ChangeGunUi.h"

namespace {

using testsupport::AbilityGiftRig;

// Gun 2 equipped; 3 and 4 unlocked besides the free gun 1; the rest locked.
void OwnGuns(engine::MemoryStore& store) {
  store.SetInt(game::SavedKeyName::CurrentGun, 2);
  for (int id : {2, 3, 4}) {
    store.SetInt(game::SavedKeyName::UnlockGunId(id), 1);
  }
}

std::vector<int> Ids(const game::ChangeGunController& strip) {
  std::vector<int> ids;
  for (const game::GunInfo* gun : strip.Datas()) ids.push_back(gun->Id());
  return ids;
}

TEST(ChangeGunController, TheEquippedGunComesFirstThenTheUnlockedThenTheLocked) {
  AbilityGiftRig rig(engine::LocalAdFill::Grant, OwnGuns);
  ASSERT_TRUE(rig.ReachGifts());
  game::ChangeGunController& strip = *rig.Popup().changeGunController;
  ASSERT_TRUE(strip.IsVisible());
  const int count = rig.Gm().gunData->Count();
  std::vector<int> expected{2, 1, 3, 4};
  for (int id = 5; id <= count; ++id) expected.push_back(id);
  EXPECT_EQ(Ids(strip), expected);

  for (int id : expected) {
    const game::ChangeGunCellView* cell = strip.CellOf(id);
    if (cell == nullptr) {
      continue;  // scrolled out of view
    }
    const bool unlocked = id <= 4;
    EXPECT_EQ(cell->IsUnlocked(), unlocked) << id;
    EXPECT_EQ(cell->pannelLocked->ActiveSelf(), !unlocked) << id;
    EXPECT_EQ(cell->myButton->IsInteractable(), unlocked) << id;
  }
  ASSERT_NE(strip.CellOf(2), nullptr);
  EXPECT_TRUE(strip.IsSelectingOn(*strip.CellOf(2))) << "the frame lies over the equipped gun";
  EXPECT_TRUE(strip.selecting->ActiveSelf());
}

TEST(ChangeGunController, TappingTheEquippedGunDoesNothingAndAnotherEquipsIt) {
  AbilityGiftRig rig(engine::LocalAdFill::Grant, OwnGuns);
  ASSERT_TRUE(rig.ReachGifts());
  game::ChangeGunController& strip = *rig.Popup().changeGunController;
  const int changesBefore = rig.Gm().gunChangeCount;
  strip.CellOf(2)->myButton->Click();
  EXPECT_EQ(rig.Gm().currentGunIndex, 2);
  EXPECT_EQ(rig.Gm().gunChangeCount, changesBefore);
  EXPECT_TRUE(strip.IsSelectingOn(*strip.CellOf(2)));

  ASSERT_NE(strip.CellOf(3), nullptr);
  strip.CellOf(3)->myButton->Click();
  EXPECT_EQ(rig.Gm().currentGunIndex, 3);
  EXPECT_EQ(rig.store.GetInt(game::SavedKeyName::CurrentGun, 0), 3);
  EXPECT_EQ(rig.Gm().gunChangeCount, changesBefore + 1);
  EXPECT_TRUE(strip.IsSelectingOn(*strip.CellOf(3)));
  EXPECT_TRUE(strip.selecting->ActiveSelf());

  // A locked gun's tap (were its button reached) changes nothing.
  const int locked = rig.Gm().gunData->Count();
  if (game::ChangeGunCellView* cell = strip.CellOf(locked)) {
    cell->OnTap();
    EXPECT_EQ(rig.Gm().currentGunIndex, 3);
  }
}

TEST(ChangeGunController, TheStripOfAClosedPopupKeepsItsFrameStill) {
  AbilityGiftRig rig(engine::LocalAdFill::Grant, OwnGuns);
  ASSERT_TRUE(rig.ReachGifts());
  game::ChangeGunController& hidden = *rig.refs.selectAbilityPopup->changeGunController;
  ASSERT_FALSE(hidden.IsVisible());
  engine::SceneObject* parentBefore = hidden.selecting->Parent();
  rig.Popup().changeGunController->CellOf(4)->myButton->Click();
  EXPECT_EQ(rig.Gm().currentGunIndex, 4);
  EXPECT_EQ(hidden.selecting->Parent(), parentBefore);
}

TEST(ChangeGunUi, TheCooldownStartsAtTheRemoteValue) {
  AbilityGiftRig rig(engine::LocalAdFill::Grant, [](engine::MemoryStore& store) {
    OwnGuns(store);
    // The value a past fetch saved: the game starts from it.
    store.SetInt(game::RemoteConfigKeyName(game::RemoteConfigKeys::ChangeGunCooldown), 9);
  });
  rig.Frame();
  ASSERT_FALSE(rig.Gm().changeGunUis.empty());
  game::ChangeGunUi& button = *rig.Gm().changeGunUis[0];
  EXPECT_EQ(button.cooldownTime, 9);
  button.SetShown(true);
  button.SetupStartData(3, nullptr, "AF3");
  button.OnTap();
  EXPECT_EQ(rig.Gm().currentGunIndex, 3);
  EXPECT_TRUE(button.IsCoolingDown());
  EXPECT_EQ(button.CooldownShown(), 9);
  rig.PlaySeconds(8.5);
  EXPECT_TRUE(button.IsCoolingDown());
  rig.PlaySeconds(1.0);
  EXPECT_FALSE(button.IsCoolingDown());
  EXPECT_TRUE(button.IsInteractable());
}

}  // namespace
