// The station: one object for the whole run, dressed as an intermediate
// checkpoint or as a full station, with a left and a right gate that open and
// close with completion callbacks, and the repair crew's sequences.
//
// Each gate is a skeleton whose "Open_Start" / "Close_Start" animations
// play once; the callbacks run when they complete. The right gate's opening
// reports only while the game is in the in-game screen, so a level left in
// the meantime starts nothing. Each gate's front part (drawn over the train)
// is shown only while that gate stands open.
//
// The callbacks wait without touching the heap: each gate keeps the one
// waiting for its animation in a member, and the timers (tween sequences)
// keep theirs in slots reserved with the station, freed when a timer has
// run or was killed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/Tween.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class BaseStaff;

class Station : public engine::Component {
 public:
  using Action = engine::InplaceFunction<void()>;

  Station();

  void SetupStationOrCheckpoint(const engine::Vector3& spawnPos, bool isCheckpoint);
  void OpenRightGate(Action completeAction);
  void CloseRightGate();
  void OpenLeftGate(Action completeAction);
  void CloseLeftGate(Action completeAction);

  // Crew sequences at the station. Play was pressed: the repair crew stop working.
  void StopFix();
  // The gun shop opened over the station: every work sound of the crew stops at once.
  void StopImmediateFix();
  // The gun shop closed: the repair crew work again.
  void ContinueFix();
  // After gifts were bought: the repair crew walk in and repair the train
  // for delayUpgradeTime, the ability system applies the gifts, the repair
  // crew leave, everyone else goes back aboard, the gift popup closes onto
  // the next checkpoint and the repair crew are left behind. The input
  // barrier stands over the whole scene.
  void ShowStaffsUpgrade();
  bool IsUpgrading() const { return isUpgrading_; }
  // The home screen after loading: the gun handler and the crew fighters
  // stand beside the track and the repair crew are at work, all at once.
  void ShowStaffImmediate();
  // The repair crew leave the train; 0.2 s later the gun handler and the
  // crew fighters who stood beside the track jump back on; 2.3 s after that
  // `leaveComplete` runs and the repair crew are left behind.
  void LeaveFromTrain(Action leaveComplete);
  bool IsCrewBesideTrack() const { return isCrewBesideTrack_; }

  float checkpointGateX = 4.0f;
  float stationGateX = 6.0f;
  float offset = 0.0f;
  float delayUpgradeTime = 3.5f;  // the crew's repair time after a purchase
  engine::SkeletonAnimation* leftGate = nullptr;
  engine::SkeletonAnimation* rightGate = nullptr;
  // The repair crew, in the order the scene lists them.
  std::vector<BaseStaff*> staffs;
  bool isCheckpointLook = false;
  // The gates' front parts (the layer split), on while a gate stands open.
  bool isLeftGateOpen = false;
  bool isRightGateOpen = false;
  bool isCrewFixing = true;

 private:
  bool isCrewBesideTrack_ = false;
  bool isUpgrading_ = false;
  void JumpCrewFightersBackOn();
  // The repair crew who are out (shown) leave the train / drift off with the scenery.
  void StaffsLeaveFromTrain();
  void StaffsMoveOutScreen();
  // Room for an Action and what a wrapper around it captures.
  using Deferred = engine::InplaceFunction<void(), 96>;
  struct Timer {
    engine::Sequence sequence;
    Deferred action;
  };
  // Timers the crew's longest chain and both gates have out at once, with room to spare.
  static constexpr std::size_t kTimers = 8;

  void PlayGate(engine::SkeletonAnimation* gate, const char* animation, Deferred onComplete);
  void AfterSeconds(float seconds, Deferred action);
  // Runs a waiting callback once, moved out first: it may start the next wait in its own place.
  static void RunOnce(Deferred& waiting);

  Deferred leftGateDone_;
  Deferred rightGateDone_;
  std::vector<Timer> timers_;
};

}  // namespace game
