// Builds the screen manager's own screens under the level's canvas, laid
// out on the 1920x1080 reference canvas:
//
//   Home:           LevelText, PlayButton, GunShopButton, SkinShopButton,
//                   SettingButton (over the set-up level)
//   InGamePopup:    PauseButton (top right, under the counters; the in-level
//                   screen object itself comes from the caller)
//   TopUI:          CoinUnit, EggUnit (each Panel, Icon, Text, its own order)
//   Pause:          Backdrop, Panel { Title, the ability list, ContinueButton,
//                   ExitLevelButton }
//   CountdownPause: Backdrop, Circle, Number
//   SettingPopup:   Backdrop, Panel { Title, Version, three switches
//                   (Label, Switch { Handle }), CloseButton }
//   ConfirmPopup:   Backdrop, Panel { Title, Content, YesButton, NoButton }
//   Barrier:        one clear full-screen image that takes every press
//   RightBound, LeftBound, TopBound, BotBound: world objects at the view's edges
//
// The draw orders, the countdown and the popups' state lengths come from the
// scene values; the layout is the screens' artwork. Everything but the top
// bar starts hidden. Nothing here reaches for a manager.
#pragma once

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AbilityListUI;
class CountdownPause;
class Home;
class InGamePopup;
class Pause;
class Popup;
class SettingPopup;
class TopUI;
struct ScreensSceneValues;

struct ScreensObjects {
  Home* home = nullptr;
  InGamePopup* inGame = nullptr;
  TopUI* topUi = nullptr;
  Pause* pause = nullptr;
  CountdownPause* countdown = nullptr;
  SettingPopup* setting = nullptr;
  Popup* confirm = nullptr;
  engine::SceneObject* barrier = nullptr;
  // The view's edges in the world (placed by the camera scaler).
  engine::Transform* rightBound = nullptr;
  engine::Transform* leftBound = nullptr;
  engine::Transform* topBound = nullptr;
  engine::Transform* botBound = nullptr;
};

// `inGameScreen` is the in-level screen's object; the pause popup takes
// `abilityList` (may be null) into its board.
ScreensObjects BuildScreens(engine::Scene& scene, engine::SceneObject& uiParent, engine::SceneObject& inGameScreen,
                            const ScreensSceneValues& values, AbilityListUI* abilityList);

}  // namespace game
