/*
 * Builds the popups that close a level, along with the panel shown while a video loads. Each
 * builder makes a root with a backdrop, adds the popup's component, then creates the children and
 * stores pointers to those the component drives. Texts, places and colours are fixed here, while
 * rates, delays and speeds are copied from the level-end data. Every root is switched off once it
 * is complete, so nothing shows until a popup is opened.
 */
#include "game/ui/LevelEndPopupBuilder.h"

#include <string>

#include "engine/ui/DrawOrder.h"
#include "game/rewards/LevelEndData.h"
#include "game/ui/Revival.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/UiBuildHelpers.h"
#include "game/ui/WinPopup.h"

namespace game {

namespace {

constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Color kGrey{0.55f, 0.58f, 0.62f, 1.0f};
constexpr engine::Color kRed{0.86f, 0.25f, 0.22f, 1.0f};
constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr engine::Color kHalo{1.0f, 0.9f, 0.45f, 0.35f};
constexpr engine::Color kBarBack{0.12f, 0.13f, 0.16f, 1.0f};
constexpr engine::Color kBarFill{0.35f, 0.8f, 0.35f, 1.0f};
// The multiplier bar: its width and where the arrow runs.
constexpr float kBarWidth = 800.0f;
constexpr float kBarHeight = 90.0f;

engine::SceneObject& Root(engine::Scene& scene, engine::SceneObject& parent, const char* name, int order) {
  return UiPopupRoot(scene, parent, name, order, kBackdrop);
}

engine::SceneObject& Panel(engine::Scene& scene, engine::SceneObject& root, engine::Vector2 size) {
  return UiPanel(scene, root, size);
}

// Holds the pieces of both outcomes: the halo, the win and lose banners and the title all lie at
// the same spot, so which of them are seen is left to WinPopup.
WinPopup& BuildWinPopup(engine::Scene& scene, engine::SceneObject& parent, const WinPopupValues& v) {
  engine::SceneObject& root = Root(scene, parent, "WinPopup", kLevelEndSortingOrder);
  WinPopup& popup = root.AddComponent<WinPopup>();
  engine::SceneObject& panel = Panel(scene, root, {1100.0f, 820.0f});
  popup.halo = &UiStillImage(scene, panel, "Halo", {0.0f, 300.0f}, {520.0f, 200.0f}, "halo_circle", kHalo).Object();
  popup.mainWin = &UiStillImage(scene, panel, "MainWin", {0.0f, 300.0f}, {420.0f, 130.0f}, "win_banner", kGold).Object();
  popup.mainLose = &UiStillImage(scene, panel, "MainLose", {0.0f, 300.0f}, {420.0f, 130.0f}, "lose_banner", kRed).Object();
  popup.titleText = &UiLabel(scene, panel, "Title", {0.0f, 300.0f}, {900.0f, 120.0f}, 84.0f, "VICTORY");
  popup.lostCoinText = &UiLabel(scene, panel, "LostCoin", {0.0f, 170.0f}, {900.0f, 90.0f}, 64.0f);
  popup.lostEggText = &UiLabel(scene, panel, "LostEgg", {0.0f, 95.0f}, {900.0f, 70.0f}, 48.0f);

  engine::SceneObject& bot = UiRect(scene, panel, "BotObj", {0.0f, -170.0f}, {1000.0f, 420.0f}).Object();
  popup.botObj = &bot;
  engine::SceneObject& bar = UiRect(scene, bot, "RewardBar", {0.0f, 60.0f}, {1000.0f, 300.0f}).Object();
  popup.rewardBar = &bar;
  popup.coinRates = v.coinRates;
  // The end points are measured from the bar's centre, -400 to 400, in the same space as the zones
  // below, so the arrow's position can be matched to the zone drawn under it.
  popup.startPointX = -kBarWidth * 0.5f;
  popup.endPointX = kBarWidth * 0.5f;
  // Zones of 20 % of the path each, as the arrow's rule counts them.
  const float zoneWidth = kBarWidth / 5.0f;
  // The zone width is fixed at a fifth of the bar, so rates past the fifth are not drawn and a
  // shorter list leaves the right end bare.
  for (std::size_t i = 0; i < v.coinRates.size() && i < 5; ++i) {
    const std::string name = "Zone" + std::to_string(i);
    // The half step gives the zone's middle: with zones 160 wide, zone 0 is centred at -320 and
    // zone 4 at 320.
    const float x = popup.startPointX + zoneWidth * (static_cast<float>(i) + 0.5f);
    // Higher rates get a warmer colour: x2 gives red 0.59 and blue 0.7, x5 gives red 0.95 and blue
    // 0.4.
    const float warmth = static_cast<float>(v.coinRates[i]) / 5.0f;
    // Each zone is drawn 6 units narrower than its share, which leaves a thin gap between
    // neighbours.
    engine::UiImage& zone = UiStillImage(scene, bar, name.c_str(), {x, 80.0f}, {zoneWidth - 6.0f, kBarHeight},
                                  "Border_zone", {0.35f + 0.6f * warmth, 0.55f, 0.9f - 0.5f * warmth, 1.0f});
    UiLabel(scene, zone.Object(), "Rate", {}, {zoneWidth, kBarHeight}, 44.0f, "x" + std::to_string(v.coinRates[i]));
  }
  engine::UiImage& arrow = UiStillImage(scene, bar, "Triangle", {popup.startPointX, 150.0f}, {44.0f, 54.0f}, "arrow_marker",
                                 {1.0f, 1.0f, 1.0f, 1.0f});
  popup.triangle = engine::RectTransform::Find(arrow.Object());
  popup.moreRewardButton =
      &UiLabelledButton(scene, bar, "MoreRewardButton", {0.0f, -60.0f}, {520.0f, 120.0f}, "button_green", "", 52.0f);
  engine::SceneObject& more = popup.moreRewardButton->Object();
  popup.videoIcon = &UiStillImage(scene, more, "VideoIcon", {-200.0f, 0.0f}, {80.0f, 80.0f}, "icon_ads").Object();
  // The helper returns just the button, so its label is fetched from the children. It was created
  // empty, and the popup writes the multiplied coins into it.
  popup.lostCoinWithRateText = more.GetComponentInChildren<engine::UiText>(true);
  popup.handGraphic = &UiStillImage(scene, more, "HandGraphic", {230.0f, -60.0f}, {90.0f, 90.0f}, "hand_dot", kGold).Object();
  popup.handGraphic->SetActive(false);
  popup.noThankButton = &UiTinted(
      UiLabelledButton(scene, bot, "NoThankButton", {0.0f, -150.0f}, {320.0f, 80.0f}, "button_green", "No thanks", 40.0f),
      kGrey);
  popup.replayButton =
      &UiLabelledButton(scene, panel, "ReplayButton", {0.0f, -200.0f}, {460.0f, 120.0f}, "button_green", "Replay", 56.0f);
  popup.delayNothankButton = v.delayNothankButton;
  popup.triangleMoveDur = v.triangleMoveDur;
  root.SetActive(false);
  return popup;
}

Revival& BuildRevival(engine::Scene& scene, engine::SceneObject& parent, const RevivalValues& v) {
  engine::SceneObject& root = Root(scene, parent, "Revival", kLevelEndSortingOrder);
  Revival& revival = root.AddComponent<Revival>();
  engine::SceneObject& panel = Panel(scene, root, {820.0f, 760.0f});
  UiLabel(scene, panel, "Title", {0.0f, 290.0f}, {700.0f, 100.0f}, 72.0f, "REVIVE?");
  UiStillImage(scene, panel, "CircleBack", {0.0f, 50.0f}, {320.0f, 320.0f}, "countdown_circle", kBarBack);
  // The gold circle is 20 units smaller across than the dark one behind it, so a rim of 10 stays
  // visible around the countdown.
  revival.circleFill = &UiStillImage(scene, panel, "CircleFill", {0.0f, 50.0f}, {300.0f, 300.0f}, "countdown_circle", kGold);
  revival.circleFill->SetType(engine::ImageType::Filled);
  revival.circleFill->SetFillMethod(engine::FillMethod::Radial360);
  revival.timeFillText = &UiLabel(scene, panel, "TimeFillText", {0.0f, 50.0f}, {300.0f, 200.0f}, 130.0f);
  // Here the video icon is a sprite tag inside the label, not a separate child, so the popup has
  // no icon to switch on or off.
  revival.watchAdsButton = &UiLabelledButton(scene, panel, "WatchAdsButton", {0.0f, -240.0f}, {500.0f, 120.0f},
                                             "button_green", "<sprite name=icon_ads> Revive", 54.0f);
  // The button's right edge at 385 and top edge at 355 both lie 25 units inside the corner of the
  // 820 by 760 panel.
  revival.closeButton = &UiTinted(
      UiLabelledButton(scene, panel, "CloseButton", {340.0f, 310.0f}, {90.0f, 90.0f}, "button_green", "X", 48.0f), kRed);
  revival.delayLoseTime = v.delayLoseTime;
  root.SetActive(false);
  return revival;
}

TrainGunProcess& BuildTrainGunProcess(engine::Scene& scene, engine::SceneObject& parent, const RewardPopupValues& v) {
  engine::SceneObject& root = Root(scene, parent, "TrainGunProcess", kLevelEndSortingOrder);
  TrainGunProcess& process = root.AddComponent<TrainGunProcess>();
  engine::SceneObject& panel = Panel(scene, root, {1000.0f, 760.0f});
  UiLabel(scene, panel, "Title", {0.0f, 300.0f}, {900.0f, 100.0f}, 68.0f, "NEXT REWARD");
  process.rewardText = &UiLabel(scene, panel, "RewardText", {0.0f, 200.0f}, {900.0f, 80.0f}, 52.0f);
  process.gift = &UiStillImage(scene, panel, "Gift", {0.0f, 60.0f}, {220.0f, 170.0f}, "gift_box", kGold).Object();
  process.gift->SetActive(false);
  UiStillImage(scene, panel, "Bar", {0.0f, -90.0f}, {720.0f, 60.0f}, "bar_back", kBarBack);
  // The fill is 20 narrower and 16 lower than the bar behind it, which leaves a border of 10 at
  // the ends and 8 above and below.
  process.processFill = &UiStillImage(scene, panel, "Fill", {0.0f, -90.0f}, {700.0f, 44.0f}, "bar_fill", kBarFill);
  process.processFill->SetType(engine::ImageType::Filled);
  process.processFill->SetFillMethod(engine::FillMethod::Horizontal);
  process.currentProcessText = &UiLabel(scene, panel, "Percent", {0.0f, -90.0f}, {300.0f, 60.0f}, 40.0f, "0%");
  // This button and the claim button share one place, so only one of the two can sensibly be shown
  // at a time. The smaller "No thanks" below goes with the claim button.
  process.continueNormalButton = &UiLabelledButton(scene, panel, "ContinueNormalButton", {0.0f, -230.0f},
                                                   {380.0f, 100.0f}, "button_green", "Continue", 48.0f);
  process.claimButton = &UiLabelledButton(scene, panel, "ClaimButton", {0.0f, -230.0f}, {420.0f, 110.0f},
                                          "button_green", "Claim", 52.0f);
  process.videoIcon =
      &UiStillImage(scene, process.claimButton->Object(), "VideoIcon", {-150.0f, 0.0f}, {76.0f, 76.0f}, "icon_ads").Object();
  process.continueClaimButton = &UiTinted(UiLabelledButton(scene, panel, "ContinueClaimButton", {0.0f, -330.0f},
                                                         {300.0f, 70.0f}, "button_green", "No thanks", 38.0f),
                                        kGrey);
  process.speedBase = v.speedBase;
  process.delayShowContinueButton = v.delayShowContinueButton;
  process.delayShowContinueClaimButton = v.delayShowContinueClaimButton;
  process.delayShowLightingFx = v.delayShowLightingFx;
  root.SetActive(false);
  return process;
}

}  // namespace

LevelEndPopups BuildLevelEndPopups(engine::Scene& scene, engine::SceneObject& uiParent, const LevelEndData& values) {
  // The scope lasts until the function returns, so all the popups are built within it.
  engine::Scene::BuildScope build(scene);
  // The returned rect isn't needed; the call is made for its effect on the parent, which the
  // popups are then laid out under.
  engine::RectTransform::Of(uiParent);
  LevelEndPopups out;
  out.trainGunProcess = &BuildTrainGunProcess(scene, uiParent, values.rewardPopup);
  out.winPopup = &BuildWinPopup(scene, uiParent, values.winPopup);
  out.revival = &BuildRevival(scene, uiParent, values.revival);
  // The loading panel sorts with the notices and not with the level-end popups, since a video is
  // asked for while one of those is open.
  engine::SceneObject& loading = Root(scene, uiParent, "AdLoadingPanel", kNoticeSortingOrder);
  UiLabel(scene, loading, "Text", {}, {900.0f, 120.0f}, 56.0f, "Loading video...");
  loading.SetActive(false);
  out.adLoadingPanel = &loading;
  return out;
}

}  // namespace game
