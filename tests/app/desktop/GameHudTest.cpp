// The HUD's stand-ins on the real level scene: a choice with no screen of its
// own yet gets a card whose button answers it, the card is modal, and it
// goes when the choice closes.
#include "app/desktop/GameHud.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "support/ShippedGame.h"

namespace {

// The ability popup draws its own screen, so the HUD's stand-in card for a
// choice without one must step aside: no card, and presses reach the reels.
TEST(GameHudTest, AnAbilityChoiceWithItsOwnScreenGetsNoCardAndItsPressesPassThrough) {
  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene(9);
  const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
  engine::UiSystem::Of(scene).GetScreen().SetSize(1600, 900);
  refs.levelManager->SetupNewLevel();
  refs.levelManager->StartLevel();
  engine::HeadlessDriver driver(scene);
  game::SelectAbilityPopup& popup = *refs.selectAbilityPopup;
  ASSERT_NE(popup.Object().GetComponentInChildren<engine::UiGraphic>(true), nullptr);
  driver.Step(5);
  refs.uiManager->ShowSelectStartAbilityPopup(true, 0);  // what the level flow calls for the first choice
  ASSERT_TRUE(popup.IsShowing());

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    app::Shapes shapes(renderer);
    app::TextRenderer text;
    std::string error;
    ASSERT_TRUE(text.Open(renderer, &error)) << error;
    app::GameHud hud(shapes, text);
    hud.Bind(refs);
    hud.Draw(1600, 900, SDL_FRect{0.0f, 0.0f, 1600.0f, 900.0f});
    EXPECT_FALSE(hud.ShowsAbilityCard());
    for (float y = 300.0f; y < 700.0f; y += 50.0f) {
      EXPECT_EQ(hud.HitTest(800.0f, y).action, app::HudAction::None) << "a press on the popup at y " << y;
    }
    text.Close();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
