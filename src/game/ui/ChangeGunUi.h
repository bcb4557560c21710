// A change-gun button of the in-level screen: it carries one owned gun,
// equips it when tapped and then cools down (a radial fill and a count in
// seconds of game time, so it stands still while the game is paused). The
// game manager chooses which gun it carries next.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class SkeletonData;
class UiButton;
class UiImage;
class UiSkeleton;
class UiText;
}  // namespace engine

namespace game {

class ChangeGunUi : public engine::Component {
 public:
  void SetupStartData(int gunId, std::shared_ptr<const engine::SkeletonData> dataAsset, std::string_view gunName);
  void StartCooldown();
  // The button was tapped.
  void OnTap();

  bool IsShown() const;
  void SetShown(bool shown);
  bool IsCoolingDown() const { return isCoolingDown_; }
  bool IsInteractable() const { return isInteractable_; }
  bool IsGrayscale() const { return isGrayscale_; }
  const std::string& GunName() const { return gunName_; }
  int CooldownShown() const { return cooldownShown_; }

  engine::UiButton* changeButton = nullptr;
  engine::UiText* nameText = nullptr;
  engine::UiSkeleton* skeleton = nullptr;
  engine::UiImage* cooldownImg = nullptr;
  engine::UiText* cooldownText = nullptr;
  int gunId = 0;
  int cooldownTime = 3;

 protected:
  void OnCreate() override;

 private:
  void SetReady(bool ready);

  std::string gunName_;
  int cooldownShown_ = 0;
  bool isCoolingDown_ = false;
  bool isInteractable_ = true;
  bool isGrayscale_ = false;
};

}  // namespace game
