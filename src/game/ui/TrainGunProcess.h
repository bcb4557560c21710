// The reward bar between a won level and the win popup: it fills from the
// share reached after the previous level to the share reached now, and when
// it is full reveals the step's gun or train, claimed free or for a watched
// rewarded video; claiming unlocks it for good and equips it at once.
//
//   ShowProcess -> filling -> not full: continue (after a delay) -> win popup
//                          -> full: reveal -> claim [video] -> 1.5 s -> win popup
//                                          -> (paid steps) skip after a delay -> win popup
//
// A step whose reward is already owned (the last level replayed, a reward
// bought meanwhile) fills and reveals as usual but offers only continue: the
// same reward is never granted twice.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/rewards/RewardProcess.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class TrainGunProcess : public engine::Component {
 public:
  static constexpr float kClaimedHideDelay = 1.5f;
  static constexpr const char* kFillTween = "TrainGunProcessFill";
  // Room for this many granted rewards, so a claim in play does not grow the list.
  static constexpr std::size_t kRewardsRoom = 32;

  TrainGunProcess() { rewardsGranted.reserve(kRewardsRoom); }

  void ShowProcess(const RewardProcess& step, int levelJustPassed);
  void OnContinue();
  void OnClaim();

  bool IsShowing() const { return Object().ActiveSelf(); }
  bool IsFull() const { return isFull; }
  // The step's reward is unlocked already.
  bool IsOwned() const;
  const RewardProcess& Step() const { return rewardProcess; }
  // "Gun Cannon", "Train WarTrain"
  static std::string RewardName(const RewardProcess& step);
  // The same, written into `buffer` (cut at its end): no heap, for the frames after a win.
  static std::string_view RewardName(const RewardProcess& step, std::span<char> buffer);

  engine::UiImage* processFill = nullptr;
  engine::UiText* currentProcessText = nullptr;
  engine::UiText* rewardText = nullptr;
  engine::UiButton* continueNormalButton = nullptr;
  engine::UiButton* claimButton = nullptr;
  engine::SceneObject* videoIcon = nullptr;
  engine::UiButton* continueClaimButton = nullptr;
  engine::SceneObject* gift = nullptr;
  float speedBase = 0.6f;
  float delayShowContinueButton = 1.0f;
  float delayShowContinueClaimButton = 1.0f;
  float delayShowLightingFx = 1.0f;

  // Rewards granted in this scene, by name, for the level's report.
  std::vector<std::string> rewardsGranted;

 protected:
  void OnCreate() override;

 private:
  void SetFill(float fill);
  void Reveal();
  void ClaimSuccess();
  void Leave();
  void HideButtons();

  RewardProcess rewardProcess;
  bool isFull = false;
  bool isDone = false;
  int shownPercent_ = -1;
};

}  // namespace game
