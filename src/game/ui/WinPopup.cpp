/*
 * Pays the level's coins, shows the outcome and, after a win, offers to multiply the sum. Show
 * pays the base amount and picks WinForm or LoseForm; WinForm counts the sum up and then starts
 * the arrow, whose position selects the rate. OnMoreReward stops the arrow, and PayMultiplied adds
 * what the rate gives beyond the base. The flags isClosing and isWaitingVideo turn away repeated
 * presses on that button. The popup's tweens target its own object, so Show can clear those of an
 * earlier opening.
 */
#include "game/ui/WinPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyPooling.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/level/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {

// "250<sprite name=coin1>", written into the text without a temporary string.
void ShowCoins(engine::UiText& text, int n) { text.SetTextFormatted("{}{}", n, WinPopup::kCoinTag); }

// Accepts null, so callers can pass parts that were not wired without a check of their own.
void SetShown(engine::SceneObject* object, bool shown) {
  if (object != nullptr) {
    object->SetActive(shown);
  }
}

}  // namespace

// Turns the arrow's place between startX and endX into a percentage and cuts it into zones of 20.
// With a range of -200 to 200 and the arrow at 50, p is 62.5 and the zone is 62 / 20 = 3. At endX
// p is 100 and the zone would be 5, which the clamp brings back to 4 for five rates. A range of no
// length counts as 0 percent.
int WinPopup::ZoneAt(float arrowX, float startX, float endX, int rateCount) {
  if (rateCount <= 0) {
    return 0;
  }
  const float span = endX - startX;
  const float p = span != 0.0f ? (arrowX - startX) / span * 100.0f : 0.0f;
  const int zone = static_cast<int>(p) / 20;
  return std::clamp(zone, 0, rateCount - 1);
}

void WinPopup::OnCreate() {
  if (moreRewardButton != nullptr) {
    moreRewardButton->AddListener([this] { OnMoreReward(); });
  }
  if (noThankButton != nullptr) {
    noThankButton->AddListener([this] { OnNoThanks(); });
  }
  if (replayButton != nullptr) {
    replayButton->AddListener([this] { OnReplay(); });
  }
}

bool WinPopup::IsShowing() const { return Object().ActiveSelf(); }

float WinPopup::ArrowX() const { return triangle != nullptr ? triangle->AnchoredPosition().x : startPointX; }

int WinPopup::CurrentRateValue() const {
  // With no rates the multiplier is 1, so a multiplied payment adds nothing.
  return coinRates.empty() ? 1 : coinRates[static_cast<std::size_t>(std::clamp(currentRate, 0, static_cast<int>(coinRates.size()) - 1))];
}

void WinPopup::Show(bool win) {
  isWin = win;
  isClosing = false;
  isWaitingVideo = false;
  ++shownCount;
  if (!win) {
    if (AdsManager* ads = AdsManager::InstanceIfAny()) {
      ads->CheckAndShowInterstitial(InterAdType::NoThankWinLose);
    }
  }
  GameManager& gm = GameManager::Instance();
  const int c = gm.coinLostInLevel;
  engine::TweenManager& tweens = GetScene().Tweens();
  // A count-up, arrow or delayed button left from an earlier opening would otherwise go on writing
  // into this one.
  tweens.Kill(Object());
  SetShown(noThankButton != nullptr ? &noThankButton->Object() : nullptr, false);
  SetShown(botObj, false);
  // The base sum is paid here, before the player chooses anything, so closing the popup early
  // loses none of it.
  gm.IncreaseCoinWithoutDisplay(c);
  coinsPaid = c;
  eggsPaid = 0;
  lostCoin = 0;
  // No real amount equals -1, so the first UpdateMultiplier writes its text even when the product
  // is 0.
  shownWithRate_ = -1;
  if (lostCoinText != nullptr) {
    ShowCoins(*lostCoinText, 0);
  }
  Object().SetActive(true);
  if (gm.eggLostCount > 0) {
    gm.IncreaseEggWithoutDisplay(1);  // exactly one egg, however many were counted
    eggsPaid = 1;
    if (lostEggText != nullptr) {
      lostEggText->SetTextFormatted("{}{}", gm.eggLostCount, kEggTag);
      lostEggText->Object().SetActive(true);
    }
  } else if (lostEggText != nullptr) {
    lostEggText->Object().SetActive(false);
  }
  if (win) {
    WinForm(c);
  } else {
    LoseForm(c);
  }
}

void WinPopup::WinForm(int c) {
  const LevelManager* level = LevelManager::InstanceIfAny();
  const int current = level != nullptr ? level->CurrentLevel() : 1;
  isFreeMoreReward = false;
  // The free multiplier is offered only while CurrentLevel is 2 and the saved key is still 0; a
  // win at any other level sets the key and so closes the offer.
  if (current != 2) {
    SavedStore::SetInt(SavedKeyName::FreeMoreRewardTutorial, 1);
  } else if (SavedStore::GetInt(SavedKeyName::FreeMoreRewardTutorial, 0) == 0) {
    isFreeMoreReward = true;
    SetShown(handGraphic, true);
    SetShown(videoIcon, false);
  }
  SetShown(rewardBar, true);
  SetShown(halo, true);
  SetShown(mainWin, true);
  SetShown(replayButton != nullptr ? &replayButton->Object() : nullptr, false);
  SetShown(mainLose, false);
  if (titleText != nullptr) {
    titleText->SetText("VICTORY");
  }
  if (lostCoinText != nullptr) {
    ShowCoins(*lostCoinText, c);
  }
  PlaySound(SingleSoundFx::Win);
  PlaySound(SingleSoundFx::Firework);
  AnalyticsEvents::Instance().PushEventVersionAndLevelWin("LEVEL_WIN_", "");
  if (triangle != nullptr) {
    triangle->SetAnchoredPosition({startPointX, triangle->AnchoredPosition().y});
  }
  // Takes c because lostCoin is still 0 until the count-up runs; the arrow has just been put at
  // its start, so the rate is the one found there.
  UpdateMultiplier(c);

  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.IntValue(0, c, kCountUpSeconds, [this](int v) {
         lostCoin = v;
         if (lostCoinText != nullptr) {
           ShowCoins(*lostCoinText, v);
         }
       })
      .SetEase(engine::Ease::Linear)
      .SetTarget(&Object())
      .OnComplete([this, c] {
        // From here lostCoin holds the full sum, which the moving arrow and PayMultiplied
        // multiply. It is set before the arrow starts for that reason.
        lostCoin = c;
        SetShown(botObj, true);
        StartArrow();
        // With the free reward noThankButton stays hidden; otherwise it appears delayNothankButton
        // seconds after the count ends.
        if (!isFreeMoreReward) {
          GetScene()
              .Tweens()
              .CreateSequence()
              .AppendInterval(delayNothankButton)
              .AppendCallback([this] { SetShown(noThankButton != nullptr ? &noThankButton->Object() : nullptr, true); })
              .SetTarget(&Object());
        }
      });
}

void WinPopup::StartArrow() {
  if (triangle == nullptr) {
    return;
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  auto move = [this](float v) {
    triangle->SetAnchoredPosition({v, triangle->AnchoredPosition().y});
    UpdateMultiplier(lostCoin);
  };
  // One round goes out and back in twice triangleMoveDur and ends where it began, so the restart
  // makes no jump. It repeats without end, and the id lets other methods pause and resume it.
  tweens.CreateSequence()
      .Append(tweens.FloatValue(startPointX, endPointX, triangleMoveDur, move).SetEase(engine::Ease::InOutSine))
      .Append(tweens.FloatValue(endPointX, startPointX, triangleMoveDur, move).SetEase(engine::Ease::InOutSine))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetId(kArrowTween)
      .SetTarget(&Object());
}

void WinPopup::UpdateMultiplier(int n) {
  currentRate = ZoneAt(ArrowX(), startPointX, endPointX, static_cast<int>(coinRates.size()));
  // Written only when it changes: the arrow moves every frame, the amount only between zones.
  const int shown = n * CurrentRateValue();
  if (lostCoinWithRateText != nullptr && shown != shownWithRate_) {
    shownWithRate_ = shown;
    ShowCoins(*lostCoinWithRateText, shown);
  }
}

// A loss has no count-up and no arrow: c is written at once and lostCoin stays 0.
void WinPopup::LoseForm(int c) {
  ReturnEnemies();
  SetShown(rewardBar, false);
  SetShown(halo, false);
  SetShown(mainWin, false);
  SetShown(replayButton != nullptr ? &replayButton->Object() : nullptr, true);
  SetShown(mainLose, true);
  if (titleText != nullptr) {
    titleText->SetText("YOU DIED!");
  }
  if (lostCoinText != nullptr) {
    ShowCoins(*lostCoinText, c);
  }
  PlaySound(SingleSoundFx::Lose);
  AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_LOSE_", "");
}

void WinPopup::ReturnEnemies() {
  if (EnemyPooling* enemies = EnemyPooling::Instance()) {
    enemies->ReturnAllToPool();
  }
}

void WinPopup::PayMultiplied() {
  // Show has already paid the sum once, so only the surplus is added: 250 coins at a rate of 3
  // give 750 - 250 = 500.
  const int extra = CurrentRateValue() * lostCoin - lostCoin;
  GameManager::Instance().InCreaseCoin(extra);
  coinsPaid += extra;
}

void WinPopup::OnMoreReward() {
  if (isClosing || !isWin || isWaitingVideo) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  engine::TweenManager& tweens = GetScene().Tweens();
  // Stopped before the rate is worked out again, so the rate paid is the one the arrow is seen
  // resting on.
  tweens.Pause(kArrowTween);
  UpdateMultiplier(lostCoin);
  if (isFreeMoreReward) {
    UiManager::Instance().ShowBarrier();
    PayMultiplied();
    SavedStore::SetInt(SavedKeyName::FreeMoreRewardTutorial, 1);
    SetShown(handGraphic, false);
    // Set before the delay so that presses in the meantime are refused. Close does not test the
    // flag, so the delayed call still goes through.
    isClosing = true;
    tweens.CreateSequence()
        .AppendInterval(kFreeRewardCloseDelay)
        .AppendCallback([this] {
          SetShown(videoIcon, true);
          isFreeMoreReward = false;
          UiManager::Instance().DisableBarrier();
          Close(true);
        })
        .SetTarget(&Object());
    return;
  }
  // A second tap while the video is awaited does nothing.
  isWaitingVideo = true;
  AdsManager::Instance().CheckAndShowVideoReward(
      [this] {
        isWaitingVideo = false;
        // ClickAndClose does not look at isWaitingVideo, so the popup may have closed during the
        // wait; then nothing more is paid.
        if (isClosing) {
          return;
        }
        PayMultiplied();
        Close(true);
      },
      [this] {
        isWaitingVideo = false;
        // No reward came, so the arrow moves on from where it stopped and the player can try
        // again.
        GetScene().Tweens().Play(kArrowTween);
      });
}

void WinPopup::ClickAndClose() {
  if (isClosing) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  Close(true);
}

void WinPopup::Close(bool isShowLoading) {
  isClosing = true;
  UiManager& ui = UiManager::Instance();
  const LevelManager* level = LevelManager::InstanceIfAny();
  if (isWin && level != nullptr && (level->CurrentLevel() == 5 || level->CurrentLevel() == 9)) {
    ui.ShowRate();
  }
  // A loss's clean-up (the boss, the crew) goes with the level's scene,
  // which the next level replaces.
  PlaySound(SingleSoundFx::CollectCoin);
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Pause(kArrowTween);
  Object().SetActive(false);
  // Ends the tweens of the whole scene, not just this popup's, so the loading screen has to be
  // opened after it.
  tweens.KillAll();
  if (isShowLoading && ui.loadingUi != nullptr) {
    ui.loadingUi->ShowLoadingLevel(true);
  }
  ReturnEnemies();
  GameManager& gm = GameManager::Instance();
  // Adding 0 leaves the balances unchanged; the calls follow up on the payments Show made through
  // the WithoutDisplay variants.
  gm.InCreaseCoin(0);
  gm.InCreaseEgg(0);
}

}  // namespace game
