#include "app/SimBot.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/abilities/AbilityGift.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/abilities/AbilityType.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/core/TweenID.h"
#include "game/level/LevelManager.h"
#include "game/level/Tutorial.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "engine/ui/RecyclingListView.h"
#include "game/combat/GunData.h"
#include "game/combat/GunInfo.h"
#include "game/ui/AbilityController.h"
#include "game/ui/GunShop.h"
#include "game/ui/GunUICellView.h"
#include "game/ui/GunUIRowView.h"
#include "game/ui/Home.h"
#include "game/ui/InGamePopup.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/Pause.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/Revival.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/UiManager.h"
#include "game/ui/WinPopup.h"

namespace app {

namespace {

// Best first. Damage and fire rate multiply everything else, so they lead;
// then more bullets per shot, then the hit and death effects, then health.
constexpr std::array<std::string_view, 11> kAbilityOrder = {
    "AttackBoost",  "AttackSpeedBoost", "Multishot", "DouBullet", "CriticalMaster", "Piercingshot",
    "BouncingBullet", "DiagonalBullet", "DeathBomb", "HpBoost",   "Heal",
};

}  // namespace

std::optional<SimBotKind> SimBot::KindFromName(std::string_view name) {
  if (name == "smart") {
    return SimBotKind::Smart;
  }
  if (name == "idle") {
    return SimBotKind::Idle;
  }
  return std::nullopt;
}

// The rank counts back from the end of the list: AttackBoost gives 11 - 0 = 11, Heal 11 - 10 = 1,
// and an unlisted name 0.
int SimBot::Preference(std::string_view abilityName) {
  for (std::size_t i = 0; i < kAbilityOrder.size(); ++i) {
    if (kAbilityOrder[i] == abilityName) {
      return static_cast<int>(kAbilityOrder.size() - i);
    }
  }
  return 0;
}

// With Heal, Multishot and AttackBoost on offer, the smart bot at 0.4 takes index 0. At exactly
// 0.5 the strict test fails, so the ranks 1, 9 and 11 decide and it takes index 2.
std::size_t SimBot::PickOffer(std::span<const std::string_view> offers, float percentHp) const {
  if (kind_ == SimBotKind::Idle) {
    return 0;
  }
  if (percentHp < kHealBelowPercentHp) {
    for (std::size_t i = 0; i < offers.size(); ++i) {
      if (offers[i] == "Heal") {
        return i;
      }
    }
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < offers.size(); ++i) {
    if (Preference(offers[i]) > Preference(offers[best])) {
      best = i;  // ties keep the earlier offer
    }
  }
  return best;
}

void SimBot::BeginGame(const game::LevelScene& scene) {
  scene_ = scene;
  purchases_.clear();
  gunPlayed_.clear();
  isShopVisited_ = false;
  isHomeShown_ = false;
  videosThisVisit_ = 0;
  isVideoRefused_ = false;
  pressedGunId_ = 0;
  settleFrames_ = 0;
  isAidOffForTutorial_ = false;
  BeginLevel();
  if (kind_ == SimBotKind::Smart && scene_.levelManager != nullptr && !scene_.levelManager->isAutoControlGun) {
    scene_.levelManager->SetAutoShootEnemy();  // the aid's toggle
  }
}

void SimBot::BeginLevel() {
  abilitiesTaken_.clear();
  giftsTaken_.clear();
  giftOpening_ = 0;
  giftCoinsSpent_ = 0;
  choicesTaken_ = 0;
  revivalsAnswered_ = 0;
  answeredRoll_ = 0;
  isRevivalTried_ = false;
  isMoreRewardTried_ = false;
  isLeaving_ = false;
  isShopVisitConsidered_ = false;
  // What was played is the gun the level starts with, whether play was pressed or the level followed on.
  const game::GunInfo* gun = scene_.gameManager != nullptr ? scene_.gameManager->CurrentGunInfo() : nullptr;
  gunPlayed_ = gun != nullptr ? gun->name : std::string();
}

std::vector<std::string> SimBot::TakePurchases() { return std::exchange(purchases_, {}); }

void SimBot::BeforeFrame() {
  // Nothing behind the loading screen can be pressed.
  if (scene_.loadingUi != nullptr && scene_.loadingUi->IsShowing()) {
    return;
  }
  // One press a frame, as a player's finger: an answer that opens the next
  // screen (giving up the revival opens the lose popup, which may ask for an
  // advert) is seen by the bot only on a later frame.
  if (scene_.noticePopup != nullptr && scene_.noticePopup->IsShowing() && scene_.noticePopup->yesButton->Click()) {
    return;
  }
  if (AnswerTutorial() || AnswerLeave() || AnswerHome() || AnswerRevival() || AnswerAbilityRoll()) {
    return;
  }
  if (AnswerGifts()) {
    return;
  }
  if (AnswerRewardBar()) {
    return;
  }
  AnswerLevelEnd();
}

bool SimBot::AnswerTutorial() {
  game::Tutorial* tutorial = game::Tutorial::Current();
  game::LevelManager* level = scene_.levelManager;
  if (tutorial == nullptr) {
    if (isAidOffForTutorial_ && level != nullptr && !level->isAutoControlGun) {
      level->SetAutoShootEnemy();  // the tutorial is over: the aid back on
    }
    isAidOffForTutorial_ = false;
    return false;
  }
  if (!tutorial->isInTutorial) {
    return false;  // not begun yet, or tapped and going this frame
  }
  // The aid would take the gun from the joystick the tutorial drags; a
  // player watching the tutorial leaves it off until it is done.
  if (level != nullptr && level->isAutoControlGun) {
    level->SetAutoShootEnemy();
    isAidOffForTutorial_ = true;
    return true;
  }
  if (tutorial->myButton == nullptr || tutorial->DemonstrationSeconds() < kTutorialTapAfter) {
    return false;
  }
  return tutorial->myButton->Click();
}

double SimBot::GunScore(int damage, float shootDuration) {
  return shootDuration > 0.0f ? static_cast<double>(damage) / static_cast<double>(shootDuration) : 0.0;
}

void SimBot::ConsiderShopVisit() {
  // Only in a whole game: a level scene on its own (a test rig) has no launch to come back through.
  if (kind_ != SimBotKind::Smart || isLeaving_ || isShopVisitConsidered_ || scene_.levelManager == nullptr ||
      scene_.levelManager->startCount == 0 || game::GameSession::InstanceIfAny() == nullptr) {
    return;
  }
  // Once the start choice is made and the level runs: a player's first free moment.
  const game::InGamePopup* screen = scene_.inGameScreen;
  if (screen == nullptr || !screen->Object().ActiveInScene() || screen->GetScene().GetTime().TimeScale() <= 0.0f ||
      (scene_.selectAbilityPopup != nullptr && scene_.selectAbilityPopup->IsShowing()) ||
      (scene_.uiManager != nullptr && scene_.uiManager->IsBarrierShown()) || game::Tutorial::Current() != nullptr ||
      !screen->GetScene().Tweens().IsActive(game::TweenID::TrainMoveToCheckpoint)) {
    return;  // the first checkpoint's travel has not begun (the start choice or the tutorial is still on)
  }
  isShopVisitConsidered_ = true;
  const ShopChoice choice = ChooseInShop();
  const int level = scene_.levelManager->currentLevel;
  // A gun to take only appears when coins or eggs have grown since the last
  // visit; a video to watch is worth one visit a level.
  if (choice.take != nullptr || (choice.watch != nullptr && level != lastShopVisitLevel_)) {
    isLeaving_ = true;
  }
}

bool SimBot::AnswerLeave() {
  ConsiderShopVisit();
  if (!isLeaving_ || scene_.inGameScreen == nullptr || !scene_.inGameScreen->Object().ActiveInScene()) {
    return false;
  }
  if (scene_.noticePopup != nullptr && scene_.noticePopup->IsShowing()) {
    return scene_.noticePopup->yesButton->Click();  // "Exit level"
  }
  if (scene_.pausePopup != nullptr && scene_.pausePopup->IsShowing()) {
    return scene_.pausePopup->exitLevelButton->Click();
  }
  return scene_.inGameScreen->pauseButton != nullptr && scene_.inGameScreen->pauseButton->Click();
}

bool SimBot::AnswerHome() {
  game::Home* home = scene_.home;
  const bool isHome = home != nullptr && home->Object().ActiveInScene();
  if (isHome && !isHomeShown_) {
    // Each time the home screen comes up is a new visit to the shop.
    isShopVisited_ = false;
    videosThisVisit_ = 0;
    isVideoRefused_ = false;
  }
  isHomeShown_ = isHome;
  if (!isHome) {
    return false;
  }
  if (scene_.gunShop != nullptr && scene_.gunShop->IsShowing()) {
    AnswerShop();
    return true;
  }
  if (kind_ == SimBotKind::Smart && !isShopVisited_ && home->gunShopButton != nullptr &&
      home->gunShopButton->Click()) {
    isShopVisited_ = true;
    lastShopVisitLevel_ = scene_.levelManager != nullptr ? scene_.levelManager->currentLevel : 0;
    return true;
  }
  if (home->playButton != nullptr) {
    home->playButton->Click();
  }
  return true;
}

void SimBot::NoteUnlocks() {
  if (pressedGunId_ == 0 || scene_.gameManager == nullptr) {
    return;
  }
  const game::GunInfo* gun = scene_.gameManager->CurrentGunInfoBy(pressedGunId_);
  if (gun != nullptr && gun->IsUnlocked()) {
    purchases_.push_back(gun->name);
  } else if (gun != nullptr && gun->unlockType == game::UnlockType::AdsReward &&
             gun->CurrentAdsWatched() == videoCountBefore_) {
    isVideoRefused_ = true;  // the video could not be had: no more this visit
  }
  pressedGunId_ = 0;
}

bool SimBot::PressCard(int gunId) {
  game::GunShop& shop = *scene_.gunShop;
  if (shop.scroller == nullptr) {
    return false;
  }
  const int perRow = std::max(1, shop.numberOfCellsPerRow);
  shop.scroller->JumpToIndex((gunId - 1) / perRow);  // the player's scroll to its row
  for (engine::ListCellView* row : shop.scroller->VisibleCells()) {
    for (game::GunUICellView* card : static_cast<game::GunUIRowView*>(row)->cellviews) {
      if (card != nullptr && card->gunInfo != nullptr && card->gunInfo->Id() == gunId && card->actionButton != nullptr) {
        return card->actionButton->Click();
      }
    }
  }
  return false;
}

SimBot::ShopChoice SimBot::ChooseInShop() const {
  ShopChoice choice;
  const game::GameManager& gm = *scene_.gameManager;
  if (gm.gunData == nullptr) {
    return choice;
  }
  const game::GunInfo* inUse = gm.CurrentGunInfo();
  const double inUseScore = inUse != nullptr ? GunScore(inUse->damage, inUse->shootDuration) : 0.0;
  double takeScore = inUseScore;
  int watchLeft = 0;
  double watchScore = 0.0;
  // The shop's cards, in its order: every gun of the table but the placeholder.
  for (std::size_t id = 1; id < gm.gunData->guns.size(); ++id) {
    const game::GunInfo* gun = &gm.gunData->guns[id];
    const game::GunCardState state =
        game::GunUICellView::StateFor(*gun, gm.currentGunIndex, gm.CurrentCoin(), gm.CurrentEgg());
    const double score = GunScore(gun->damage, gun->shootDuration);
    if (score <= inUseScore) {
      continue;
    }
    if (state.actionTap == game::GunCardTap::Equip || state.actionTap == game::GunCardTap::BuyByCoin ||
        state.actionTap == game::GunCardTap::BuyByEgg) {
      if (score > takeScore) {
        choice.take = gun;
        takeScore = score;
      }
    } else if (state.actionTap == game::GunCardTap::WatchVideo) {
      const int left = gun->price - gun->CurrentAdsWatched();
      if (choice.watch == nullptr || left < watchLeft || (left == watchLeft && score > watchScore)) {
        choice.watch = gun;
        watchLeft = left;
        watchScore = score;
      }
    }
  }
  return choice;
}

bool SimBot::AnswerShop() {
  game::GunShop& shop = *scene_.gunShop;
  if (shop.IsVideoPending() || settleFrames_ > 0) {
    settleFrames_ = std::max(0, settleFrames_ - 1);
    return true;
  }
  NoteUnlocks();
  const ShopChoice choice = ChooseInShop();
  const game::GunInfo* take = choice.take;
  const game::GunInfo* watch = choice.watch;
  // A press settles within a few frames (the equip's 0.1 s, a video's punch).
  constexpr int kSettleFrames = 40;
  if (take != nullptr) {
    const bool isOwned = take->IsUnlocked();
    if (PressCard(take->Id())) {
      pressedGunId_ = isOwned ? 0 : take->Id();
      settleFrames_ = kSettleFrames;
    }
    return true;
  }
  if (watch != nullptr && videosThisVisit_ < kVideosPerVisit && !isVideoRefused_) {
    const int before = watch->CurrentAdsWatched();
    if (PressCard(watch->Id())) {
      ++videosThisVisit_;
      pressedGunId_ = watch->Id();
      videoCountBefore_ = before;
      settleFrames_ = kSettleFrames;
    }
    return true;
  }
  if (shop.closeButton != nullptr) {
    shop.closeButton->Click();
  }
  return true;
}

bool SimBot::AnswerGifts() {
  game::AbilityGiftEndCheckpoint* popup = scene_.abilityGift;
  if (popup == nullptr || !popup->IsShowing()) {
    return false;
  }
  if (popup->ShownCount() != giftOpening_) {
    giftOpening_ = popup->ShownCount();
    giftPressed_.fill(false);
    giftRecorded_.fill(false);
  }
  // A gift paid by video is taken when the video ends: record it then.
  for (std::size_t i = 0; i < popup->abilityGifts.size(); ++i) {
    const game::AbilityGift* card = popup->abilityGifts[i];
    if (card != nullptr && giftPressed_[i] && !giftRecorded_[i] && card->IsTaken()) {
      giftRecorded_[i] = true;
      giftsTaken_.emplace_back(game::AbilityTypeName(card->OfferedAbility().abilityType));
    }
  }
  if (!popup->IsTakingPresses()) {
    return false;  // a video under way, or the crew's upgrade scene
  }
  if (kind_ == SimBotKind::Smart) {
    bool isAnyToCome = false;
    for (std::size_t i = 0; i < popup->abilityGifts.size(); ++i) {
      game::AbilityGift* card = popup->abilityGifts[i];
      if (card == nullptr || giftPressed_[i] || !card->Object().ActiveInScene() || card->IsTaken()) {
        continue;
      }
      if (!card->IsReady()) {
        isAnyToCome = true;  // still growing
        continue;
      }
      // Coins when the card is priced in coins (there are enough), else its video.
      giftPressed_[i] = true;
      const bool isCoins = card->Form() == game::AbilityGift::PriceForm::Coins;
      if (card->watchAdsOrBuyButton != nullptr && card->watchAdsOrBuyButton->Click()) {
        if (card->IsTaken()) {
          giftCoinsSpent_ += isCoins ? card->price : 0;
          giftRecorded_[i] = true;
          giftsTaken_.emplace_back(game::AbilityTypeName(card->OfferedAbility().abilityType));
        }
        return true;
      }
    }
    if (isAnyToCome) {
      return false;
    }
  }
  engine::UiButton* next = popup->nextCheckpointButton;
  if (next == nullptr) {
    popup->NextCheckpoint();  // a popup built without its button
    return true;
  }
  return next->Object().ActiveInScene() && next->Click();
}

bool SimBot::AnswerAbilityRoll() {
  game::SelectAbilityPopup* popup = scene_.selectAbilityPopup;
  // One press per opening: the popup stays up a moment after the choice.
  if (popup == nullptr || !popup->IsShowing() || popup->ShownCount() == answeredRoll_) {
    return false;
  }
  std::array<std::string_view, 3> offers{};
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const game::AbilityController* reel = popup->scrollers[i];
    if (reel == nullptr || reel->selectAbilityRepresentButton == nullptr ||
        !reel->selectAbilityRepresentButton->IsInteractable()) {
      return false;  // still spinning
    }
    offers[i] = game::AbilityTypeName(reel->currentAbility.abilityType);
  }
  const float percentHp = scene_.train != nullptr ? scene_.train->PercentHp() : 1.0f;
  const std::size_t pick = PickOffer(offers, percentHp);
  const game::AbilityController& reel = *popup->scrollers[pick];
  const std::string taken(game::AbilityTypeName(reel.currentAbility.abilityType));
  if (!reel.selectAbilityRepresentButton->Click()) {
    return false;
  }
  answeredRoll_ = popup->ShownCount();
  abilitiesTaken_.push_back(taken);
  ++choicesTaken_;
  return true;
}

bool SimBot::AnswerRevival() {
  game::Revival* revival = scene_.revival;
  if (revival == nullptr || !revival->IsShowing() || revival->CurrentState() != game::Revival::State::Counting) {
    return false;
  }
  if (kind_ == SimBotKind::Smart && !isRevivalTried_) {
    if (!revival->watchAdsButton->Click()) {
      return false;
    }
    isRevivalTried_ = true;
    ++revivalsAnswered_;
    return true;
  }
  // Idle, or the video could not be had: the close button.
  if (!revival->closeButton->Click()) {
    return false;
  }
  if (kind_ == SimBotKind::Idle) {
    ++revivalsAnswered_;
  }
  return true;
}

bool SimBot::AnswerRewardBar() {
  game::TrainGunProcess* bar = scene_.trainGunProcess;
  if (bar == nullptr || !bar->IsShowing()) {
    return false;
  }
  if (kind_ == SimBotKind::Smart && bar->claimButton->Click()) {
    return true;
  }
  return bar->continueNormalButton->Click() || bar->continueClaimButton->Click();
}

void SimBot::AnswerLevelEnd() {
  game::WinPopup* popup = scene_.winPopup;
  if (popup == nullptr || !popup->IsShowing()) {
    return;
  }
  if (!popup->IsWin()) {
    popup->replayButton->Click();
    return;
  }
  const bool isNoThanksUp = popup->noThankButton->Object().ActiveInScene();
  if (kind_ == SimBotKind::Idle) {
    // The free first win has no "No thanks": its x-reward is the way out.
    if (!popup->noThankButton->Click() && !isMoreRewardTried_ && popup->botObj->ActiveInScene() &&
        !isNoThanksUp && popup->moreRewardButton->Click()) {
      isMoreRewardTried_ = true;
    }
    return;
  }
  if (!isMoreRewardTried_) {
    const int best = *std::max_element(popup->coinRates.begin(), popup->coinRates.end());
    if (popup->CurrentRateValue() == best && popup->moreRewardButton->Click()) {
      isMoreRewardTried_ = true;
    }
    return;
  }
  popup->noThankButton->Click();
}

}  // namespace app
