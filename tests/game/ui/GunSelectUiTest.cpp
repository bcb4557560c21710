// The start-of-level gun cards beside the start roll: a tap equips the
// card's gun and hides the card, and the second take of the selection closes
// the start roll and sets the level off, as the manager's count says.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/ui/AbilityPopupFlowRig.h"
#include "game/ui/GunSelectUI.h"
#include "game/services/AnalyticsEvents.h"

namespace {

// The scene owns the new object, so the returned reference stays usable while the rig lives. The
// button is wired by hand here because the test taps the card through that field.
game::GunSelectUI& Card(testsupport::AbilityPopupFlowRig& rig, const char* name) {
  engine::SceneObject& object = engine::RectTransform::Create(rig.scene, name, &rig.refs.uiManager->Object()).Object();
  game::GunSelectUI& card = object.AddComponent<game::GunSelectUI>();
  card.button = &object.AddComponent<engine::UiButton>();
  return card;
}

// Matches the id and suffix joined together, so callers pass the full event name, gun number
// included.
bool Logged(const char* name) {
  const auto& logged = game::AnalyticsEvents::Instance().logged;
  return std::any_of(logged.begin(), logged.end(), [name](const auto& e) { return e.id + e.suffix == name; });
}

TEST(GunSelectUI, ATapEquipsTheGunAndTheSecondTakeEndsTheStartSelection) {
  testsupport::AbilityPopupFlowRig rig;
  rig.store.SetInt(game::SavedKeyName::UnlockGunId(2), 1);
  rig.store.SetInt(game::SavedKeyName::UnlockGunId(3), 1);
  ASSERT_TRUE(rig.StartLevel());
  game::GunSelectUI& first = Card(rig, "GunCard0");
  game::GunSelectUI& second = Card(rig, "GunCard1");
  first.SetData("icon_gun_af2", 2, "AF2");
  second.SetData("icon_gun_af3", 3, "AF3");
  // Tapped with no frame stepped since SetData, so the card is still growing and the gun stays 1.
  first.button->Click();
  EXPECT_EQ(rig.refs.gameManager->currentGunIndex, 1) << "a growing card waits";
  // Waits for both cards, since the second is tapped later with no wait of its own for its growth.
  ASSERT_TRUE(rig.StepUntil([&] { return !first.IsGrowing() && !second.IsGrowing(); }, 2.0));

  first.button->Click();
  EXPECT_EQ(rig.refs.gameManager->currentGunIndex, 2);
  EXPECT_FALSE(first.Object().ActiveSelf());
  EXPECT_EQ(rig.Abilities().StartSelectCount(), 1);
  EXPECT_TRUE(Logged("LEVEL_START_GUN__2"));
  // The condition is never true, so this runs the full second and its false result is ignored; a
  // popup closing late after one take would show up here.
  rig.StepUntil([] { return false; }, 1.0);
  EXPECT_TRUE(rig.Popup().IsShowing()) << "one take leaves the selection open";

  second.button->Click();
  EXPECT_EQ(rig.refs.gameManager->currentGunIndex, 3);
  EXPECT_EQ(rig.Abilities().StartSelectCount(), 2);
  // Checked before any frame passes: the barrier is up at once, while the popup gets up to a
  // second to close.
  EXPECT_TRUE(rig.refs.uiManager->IsBarrierShown());
  ASSERT_TRUE(rig.StepUntil([&] { return !rig.Popup().IsShowing(); }, 1.0));
}

}  // namespace
