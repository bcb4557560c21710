// Builds the level's end and advert screens under the level's canvas: the
// win/lose popup with its multiplier bar, the revival offer, the reward bar,
// and the loading panel a rewarded request shows while it waits for a
// video. Each is a full-screen root (drawn above the in-level screen and the
// ability popup) holding a dimmed backdrop that swallows stray touches and a
// board, laid out on the 1920x1080 reference canvas:
//
//   WinPopup:  Title, LostCoin, LostEgg, MainWin / MainLose, Halo, Hand,
//              BotObj { RewardBar { Zone0..n, Triangle, MoreRewardButton
//              (VideoIcon, LostCoinWithRate) }, NoThankButton }, ReplayButton
//   Revival:   Title, CircleFill, TimeFillText, WatchAdsButton, CloseButton
//   TrainGunProcess: Title, RewardText, Gift, Bar, Fill, Percent,
//              ContinueNormalButton, ClaimButton (VideoIcon), ContinueClaimButton
//   AdLoadingPanel: a line of text
//
// The values a designer tunes (multipliers, delays, the countdown, the fill
// speed) come from the level-end data; the layout is the screens' artwork.
// Everything starts hidden. Nothing here reaches for a manager.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class Revival;
class TrainGunProcess;
class WinPopup;
struct LevelEndData;

struct LevelEndPopups {
  WinPopup* winPopup = nullptr;
  Revival* revival = nullptr;
  TrainGunProcess* trainGunProcess = nullptr;
  engine::SceneObject* adLoadingPanel = nullptr;
};

// Draw order of the roots: above the ability popup.
inline constexpr int kLevelEndSortingOrder = 30;
// The advert's loading panel: above the level end, with the confirm popup.
inline constexpr int kNoticeSortingOrder = 40;

LevelEndPopups BuildLevelEndPopups(engine::Scene& scene, engine::SceneObject& uiParent, const LevelEndData& values);

}  // namespace game
