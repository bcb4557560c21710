/*
 * Feeds hand-built SDL events to DesktopInput and checks the pointer action or command each one
 * becomes. The two table tests stop at Translate, while the two level tests pass its result
 * through DesktopInput::Apply into the UI input of a real level scene, then step the driver before
 * looking at the joystick or tutorial. DesktopInput remembers the window size and the press in
 * progress between events, so events of one gesture must go through the same instance, in order.
 */
#include "app/desktop/DesktopInput.h"

#include "app/desktop/DesktopApp.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/Tutorial.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/ui/AimJoystick.h"
#include "game/ui/UiManager.h"
#include "support/ShippedGame.h"

namespace {

using app::DesktopCommand;
using app::DesktopInput;
using app::PointerPhase;

// SDL_Event is a union, so the type decides which member may be filled: motion events use
// e.motion, presses and releases use e.button. The button argument has no effect on a motion
// event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// Unlike Mouse, x and y are fractions of the window from 0 to 1, measured from the top left. The
// default touch id differs from SDL_MOUSE_TOUCHID, which marks touches SDL makes out of mouse
// events.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = finger;
  e.tfinger.touchId = touch;
  return e;
}

// Builds key-down events only; a nonzero repeat marks the auto-repeat SDL sends while a key is
// held.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// The event's data fields stay zero, so a size change made here carries no new size and can only
// be checked for its command.
SDL_Event WindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

// A window of 800x450 points drawn at twice the density: engine pixels are 1600x900, y up.
DesktopInput HighDensityWindow() {
  DesktopInput input;
  // Points are doubled and y is flipped: a mouse at (100, 50) gives 100 * 2 = 200 and 900 - 50 * 2
  // = 800. A finger at (0.25, 0) gives 0.25 * 1600 = 400 and 900 - 0 = 900.
  input.SetWindowSize(800, 450, 1600, 900);
  return input;
}

TEST(DesktopInputTest, MouseAndTouchBecomeOnePointerInEngineScreenSpace) {
  // x and y are the expected engine pixels. In None and Cancel rows they are fillers that the loop
  // doesn't compare.
  struct Step {
    SDL_Event event;
    PointerPhase phase;
    float x;
    float y;
  };
  // Steps build on the ones before them. In the second-finger case finger 1 owns the press, so
  // finger 2 and even a mouse press give None until finger 1 lifts.
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"mouse press, drag, release",
       {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), PointerPhase::Down, 200.0f, 800.0f},
        {Mouse(SDL_MOUSEMOTION, 400, 225), PointerPhase::Move, 800.0f, 450.0f},
        {Mouse(SDL_MOUSEBUTTONUP, 800, 450), PointerPhase::Up, 1600.0f, 0.0f}}},
      {"finger press, drag, release",
       {{Finger(SDL_FINGERDOWN, 0.25f, 0.0f), PointerPhase::Down, 400.0f, 900.0f},
        {Finger(SDL_FINGERMOTION, 0.5f, 0.5f), PointerPhase::Move, 800.0f, 450.0f},
        {Finger(SDL_FINGERUP, 1.0f, 1.0f), PointerPhase::Up, 1600.0f, 0.0f}}},
      {"moves without a press are not drags",
       {{Mouse(SDL_MOUSEMOTION, 10, 10), PointerPhase::None, 0.0f, 0.0f},
        {Finger(SDL_FINGERMOTION, 0.5f, 0.5f), PointerPhase::None, 0.0f, 0.0f}}},
      {"right button and mirrored events are ignored",
       {{Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), PointerPhase::None, 0.0f, 0.0f},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), PointerPhase::None, 0.0f, 0.0f},
        {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID), PointerPhase::None, 0.0f, 0.0f}}},
      {"a second finger neither presses nor moves nor releases",
       {{Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), PointerPhase::Down, 800.0f, 450.0f},
        {Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2), PointerPhase::None, 0.0f, 0.0f},
        {Finger(SDL_FINGERMOTION, 0.1f, 0.1f, 2), PointerPhase::None, 0.0f, 0.0f},
        {Finger(SDL_FINGERUP, 0.1f, 0.1f, 2), PointerPhase::None, 0.0f, 0.0f},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), PointerPhase::None, 0.0f, 0.0f},
        {Finger(SDL_FINGERUP, 0.5f, 0.5f, 1), PointerPhase::Up, 800.0f, 450.0f}}},
      {"losing focus mid-press cancels it; the late release is dropped",
       {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), PointerPhase::Down, 200.0f, 700.0f},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), PointerPhase::Cancel, 0.0f, 0.0f},
        {Mouse(SDL_MOUSEBUTTONUP, 100, 100), PointerPhase::None, 0.0f, 0.0f}}},
  };
  for (const auto& c : cases) {
    // A new instance for each case keeps a press from leaking into the next one; the steps within
    // a case share it.
    DesktopInput input = HighDensityWindow();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      const app::DesktopInputAction action = input.Translate(step.event);
      EXPECT_EQ(action.pointer, step.phase) << c.name << ", step " << i;
      if (step.phase == PointerPhase::Down || step.phase == PointerPhase::Move || step.phase == PointerPhase::Up) {
        EXPECT_FLOAT_EQ(action.screen.x, step.x) << c.name << ", step " << i;
        EXPECT_FLOAT_EQ(action.screen.y, step.y) << c.name << ", step " << i;
      }
    }
  }
}

TEST(DesktopInputTest, KeysAndWindowEventsBecomeCommands) {
  // SDL_Event{SDL_QUIT} sets the type because that is the union's first member.
  const struct {
    SDL_Event event;
    DesktopCommand command;
  } cases[] = {
      {Key(SDLK_ESCAPE), DesktopCommand::TogglePause},
      {Key(SDLK_ESCAPE, KMOD_NONE, 1), DesktopCommand::None},  // a held key pauses once
      {Key(SDLK_F11), DesktopCommand::ToggleFullscreen},
      {Key(SDLK_RETURN, KMOD_LALT), DesktopCommand::ToggleFullscreen},
      {Key(SDLK_RETURN), DesktopCommand::None},
      {Key(SDLK_SPACE), DesktopCommand::None},
      {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), DesktopCommand::Resized},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), DesktopCommand::Minimized},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), DesktopCommand::Restored},
      {SDL_Event{SDL_QUIT}, DesktopCommand::Quit},
  };
  for (const auto& c : cases) {
    // No window size is set, as commands must not depend on one.
    DesktopInput input;
    EXPECT_EQ(input.Translate(c.event).command, c.command) << "event type " << c.event.type;
  }
}

// A finger on the real level screen drives the gun's joystick as on a phone:
// the press shows the base, a drag aims, the release hides it again (on a
// new save, once the tutorial is done).
TEST(DesktopInputTest, AMouseDragAimsTheLevelsJoystickThroughTheUiRouter) {
  // Not read again, but declared first and so destroyed last, after the scene and the store.
  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene(5);
  const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
  engine::UiSystem& ui = engine::UiSystem::Of(scene);
  // Matches the size given to DesktopInput below, so mouse points and UI pixels differ only by the
  // flipped y.
  ui.GetScreen().SetSize(1600, 900);
  refs.levelManager->SetupNewLevel();
  refs.levelManager->StartLevel();
  engine::HeadlessDriver driver(scene);
  // A new save's first level opens with the tutorial, which holds the
  // joystick until its tap; after it the joystick is the player's.
  ASSERT_TRUE(driver.StepUntil(
      [] { return game::Tutorial::Current() != nullptr && game::Tutorial::Current()->isInTutorial; }, 2.0));
  // Clicks the button directly, not through DesktopInput, so the input tested below starts with no
  // press behind it.
  game::Tutorial::Current()->myButton->Click();
  // The level sets off behind the input barrier; the finger comes after it.
  while (refs.uiManager->IsBarrierShown() && driver.Seconds() < 10.0) {
    // The ten-second limit ends the loop even if the barrier never goes away.
    driver.Step();
  }
  game::AimJoystick& joystick = *refs.uiManager->joystick;
  ASSERT_NE(joystick.Background(), nullptr);
  EXPECT_FALSE(joystick.Background()->Object().ActiveSelf());

  DesktopInput input;
  input.SetWindowSize(1600, 900, 1600, 900);
  const auto feed = [&](const SDL_Event& e) { DesktopInput::Apply(input.Translate(e), ui.Input()); };
  // Lands at (300, 600) in engine pixels; the drag to (200, 200) below lands at (200, 700), which
  // is 100 left and 100 up, enough to give a direction.
  feed(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300));
  driver.Step();
  EXPECT_TRUE(joystick.IsPressed());
  EXPECT_TRUE(joystick.Background()->Object().ActiveSelf());
  feed(Mouse(SDL_MOUSEMOTION, 200, 200));
  driver.Step();
  EXPECT_TRUE(joystick.HasInput());
  EXPECT_GT(joystick.Direction().Magnitude(), 0.0f);
  // Released where the drag ended, so it is the release itself that must clear the press and the
  // aim.
  feed(Mouse(SDL_MOUSEBUTTONUP, 200, 200));
  driver.Step();
  EXPECT_FALSE(joystick.IsPressed());
  EXPECT_FALSE(joystick.HasInput());
  EXPECT_FALSE(joystick.Background()->Object().ActiveSelf());
}

// On a new save the first level opens the tutorial: a click goes to its
// full-screen button, not to the joystick (which the demonstration drives),
// and ends it once the demonstration runs.
TEST(DesktopInputTest, AClickOnTheTutorialReachesItsButtonAndEndsItOnceTheHandHasPressed) {
  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene(5);
  const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
  engine::UiSystem& ui = engine::UiSystem::Of(scene);
  ui.GetScreen().SetSize(1600, 900);
  refs.levelManager->SetupNewLevel();
  refs.uiManager->ChangeHomeToInGame();
  refs.levelManager->StartLevel();
  engine::HeadlessDriver driver(scene);
  // Enough frames for the tutorial to exist. The first click below has to come before isInTutorial
  // is set, so stepping longer here could change what it tests.
  driver.Step(2);
  ASSERT_NE(game::Tutorial::Current(), nullptr);
  DesktopInput input;
  input.SetWindowSize(1600, 900, 1600, 900);
  // Press and release get a frame each, so the UI handles them one after the other as with a real
  // click.
  const auto click = [&](int x, int y) {
    DesktopInput::Apply(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, x, y)), ui.Input());
    driver.Step();
    DesktopInput::Apply(input.Translate(Mouse(SDL_MOUSEBUTTONUP, x, y)), ui.Input());
    driver.Step();
  };
  click(300, 600);  // before the demonstration: not taken
  EXPECT_NE(game::Tutorial::Current(), nullptr);
  EXPECT_FALSE(refs.uiManager->joystick->IsPressed());
  ASSERT_TRUE(driver.StepUntil([] { return game::Tutorial::Current()->isInTutorial; }, 1.0));
  EXPECT_TRUE(refs.uiManager->joystick->IsVirtual());
  // Far from the first click, at (1300, 700) in engine pixels: the button covers the screen, so
  // the place doesn't matter, only that the demonstration is running.
  click(1300, 200);
  EXPECT_EQ(game::Tutorial::Current(), nullptr);
  // The fallback is 0, so reading 1 proves that the tutorial's end was written to the store.
  EXPECT_EQ(store.GetInt(game::SavedKeyName::TutorialShowed, 0), 1);
  // The demonstration's own aim must not stay on the joystick after the tutorial is gone.
  EXPECT_FALSE(refs.uiManager->joystick->HasInput());
}

}  // namespace
