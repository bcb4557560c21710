// The pause screen's list of taken abilities: one item per taken ability in
// catalogue order with its icon and group frame, the whole list scaled down
// past ten items, and every item back in the pool once the list is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/ui/AbilityListUI.h"
#include "game/ui/AbilityPopupBuilder.h"
#include "game/ui/AbilityUiBasic.h"
#include "support/ShippedGame.h"

namespace {

struct ListRig {
  ListRig() {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    abilities = &scene.CreateObject("AbilitesSystem").AddComponent<game::AbilitesSystem>();
    abilities->SetCatalogue(testsupport::ShippedGameData().abilities);
    list = game::BuildSelectAbilityPopup(scene, canvas, testsupport::ShippedGameData().scene.abilityPopup).abilityList;
  }
  // Takes the first n abilities of the catalogue, last first, so the list's order is its own doing.
  void Take(int n) {
    for (int i = n - 1; i >= 0; --i) {
      abilities->registry.abilitiesChoosed.emplace_back(abilities->registry.abilitiesPossible[static_cast<std::size_t>(i)].abilityType, 1);
    }
  }
  std::vector<game::AbilityUiBasic*> Shown() const {
    std::vector<game::AbilityUiBasic*> shown;
    for (game::AbilityUiBasic* item : list->pools) {
      if (item->Object().ActiveInScene()) {
        shown.push_back(item);
      }
    }
    return shown;
  }

  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  game::AbilitesSystem* abilities = nullptr;
  game::AbilityListUI* list = nullptr;
};

TEST(AbilityListUi, TheListShrinksPastTenAbilities) {
  struct Case {
    int count;
    float scale;
  };
  const Case cases[] = {{0, 1.0f}, {3, 1.0f}, {10, 1.0f}, {11, 2.0f / 3.0f}, {14, 2.0f / 3.0f}, {15, 0.75f},
                        {20, 0.8f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(game::AbilityListUI::ScaleFor(c.count), c.scale) << c.count;
  }
  // The shipped catalogue has all eleven: the pause screen draws them at two thirds.
  ListRig rig;
  ASSERT_EQ(rig.abilities->registry.abilitiesPossible.size(), 11u);
  rig.Take(11);
  rig.list->Show();
  EXPECT_EQ(rig.Shown().size(), 11u);
  EXPECT_NEAR(rig.list->GetTransform().LocalScale().x, 2.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(rig.list->GetTransform().LocalScale().y, 2.0f / 3.0f, 1e-6f);
}

TEST(AbilityListUi, ItemsShowTheTakenAbilitiesInCatalogueOrderWithTheirGroupFrames) {
  ListRig rig;
  rig.Take(4);
  rig.list->Show();
  const std::vector<game::AbilityUiBasic*> shown = rig.Shown();
  ASSERT_EQ(shown.size(), 4u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const game::Ability& ability = rig.abilities->registry.abilitiesPossible[i];
    EXPECT_EQ(shown[i]->icon->Sprite(), ability.sprite) << i;
    EXPECT_EQ(shown[i]->border->Sprite(), rig.abilities->registry.abilityBorder.For(ability.abilityGenType)) << i;
  }
  EXPECT_FLOAT_EQ(rig.list->GetTransform().LocalScale().x, 1.0f);
}

TEST(AbilityListUi, HidingReturnsEveryItemAndTheNextOpeningStartsAfresh) {
  ListRig rig;
  rig.Take(6);
  rig.list->Show();
  ASSERT_EQ(rig.Shown().size(), 6u);
  rig.list->Hide();
  for (game::AbilityUiBasic* item : rig.list->pools) {
    EXPECT_FALSE(item->Object().ActiveSelf());
  }
  rig.abilities->registry.abilitiesChoosed.resize(2);
  rig.list->Show();
  EXPECT_EQ(rig.Shown().size(), 2u);
  // Opening twice without closing does not double the items either.
  rig.list->Show();
  EXPECT_EQ(rig.Shown().size(), 2u);
  EXPECT_EQ(rig.list->pools.size(), 6u) << "items are reused, not made again";
}

}  // namespace
