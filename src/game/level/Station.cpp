/*
 * Plays the gates and times the crew's moves around a stop. Gate calls go through PlayGate, which
 * keeps at most one callback waiting per gate skeleton; the timed sequences go through
 * AfterSeconds, which finds a free slot in timers_. Both end in RunOnce, which empties the place
 * before the callback runs, so the callback can start the next wait there. isCrewBesideTrack_
 * links the sequences: showing the crew sets it, and JumpCrewFightersBackOn clears it.
 */
#include "game/level/Station.h"

#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseStaff.h"
#include "game/combat/CharacterController.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {
constexpr const char* kOpen = "Open_Start";
constexpr const char* kClose = "Close_Start";
}  // namespace

Station::Station() { timers_.reserve(kTimers); }

void Station::SetupStationOrCheckpoint(const engine::Vector3& spawnPos, bool isCheckpoint) {
  // Both gates close, without a callback.
  isLeftGateOpen = false;
  isRightGateOpen = false;
  // On a gate with a skeleton, the null callback also drops one still waiting, so an opening cut
  // short by this set-up reports nothing.
  PlayGate(leftGate, kClose, nullptr);
  PlayGate(rightGate, kClose, nullptr);
  isCheckpointLook = isCheckpoint;
  offset = isCheckpoint ? checkpointGateX : stationGateX;
  for (engine::SkeletonAnimation* gate : {leftGate, rightGate}) {
    if (gate != nullptr) {
      const float side = gate == leftGate ? -1.0f : 1.0f;
      engine::Transform& t = gate->GetTransform();
      t.SetLocalPosition({side * offset, t.LocalPosition().y, 0.0f});
    }
  }
  // Shifting by offset puts the left gate at the spawn point, given gates that are direct,
  // unscaled children: spawn x 30 with stationGateX 6 centres the station at 36, with its gates at
  // 30 and 42.
  GetTransform().SetPosition({spawnPos.x + offset, spawnPos.y, spawnPos.z});
}

void Station::OpenRightGate(Action completeAction) {
  PlaySound(SingleSoundFx::GateOpen);
  PlayGate(rightGate, kOpen, [this, action = std::move(completeAction)] {
    // Asked when the animation ends, not when it starts, since the screen may have changed in
    // between.
    if (GameManager::Instance().screenName != ScreenName::InGame) {
      return;
    }
    isRightGateOpen = true;
    if (action) {
      action();
    }
  });
}

void Station::CloseRightGate() {
  isRightGateOpen = false;
  PlayGate(rightGate, kClose, nullptr);
}

void Station::OpenLeftGate(Action completeAction) {
  PlaySound(SingleSoundFx::GateOpen);
  PlayGate(leftGate, kOpen, [this, action = std::move(completeAction)] {
    if (action) {
      action();
    }
    isLeftGateOpen = true;
  });
}

void Station::CloseLeftGate(Action completeAction) {
  isLeftGateOpen = false;
  PlayGate(leftGate, kClose, std::move(completeAction));
}

void Station::ShowStaffImmediate() {
  if (CharacterController* handler = CharacterController::InstanceIfAny()) {
    handler->JumpDownDelayUpgrade(true);
  }
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->ImpostorJumpDownDelayUpgrade(true);
  }
  isCrewBesideTrack_ = true;
  for (BaseStaff* staff : staffs) {
    staff->SetUpInHome();
  }
  isCrewFixing = true;
}

void Station::StopFix() {
  isCrewFixing = false;
  for (BaseStaff* staff : staffs) {
    staff->StopFix();
  }
}

void Station::StopImmediateFix() {
  for (BaseStaff* staff : staffs) {
    staff->StopAllFixSound();
  }
}

void Station::ContinueFix() {
  isCrewFixing = true;
  for (BaseStaff* staff : staffs) {
    if (staff->Object().ActiveInScene()) {
      staff->ContinueFix();
    }
  }
}

void Station::StaffsLeaveFromTrain() {
  for (BaseStaff* staff : staffs) {
    if (staff->Object().ActiveInScene()) {
      staff->LeaveFromTrain();
    }
  }
}

void Station::StaffsMoveOutScreen() {
  for (BaseStaff* staff : staffs) {
    if (staff->Object().ActiveInScene()) {
      staff->MoveOutScreen();
    }
  }
}

void Station::LeaveFromTrain(Action leaveComplete) {
  // The repair crew step off; 0.2 s later those beside the track jump back
  // on, and 2.3 s after that the repair crew are clear of the train.
  isCrewFixing = false;
  StaffsLeaveFromTrain();
  if (isCrewBesideTrack_) {
    AfterSeconds(0.2f, [this] { JumpCrewFightersBackOn(); });
  }
  // Both timers count from this call, hence 2.5 s for 0.2 s + 2.3 s, and this one runs even when
  // nobody stood beside the track.
  AfterSeconds(2.5f, [this, action = std::move(leaveComplete)] {
    if (action) {
      action();
    }
    StaffsMoveOutScreen();
  });
}

void Station::ShowStaffsUpgrade() {
  // A second call during the sequence would start another chain of timers over the first.
  if (isUpgrading_) {
    return;
  }
  isUpgrading_ = true;
  UiManager::Instance().ShowBarrier();
  isCrewFixing = true;
  for (BaseStaff* staff : staffs) {
    staff->SetUpStartInfo();
  }
  if (CharacterController* handler = CharacterController::InstanceIfAny()) {
    handler->JumpDownDelayUpgrade(false);
  }
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->ImpostorJumpDownDelayUpgrade(false);
  }
  isCrewBesideTrack_ = true;
  // With delayUpgradeTime 3.5 the gifts are applied at 3.5 s, the repair crew leave at 4.5 s, the
  // fighters jump at 4.7 s and the barrier goes at 7.0 s. The last step has to run, as it alone
  // clears isUpgrading_ and the barrier.
  AfterSeconds(delayUpgradeTime, [this] {
    if (AbilitesSystem* abilities = AbilitesSystem::InstanceIfAny()) {
      abilities->UpdateChooseAbilityGift();
    }
    AfterSeconds(1.0f, [this] {
      isCrewFixing = false;
      StaffsLeaveFromTrain();
      AfterSeconds(0.2f, [this] {
        JumpCrewFightersBackOn();
        AfterSeconds(2.3f, [this] {
          isUpgrading_ = false;
          UiManager& ui = UiManager::Instance();
          ui.DisableBarrier();
          if (ui.abilityGiftEndCheckpoint != nullptr) {
            ui.abilityGiftEndCheckpoint->NextCheckpoint();
          }
          StaffsMoveOutScreen();
        });
      });
    });
  });
}

void Station::JumpCrewFightersBackOn() {
  isCrewBesideTrack_ = false;
  if (CharacterController* handler = CharacterController::InstanceIfAny()) {
    handler->JumpUpToTrain();
  }
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->ImpostorJumpUpToTrain();
  }
}

void Station::PlayGate(engine::SkeletonAnimation* gate, const char* animation, Deferred onComplete) {
  if (gate == nullptr) {
    // A station built without gate skeletons still opens, at once.
    if (onComplete) {
      AfterSeconds(0.0f, std::move(onComplete));
    }
    return;
  }
  // The entry this replaces takes its waiting callback with it.
  Deferred& waiting = gate == leftGate ? leftGateDone_ : rightGateDone_;
  waiting = nullptr;
  engine::TrackEntry* entry = gate->SetAnimation(0, animation, false);
  if (entry != nullptr && onComplete) {
    waiting = std::move(onComplete);
    // The lambda refers to the member behind the local reference, so it stays valid after PlayGate
    // returns, as long as the station exists.
    entry->onComplete = [&waiting](engine::TrackEntry&) { RunOnce(waiting); };
  }
}

void Station::AfterSeconds(float seconds, Deferred action) {
  // A tween timer rather than a routine: the station is hidden while it
  // travels, and a hidden object's routines stop.
  std::size_t slot = 0;
  // A slot is free once its action was moved out, even while its sequence is still finishing, or
  // once the sequence was killed. A chained timer can thus reuse the slot it was called from.
  while (slot < timers_.size() && timers_[slot].action && timers_[slot].sequence.IsActive()) {
    ++slot;
  }
  if (slot == timers_.size()) {
    timers_.emplace_back();
  }
  Timer& timer = timers_[slot];
  timer.action = std::move(action);
  // The slot is captured by index, because growing timers_ beyond its reserve moves the timers and
  // would break a reference.
  timer.sequence =
      GetScene().Tweens().CreateSequence().AppendInterval(seconds).AppendCallback([this, slot] {
        RunOnce(timers_[slot].action);
      });
}

void Station::RunOnce(Deferred& waiting) {
  Deferred action = std::move(waiting);
  waiting = nullptr;
  // The reference isn't touched after this call, since the action may grow timers_ and leave it
  // dangling.
  action();
}

}  // namespace game
