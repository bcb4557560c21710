/*
 * Creates each screen's objects and components in code, fills the components' public pointers and
 * settings, and hands the results back in one struct. BuildScreens is the way in and calls the
 * builders one after another. A builder makes a root, adds the screen's component, creates the
 * children and stores the ones the component needs; a screen that starts hidden is switched off
 * last.
 */
#include "game/ui/ScreensBuilder.h"

#include <string>

#include "engine/anim/UiAnimator.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/InputBarrier.h"
#include "game/audio/SoundToggleType.h"
#include "game/ui/AbilityListUI.h"
#include "game/ui/CountdownPause.h"
#include "game/ui/Home.h"
#include "game/ui/InGamePopup.h"
#include "game/ui/Pause.h"
#include "game/ui/Popup.h"
#include "game/ui/ScreensSceneValues.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SoundToggle.h"
#include "game/ui/TopUI.h"
#include "game/ui/UiBuildHelpers.h"
#include "game/ui/UnitUi.h"

namespace game {

namespace {

constexpr engine::Color kGrey{0.55f, 0.58f, 0.62f, 1.0f};
constexpr engine::Color kRed{0.86f, 0.25f, 0.22f, 1.0f};
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

// With both anchors in the corner, a position set later is an offset from it: negative x goes
// left, negative y down. Returns the same rect so calls can be chained.
engine::RectTransform& AtTopRight(engine::RectTransform& rect) {
  rect.SetAnchors(kTopRight, kTopRight);
  return rect;
}

// The "Active" and "Deactive" states of a popup that opens over a frozen game.
engine::UiAnimator& PopupAnimator(engine::SceneObject& root, const ScreensSceneValues& v) {
  engine::UiAnimator& animator = root.AddComponent<engine::UiAnimator>();
  animator.SetClips({{"Active", v.popupActiveSeconds, false}, {"Deactive", v.popupDeactiveSeconds, false}});
  // The time scale is 0 while the game is frozen, and a clip on scaled time would never advance.
  animator.isUnscaledTime = true;
  return animator;
}

Home& BuildHome(engine::Scene& scene, engine::SceneObject& parent) {
  engine::RectTransform& rect = engine::RectTransform::Create(scene, "Home", &parent);
  rect.Stretch();
  engine::SceneObject& root = rect.Object();
  Home& home = root.AddComponent<Home>();
  home.levelText = &UiLabel(scene, root, "LevelText", {0.0f, 330.0f}, {1100.0f, 150.0f}, 110.0f);
  home.playButton =
      &UiLabelledButton(scene, root, "PlayButton", {640.0f, -400.0f}, {420.0f, 130.0f}, "button_green", "PLAY", 64.0f);
  home.gunShopButton = &UiLabelledButton(scene, root, "GunShopButton", {640.0f, -250.0f}, {420.0f, 110.0f},
                                         "button_yellow", "GUN SHOP", 48.0f);
  home.skinShopButton = &UiLabelledButton(scene, root, "SkinShopButton", {-640.0f, -250.0f}, {420.0f, 110.0f},
                                          "button_blue", "SKINS", 48.0f);
  home.settingButton = &UiLabelledButton(scene, root, "SettingButton", {-640.0f, -400.0f}, {420.0f, 110.0f},
                                         "button_blue", "SETTINGS", 48.0f);
  root.SetActive(false);
  return home;
}

// Builds one counter of the top bar; only name, place, type and icon differ between coins and
// eggs. `at` is measured from the top right corner.
UnitUi& BuildUnit(engine::Scene& scene, engine::SceneObject& parent, const char* name, engine::Vector2 at,
                  UnitType type, const char* icon, const ScreensSceneValues& v) {
  engine::RectTransform& rect = AtTopRight(UiRect(scene, parent, name, at, {250.0f, 76.0f}));
  engine::SceneObject& root = rect.Object();
  UnitUi& unit = root.AddComponent<UnitUi>();
  unit.unitType = type;
  unit.downSortingOrder = v.topBarSortingOrder;
  unit.upSortingOrder = v.topBarOnTopSortingOrder;
  unit.myCanvas = &root.AddComponent<engine::DrawOrder>(true, v.topBarSortingOrder);
  // The counters only show: a press on them falls through to the field below.
  UiStillImage(scene, root, "Panel", {}, {250.0f, 76.0f}, "topbar_panel");
  unit.icon = engine::RectTransform::Find(UiStillImage(scene, root, "Icon", {-88.0f, 0.0f}, {60.0f, 60.0f}, icon).Object());
  unit.displayText = &UiLabel(scene, root, "Text", {30.0f, 0.0f}, {170.0f, 70.0f}, 44.0f, "0");
  return unit;
}

TopUI& BuildTopBar(engine::Scene& scene, engine::SceneObject& parent, const ScreensSceneValues& v) {
  engine::RectTransform& rect = engine::RectTransform::Create(scene, "TopUI", &parent);
  rect.Stretch();
  TopUI& top = rect.Object().AddComponent<TopUI>();
  // Centres 270 apart with counters 250 wide leave a gap of 20 between them.
  top.coinUnit = &BuildUnit(scene, rect.Object(), "CoinUnit", {-160.0f, -60.0f}, UnitType::CurrentCoin, "coin1", v);
  top.eggUnit = &BuildUnit(scene, rect.Object(), "EggUnit", {-430.0f, -60.0f}, UnitType::CurrentEgg, "egg", v);
  return top;
}

Pause& BuildPause(engine::Scene& scene, engine::SceneObject& parent, const ScreensSceneValues& v,
                  AbilityListUI* abilityList) {
  engine::SceneObject& root = UiPopupRoot(scene, parent, "Pause", v.pauseSortingOrder);
  Pause& pause = root.AddComponent<Pause>();
  engine::SceneObject& panel = UiPanel(scene, root, {1100.0f, 820.0f});
  UiLabel(scene, panel, "Title", {0.0f, 340.0f}, {900.0f, 110.0f}, 84.0f, "PAUSED");
  if (abilityList != nullptr) {
    // The list keeps its place, now inside the board, and draws with it.
    abilityList->Object().SetParent(&panel, /*worldPositionStays=*/false);
    pause.abilityList = abilityList;
  }
  // Both buttons use the same sprite, and the tint sets the exit apart. At x -230 and 230 with a
  // width of 400 they leave 460 - 400 = 60 between them.
  pause.exitLevelButton = &UiTinted(UiLabelledButton(scene, panel, "ExitLevelButton", {-230.0f, -300.0f},
                                                   {400.0f, 120.0f}, "button_green", "Exit level", 52.0f),
                                  kRed);
  pause.continueButton = &UiLabelledButton(scene, panel, "ContinueButton", {230.0f, -300.0f}, {400.0f, 120.0f},
                                           "button_green", "Continue", 52.0f);
  root.SetActive(false);
  return pause;
}

CountdownPause& BuildCountdown(engine::Scene& scene, engine::SceneObject& parent, const ScreensSceneValues& v) {
  // Passes its own backdrop colour: at alpha 0.35 the scene stays visible behind the number.
  engine::SceneObject& root =
      UiPopupRoot(scene, parent, "CountdownPause", v.countdownSortingOrder, {0.0f, 0.0f, 0.0f, 0.35f});
  CountdownPause& countdown = root.AddComponent<CountdownPause>();
  countdown.maxCountdown = v.maxCountdown;
  UiStillImage(scene, root, "Circle", {}, {360.0f, 360.0f}, "countdown_circle", {0.12f, 0.13f, 0.2f, 0.85f});
  countdown.countdownText = &UiLabel(scene, root, "Number", {}, {360.0f, 360.0f}, 240.0f);
  root.SetActive(false);
  return countdown;
}

// Builds one switch row: a label on the left and a switch whose root object carries the background
// image, the button and the SoundToggle. The switch is built in its on look; index 0 of the sprite
// and handle pairs is off and index 1 is on.
SoundToggle& BuildToggle(engine::Scene& scene, engine::SceneObject& panel, const char* name, float y,
                         const char* label, SoundToggleType type, const ScreensSceneValues& v) {
  // The label's object is named after the switch, such as "MusicToggleLabel". The temporary string
  // lives until the whole statement ends, so the pointer from c_str() stays valid for the call.
  UiLabel(scene, panel, (std::string(name) + "Label").c_str(), {-150.0f, y}, {400.0f, 90.0f}, 52.0f, label)
      .SetAlignment(engine::TextAlignment::Left);
  engine::RectTransform& rect = UiRect(scene, panel, name, {250.0f, y}, {180.0f, 84.0f});
  engine::SceneObject& root = rect.Object();
  SoundToggle& toggle = root.AddComponent<SoundToggle>();
  toggle.soundToggleType = type;
  toggle.bg = &root.AddComponent<engine::UiImage>(v.toggleSprites[1]);
  toggle.myButton = &root.AddComponent<engine::UiButton>();
  toggle.onOffSprite = v.toggleSprites;
  // The scene values give only x; the handle's y is 0 in both places. This must be filled before
  // the handle is made, which starts at entry 1.
  toggle.onOffTrans = {engine::Vector2{v.toggleHandleX[0], 0.0f}, engine::Vector2{v.toggleHandleX[1], 0.0f}};
  toggle.handleObj =
      engine::RectTransform::Find(UiStillImage(scene, root, "Handle", toggle.onOffTrans[1], {70.0f, 70.0f}, "toggle_knob")
                                      .Object());
  return toggle;
}

SettingPopup& BuildSetting(engine::Scene& scene, engine::SceneObject& parent, const ScreensSceneValues& v) {
  engine::SceneObject& root = UiPopupRoot(scene, parent, "SettingPopup", v.settingSortingOrder);
  SettingPopup& setting = root.AddComponent<SettingPopup>();
  setting.animator = &PopupAnimator(root, v);
  engine::SceneObject& panel = UiPanel(scene, root, {900.0f, 760.0f});
  UiLabel(scene, panel, "Title", {0.0f, 300.0f}, {700.0f, 110.0f}, 80.0f, "SETTINGS");
  // Rows sit 120 apart (150, 30, -90); labels 90 high leave 30 between them.
  setting.soundToggles = {
      &BuildToggle(scene, panel, "MusicToggle", 150.0f, "Music", SoundToggleType::BgMusicValue, v),
      &BuildToggle(scene, panel, "SoundToggle", 30.0f, "Sound", SoundToggleType::SoundFxValue, v),
      &BuildToggle(scene, panel, "VibrateToggle", -90.0f, "Vibration", SoundToggleType::VibrateValue, v)};
  setting.versionText = &UiLabel(scene, panel, "Version", {0.0f, -300.0f}, {700.0f, 60.0f}, 36.0f);
  setting.closeButton = &UiTinted(
      UiLabelledButton(scene, panel, "CloseButton", {0.0f, -205.0f}, {300.0f, 100.0f}, "button_green", "OK", 52.0f),
      kGrey);
  root.SetActive(false);
  return setting;
}

Popup& BuildConfirm(engine::Scene& scene, engine::SceneObject& parent, const ScreensSceneValues& v) {
  engine::SceneObject& root = UiPopupRoot(scene, parent, "ConfirmPopup", v.confirmSortingOrder);
  Popup& popup = root.AddComponent<Popup>();
  engine::SceneObject& panel = UiPanel(scene, root, {1000.0f, 620.0f});
  popup.titleText = &UiLabel(scene, panel, "Title", {0.0f, 220.0f}, {900.0f, 100.0f}, 64.0f);
  popup.contentText = &UiLabel(scene, panel, "Content", {0.0f, 30.0f}, {900.0f, 260.0f}, 42.0f);
  popup.yesButton =
      &UiLabelledButton(scene, panel, "YesButton", {200.0f, -210.0f}, {340.0f, 110.0f}, "button_green", "OK", 48.0f);
  // The helper returns the button, not its label, so the label is looked up below it. It is kept
  // because each showing brings its own wording for the button.
  popup.yesText = popup.yesButton->Object().GetComponentInChildren<engine::UiText>(true);
  // Starts with an empty label, since only a two-button showing has a word for it.
  popup.noButton = &UiTinted(
      UiLabelledButton(scene, panel, "NoButton", {-200.0f, -210.0f}, {340.0f, 110.0f}, "button_green", "", 48.0f),
      kGrey);
  popup.noText = popup.noButton->Object().GetComponentInChildren<engine::UiText>(true);
  root.SetActive(false);
  return popup;
}

// Its order has to be above every other screen's, or a press could reach a screen lying over it;
// ReadScreensSceneValues checks that.
engine::SceneObject& BuildBarrier(engine::Scene& scene, engine::SceneObject& parent, const ScreensSceneValues& v) {
  engine::RectTransform& rect = engine::RectTransform::Create(scene, "Barrier", &parent);
  rect.Stretch();
  engine::SceneObject& root = rect.Object();
  root.AddComponent<engine::DrawOrder>(true, v.barrierSortingOrder);
  // Clear, and a raycast target with no handler: the router's press stops here.
  root.AddComponent<engine::UiImage>("barrier").SetColor(kClear);
  root.AddComponent<engine::InputBarrier>();
  root.SetActive(false);
  return root;
}

}  // namespace

// The returned struct holds plain pointers to objects living in the scene and owns none of them,
// so they are good only as long as those objects exist.
ScreensObjects BuildScreens(engine::Scene& scene, engine::SceneObject& uiParent, engine::SceneObject& inGameScreen,
                            const ScreensSceneValues& v, AbilityListUI* abilityList) {
  // Opened before the first object and held until the return, so every object and component here
  // is made inside one scope.
  engine::Scene::BuildScope build(scene);
  ScreensObjects out;
  out.home = &BuildHome(scene, uiParent);
  // The in-level screen is the caller's object: it only gets a component and a button here, and
  // its active state is left as it was.
  out.inGame = &inGameScreen.AddComponent<InGamePopup>();
  out.inGame->pauseButton = &UiLabelledButton(scene, inGameScreen, "PauseButton", {}, {110.0f, 110.0f},
                                              "button_blue", "II", 56.0f);
  engine::SceneObject& pauseObject = out.inGame->pauseButton->Object();
  // The button is made at the origin and moved here. The anchors change first, because the
  // position is measured from them.
  AtTopRight(*engine::RectTransform::Find(pauseObject)).SetAnchoredPosition({-90.0f, -170.0f});
  // With the top bar's order: above the joystick's touch area, which covers the in-level screen.
  pauseObject.AddComponent<engine::DrawOrder>(true, v.topBarSortingOrder);
  out.topUi = &BuildTopBar(scene, uiParent, v);
  // Moves the ability list out of its former parent, so the caller must not expect it there
  // afterwards.
  out.pause = &BuildPause(scene, uiParent, v, abilityList);
  out.countdown = &BuildCountdown(scene, uiParent, v);
  out.setting = &BuildSetting(scene, uiParent, v);
  out.confirm = &BuildConfirm(scene, uiParent, v);
  out.barrier = &BuildBarrier(scene, uiParent, v);
  // These are made without a parent and stay where they are created until ScaleCamera::PlaceEdges
  // moves the ones UiManager holds. Apply therefore has to run after UiManager has them.
  out.rightBound = &scene.CreateObject("RightBound").GetTransform();
  out.leftBound = &scene.CreateObject("LeftBound").GetTransform();
  out.topBound = &scene.CreateObject("TopBound").GetTransform();
  out.botBound = &scene.CreateObject("BotBound").GetTransform();
  return out;
}

}  // namespace game
