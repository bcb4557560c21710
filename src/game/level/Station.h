// The station: one object for the whole run, dressed as an intermediate
// checkpoint or as a full station, with a left and a right gate that open and
// close with completion callbacks, and the repair crew's sequences.
//
// Each gate is a skeleton whose "Open_Start" / "Close_Start" animations
// play once; the callbacks run when they complete. The right gate's opening
// reports only while the game is in the in-game screen, so a level left in
// the meantime starts nothing. Each gate's front part (drawn over the train)
// is shown only while that gate stands open.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class Station : public engine::Component {
 public:
  using Action = std::function<void()>;

  void SetupStationOrCheckpoint(const engine::Vector3& spawnPos, bool isCheckpoint);
  void OpenRightGate(Action completeAction);
  void CloseRightGate();
  void OpenLeftGate(Action completeAction);
  void CloseLeftGate(Action completeAction);

  // Crew sequences at the station.
  void StopFix() { isCrewFixing = false; }
  // The gun shop opened over the station: the crew's work sounds stop.
  void StopImmediateFix() {}
  void ContinueFix() { isCrewFixing = true; }
  // After gifts were bought: the crew repair the train for delayUpgradeTime,
  // the ability system applies the gifts, everyone goes back aboard, and the
  // gift popup closes onto the next checkpoint. The input barrier stands
  // over the whole scene.
  void ShowStaffsUpgrade();
  bool IsUpgrading() const { return isUpgrading_; }
  // The home screen after loading: the gun handler and the crew fighters
  // stand beside the track at once.
  void ShowStaffImmediate();
  // The crew leave the train; 0.2 s later the gun handler and the crew
  // fighters who stood beside the track jump back on; `leaveComplete` runs
  // when the repair crew are off it.
  void LeaveFromTrain(Action leaveComplete);
  bool IsCrewBesideTrack() const { return isCrewBesideTrack_; }

  float checkpointGateX = 4.0f;
  float stationGateX = 6.0f;
  float offset = 0.0f;
  float delayUpgradeTime = 3.5f;  // the crew's repair time after a purchase
  engine::SkeletonAnimation* leftGate = nullptr;
  engine::SkeletonAnimation* rightGate = nullptr;
  bool isCheckpointLook = false;
  // The gates' front parts (the layer split), on while a gate stands open.
  bool isLeftGateOpen = false;
  bool isRightGateOpen = false;
  bool isCrewFixing = true;

 private:
  bool isCrewBesideTrack_ = false;
  bool isUpgrading_ = false;
  void JumpCrewFightersBackOn();
  void PlayGate(engine::SkeletonAnimation* gate, const char* animation, Action onComplete);
  void AfterSeconds(float seconds, Action action);
};

}  // namespace game
