/*
 * Runs one ability reel from load to choice. Reload swaps in the entries, JumpToSpecifiedIndex
 * starts a looping scroll tween to the last of them, FollowSpin keeps the label in step, and
 * EndSpin snaps the list, whose callback ScrollerSnapped records the result and arms the button.
 * All of these steps share _data, which holds pointers the reel does not own, so the abilities
 * must stay alive and in place while they are loaded. InitDelegate has to run with scroller set
 * before a load, or the list has no source for its cells.
 */
#include "game/ui/AbilityController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/audio/SoundManager.h"
#include "game/ui/AbilityCellView.h"
#include "game/ui/SelectAbilityPopup.h"

namespace game {

namespace {

constexpr const char* kSpinId = "AbilityScrollSpin";
constexpr float kRollSoundFadeTime = 1.0f;

}  // namespace

void AbilityController::OnCreate() { InitDelegate(); }

void AbilityController::InitDelegate() {
  // A delegate already in place ends the call, so repeated calls register nothing twice. With no
  // scroller nothing is recorded either, and a later call can still do the work.
  if (scroller == nullptr || scroller->Delegate() != nullptr) {
    return;
  }
  scroller->SetDelegate(this);
  scroller->SetSnappedCallback(
      [this](engine::RecyclingListView& view, int cellIndex, int dataIndex, engine::ListCellView* cell) {
        ScrollerSnapped(view, cellIndex, dataIndex, cell);
      });
}

// The three maxima are taken separately and may come from different abilities: names of 5 and 12
// characters reserve 12, whichever entry has the longest conflict list.
void AbilityController::MakeRoomFor(const std::vector<Ability>& catalogue) {
  _data.reserve(catalogue.size());
  std::size_t name = 0;
  std::size_t sprite = 0;
  std::size_t conflicts = 0;
  for (const Ability& ability : catalogue) {
    name = std::max(name, ability.name.size());
    sprite = std::max(sprite, ability.sprite.size());
    conflicts = std::max(conflicts, ability.conflictAbilities.size());
  }
  currentAbility.name.reserve(name);
  currentAbility.sprite.reserve(sprite);
  currentAbility.conflictAbilities.reserve(conflicts);
  if (scroller != nullptr) {
    scroller->PrepareFor(static_cast<int>(catalogue.size()), height);
  }
}

void AbilityController::Reload(const std::vector<const Ability*>& abilities) {
  // The list reads its count and cells from _data through the delegate methods, so the entries are
  // replaced before ReloadData asks for them.
  _data = abilities;
  isStopped = false;
  if (scroller != nullptr) {
    // A spin left running would go on moving the list away from the top after the reload.
    GetScene().Tweens().Kill(scroller->Object());
    scroller->ReloadData(0.0f);
  }
}

void AbilityController::JumpToSpecifiedIndex(bool isMid, bool /*isLast*/, engine::AudioSource* rollAbilitySound) {
  if (scroller == nullptr || _data.empty()) {
    return;
  }
  isStopped = false;
  engine::TweenManager& tweens = GetScene().Tweens();
  // A reel spins once at a time; the id is shared by the three reels, so a
  // spin still running on this reel is found by its target.
  tweens.Kill(scroller->Object());
  // The roll sound's source belongs to the sound pool: by the end of the spin
  // it may have gone back and be playing something else. Its clip now tells.
  const engine::AudioClip* rollClip = rollAbilitySound != nullptr ? rollAbilitySound->Clip() : nullptr;
  // With the default offset of -60 the tween ends 60 units short of the last entry's own position,
  // and the snap covers the rest. The empty check above keeps the index from becoming -1.
  const float target = scroller->ScrollPositionOfIndex(static_cast<int>(_data.size()) - 1) + offsetPosition;
  // Speed-based means speedSpin is a rate, not a duration: at 4000, a pass of 6000 units takes 1.5
  // seconds and two passes take 3.
  engine::UiTweens::ScrollPosition(tweens, *scroller, target, speedSpin)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetLoops(loopCount, engine::LoopType::Restart)
      .SetId(kSpinId)
      .OnUpdate([this] { FollowSpin(); })
      .OnComplete([this, isMid, rollAbilitySound, rollClip] { EndSpin(isMid, rollAbilitySound, rollClip); });
}

void AbilityController::FollowSpin() {
  // The probe moves with the scroll position: at scroll 250 it reads the list at 350. A missing or
  // unfilled cell leaves the previous label standing.
  auto* cell = static_cast<AbilityCellView*>(scroller->CellAtPosition(scroller->ScrollPosition() + kLabelProbe));
  if (cell != nullptr && cell->ability != nullptr) {
    ShowLabel(*cell->ability);
  }
}

void AbilityController::EndSpin(bool isMid, engine::AudioSource* rollAbilitySound,
                                const engine::AudioClip* rollClip) {
  // Only the middle reel fades the sound, so one roll gets one fade. A source that is inactive or
  // holds another clip is left alone, since fading it would silence an unrelated sound.
  if (isMid && rollAbilitySound != nullptr && rollAbilitySound->Object().ActiveInScene() &&
      rollAbilitySound->Clip() == rollClip) {
    rollAbilitySound->FadeVolume(0.0f, kRollSoundFadeTime).OnComplete([rollAbilitySound] {
      // Stopping comes before the volume is restored, so the tail is not heard at full volume and
      // the source's next sound does not start muted.
      rollAbilitySound->Stop();
      rollAbilitySound->SetVolume(1.0f);
    });
  }
  scroller->Snap();
  PlaySound(SingleSoundFx::SnapAbility);
}

void AbilityController::ShowLabel(const Ability& ability) {
  // Only on a change: the label is redrawn when the icon under the probe changes, not every frame.
  if (nameText != nullptr && nameText->Text() != ability.name) {
    nameText->SetText(ability.name);
  }
  if (borderImg == nullptr) {
    return;
  }
  const AbilityBorderData* frames = abilityBorder;
  if (frames == nullptr) {
    if (AbilitesSystem* abilities = AbilitesSystem::InstanceIfAny()) {
      frames = &abilities->registry.abilityBorder;
    }
  }
  if (frames != nullptr && borderImg->Sprite() != frames->For(ability.abilityGenType)) {
    borderImg->SetSprite(frames->For(ability.abilityGenType));
  }
  // The group indexes a fixed array, so a value outside it keeps the previous tint instead of
  // reading past the end.
  const int group = static_cast<int>(ability.abilityGenType);
  if (group >= 0 && group < kAbilityGenCount) {
    borderImg->SetColor(groupColors[static_cast<std::size_t>(group)]);
  }
}

void AbilityController::ScrollerSnapped(engine::RecyclingListView& /*view*/, int /*cellIndex*/, int dataIndex,
                                        engine::ListCellView* /*cellView*/) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) {
    return;
  }
  const Ability& stopped = *_data[static_cast<std::size_t>(dataIndex)];
  ShowLabel(stopped);
  // A copy, because the button's listener reads currentAbility when tapped, by which time _data
  // may have been replaced.
  currentAbility = stopped;
  isStopped = true;
  if (selectAbilityRepresentButton != nullptr) {
    // Listeners add up; without this, a second stop would make one tap choose twice.
    selectAbilityRepresentButton->RemoveAllListeners();
    selectAbilityRepresentButton->AddListener([this] {
      PlaySound(SingleSoundFx::Tap);
      AbilitesSystem::Instance().ChooseAbilityEndWave(currentAbility.abilityGenType, currentAbility.abilityType,
                                                      GetTransform().Position());
    });
  }
  if (isLast) {
    AbilitesSystem::Instance().EnableButtonScroll();
    if (selectAbilityPopup != nullptr) {
      selectAbilityPopup->ShowClaimAllButton();
    }
  }
}

void AbilityController::ResetButton() {
  if (selectAbilityRepresentButton != nullptr) {
    selectAbilityRepresentButton->RemoveAllListeners();
    selectAbilityRepresentButton->SetInteractable(false);
  }
}

void AbilityController::ResetScrollPosition() {
  if (scroller != nullptr) {
    // The spin is killed first, or its next update would overwrite the position set here.
    GetScene().Tweens().Kill(scroller->Object());
    scroller->SetScrollPosition(scroller->ScrollPositionOfIndex(0));
  }
  ResetButton();
}

int AbilityController::CellCount(engine::RecyclingListView& /*list*/) { return static_cast<int>(_data.size()); }

float AbilityController::CellSize(engine::RecyclingListView& /*list*/, int /*dataIndex*/) { return height; }

void AbilityController::FillCell(engine::RecyclingListView& /*list*/, engine::ListCellView& cell, int dataIndex) {
  if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size())) {
    // The cast is unchecked: the list's template must carry an AbilityCellView. The cell receives
    // the ability itself, not the slot in _data, so the address it keeps does not depend on this
    // vector's storage.
    static_cast<AbilityCellView&>(cell).SetData(*_data[static_cast<std::size_t>(dataIndex)]);
  }
}

}  // namespace game
