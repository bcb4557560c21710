// A press under the input barrier reaches nothing: not the field (the gun's
// joystick) and not a button, whether a finger presses through the input
// router or the bot clicks; once the barrier drops, the same presses land.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/AimJoystick.h"
#include "game/ui/InGamePopup.h"
#include "game/ui/Pause.h"
#include "game/ui/ScreensRig.h"

namespace game {
namespace {

// The screen point at the centre of what the object draws.
engine::Vector2 CentreOf(engine::Scene& scene, const engine::SceneObject& object) {
  std::vector<engine::UiDrawItem> items;
  engine::UiSystem::Of(scene).BuildUiDrawList(items);
  for (const engine::UiDrawItem& item : items) {
    if (&item.graphic->Object() == &object) {
      return (item.corners[0] + item.corners[2]) * 0.5f;
    }
  }
  ADD_FAILURE() << "not drawn: " << object.Name();
  return {};
}

TEST(InputBarrierFlow, APressUnderTheInputBarrierReachesNothing) {
  engine::MemoryStore store;
  testsupport::GunShopRig rig(store);
  ASSERT_TRUE(testsupport::PlayIntoRunningLevel(rig));
  engine::UiInput& input = engine::UiSystem::Of(rig.scene).Input();
  AimJoystick& joystick = *rig.refs.uiManager->joystick;
  engine::UiButton& pause = *rig.refs.inGameScreen->pauseButton;
  const engine::Vector2 field{500.0f, 400.0f};
  const engine::Vector2 pauseAt = CentreOf(rig.scene, pause.Object());

  rig.refs.uiManager->ShowBarrier();
  input.PointerDown(field);
  input.PointerMove(field + engine::Vector2{120.0f, 60.0f});
  rig.Step(0.1);
  EXPECT_FALSE(joystick.IsPressed()) << "the field";
  EXPECT_FALSE(joystick.HasInput());
  input.PointerUp(field + engine::Vector2{120.0f, 60.0f});
  input.Tap(pauseAt);
  EXPECT_FALSE(pause.Click()) << "the bot's click";
  EXPECT_FALSE(rig.refs.pausePopup->IsShowing()) << "the finger's tap";
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);

  rig.refs.uiManager->DisableBarrier();
  input.PointerDown(field);
  input.PointerMove(field + engine::Vector2{120.0f, 60.0f});
  rig.Step(0.1);
  EXPECT_TRUE(joystick.IsPressed());
  input.PointerUp(field + engine::Vector2{120.0f, 60.0f});
  input.Tap(pauseAt);
  EXPECT_TRUE(rig.refs.pausePopup->IsShowing());
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 0.0f);
}

}  // namespace
}  // namespace game
