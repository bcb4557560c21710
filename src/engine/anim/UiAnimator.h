// Named animation states of an interface element (a popup's "Active" and
// "Deactive", the wave arrow's "Idle" and "Move"), reduced to what the game
// reads: which state plays, how far it is, whether it has finished, and how
// long each clip lasts.
//
// The clips come from data: either a list given when the element is set up,
// or a skeleton of data/skeletons.json whose animations become the clips, in
// file order, with their durations as lengths and their "loop" flags. The
// second keeps the lengths with the rest of the content; the first suits
// tests and one-off elements.
//
// Play(state) starts the first clip of that name from the given normalised
// time. The state advances in the per-frame hook by the scaled delta (or the
// real delta with isUnscaledTime, for popups that open while the game is
// frozen) times `speed`; disabling the component freezes it. A state that
// does not loop finishes when its time reaches its length, and onComplete
// runs once then; a looping state runs it at the end of every loop. An
// unknown state is logged once and finishes at once (length 0).
//
// ClipLength answers the game's "length of the clip with this name": when
// several clips share a name the last one counts, and no clip gives 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/tween/InplaceFunction.h"

namespace engine {

struct UiAnimatorClip {
  std::string name;
  float length = 0.0f;
  bool loop = false;
};

class UiAnimator : public Component {
 public:
  using CompleteCallback = InplaceFunction<void(std::string_view state)>;

  bool isUnscaledTime = false;
  float speed = 1.0f;
  // Runs when the current state finishes (every loop for a looping state); it
  // may call Play, but must not replace onComplete while it runs.
  CompleteCallback onComplete;

  void SetClips(std::vector<UiAnimatorClip> clips);
  // The skeleton's animations become the clips, in their order.
  void SetClips(const SkeletonData& data);
  const std::vector<UiAnimatorClip>& Clips() const { return clips_; }
  float ClipLength(std::string_view name) const;
  bool HasState(std::string_view name) const;

  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Empty before the first Play.
  std::string_view CurrentState() const;
  float CurrentLength() const;
  bool IsCurrentLooping() const;
  // Seconds into the current state (keeps growing past the end while held).
  float StateTime() const { return stateTime_; }
  // Time over length: whole loops done plus the fraction of the present one,
  // so a finished single play reads 1 or more; 1 for a zero-length state.
  float NormalizedTime() const;
  bool IsFinished() const;

  // The same advance the per-frame hook makes.
  void Advance(float sceneDelta);

 protected:
  void OnUpdate() override;

 private:
  int FindFirst(std::string_view name) const;

  std::vector<UiAnimatorClip> clips_;
  std::vector<std::string> warned_;
  std::string unknownState_;
  // The name handed to onComplete: a copy, so the callback may change the
  // clips or play an unknown state without pulling the text from under it.
  // Touched only here, so its capacity only grows (no allocation once the
  // longest name has been reported).
  std::string completedState_;
  int current_ = -1;  // index into clips_, or -1 (none, or the unknown state)
  bool hasState_ = false;
  float stateTime_ = 0.0f;
  int completions_ = 0;
  // Counts Play calls, so the completion loop notices a Play from its callback.
  unsigned playSerial_ = 0;
};

}  // namespace engine
