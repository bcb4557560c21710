// Handles to tweens and sequences living in a TweenManager.
//
// A handle is a weak reference (manager, slot index, slot generation): the
// tween itself sits in a pooled slot of the manager, and once it dies the slot
// is recycled with a new generation, so an old handle simply stops matching.
// Every call on a dead handle is a harmless no-op, which lets game code keep
// handles around without tracking when the tween ended.
//
// Setters return the handle by value so they chain:
//   tweens.MoveX(transform, 4.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).SetId("hop");
// Configure a tween in the frame it is created (and before adding it to a
// sequence); it is first stepped by the manager's next Update. A callback may
// kill any tween, itself included, but should not replace itself.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"

namespace engine {

class SceneObject;
class TweenManager;

using TweenCallback = InplaceFunction<void()>;
using FloatGetter = InplaceFunction<float()>;
using FloatSetter = InplaceFunction<void(float)>;
using IntSetter = InplaceFunction<void(int)>;
using VectorGetter = InplaceFunction<Vector3()>;
using VectorSetter = InplaceFunction<void(const Vector3&)>;

enum class LoopType {
  Restart,      // every loop plays start -> end again
  Yoyo,         // odd loops play backwards; an even count ends at the start
  Incremental,  // every loop continues from where the last one ended (plain tweens only)
};

class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive: neither completed nor killed. Children of a sequence live as long as it does.
  bool IsActive() const;
  // Alive and not paused.
  bool IsPlaying() const;
  // Length of one loop in seconds (for a speed-based tween, known once it started).
  float Duration() const;
  int CompletedLoops() const;

  // complete = true first jumps to the end (on-complete runs), then kills. On a
  // sequence child it only stops that child; the sequence goes on.
  void Kill(bool complete = false) const;
  // Pausing keeps the progress exactly; Play resumes from there. Children follow
  // their sequence, so these do nothing on them.
  void Pause() const;
  void Play() const;

  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class TweenManager;
  TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  void ApplyDelay(float seconds) const;
  void ApplyLoops(int loops, LoopType type) const;
  void ApplyId(std::string_view id) const;
  void ApplyTarget(SceneObject* target) const;
  void ApplyUnscaled(bool unscaled) const;
  enum class Hook { Start, Update, StepComplete, Complete, Kill };
  void ApplyCallback(Hook hook, TweenCallback&& callback) const;

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// The settings tweens and sequences share; Self is the concrete handle type so chains keep it.
template <typename Self>
class TweenOptions : public TweenHandle {
 public:
  // Seconds before it starts; the start value is read when the delay ends.
  Self SetDelay(float seconds) const { ApplyDelay(seconds); return Me(); }
  // loops: how many times it plays, -1 forever (a looping tween never completes on its own).
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const { ApplyLoops(loops, type); return Me(); }
  Self SetId(std::string_view id) const { ApplyId(id); return Me(); }
  // The object it animates: it dies with that object and answers the by-object calls.
  Self SetTarget(SceneObject* target) const { ApplyTarget(target); return Me(); }
  // Runs on real time, so it keeps going while the time scale is 0 (pause menus).
  Self SetUnscaledTime(bool unscaled = true) const { ApplyUnscaled(unscaled); return Me(); }

  // When the delay ends and it first updates.
  Self OnStart(TweenCallback callback) const { ApplyCallback(Hook::Start, std::move(callback)); return Me(); }
  // After every update that moved it.
  Self OnUpdate(TweenCallback callback) const { ApplyCallback(Hook::Update, std::move(callback)); return Me(); }
  // At the end of every loop, the last one included.
  Self OnStepComplete(TweenCallback callback) const {
    ApplyCallback(Hook::StepComplete, std::move(callback));
    return Me();
  }
  // Once, when it reaches its natural end (or is killed with complete = true).
  Self OnComplete(TweenCallback callback) const { ApplyCallback(Hook::Complete, std::move(callback)); return Me(); }
  // Whenever it dies, after on-complete when it completed. Not called when it dies
  // because its target object was destroyed.
  Self OnKill(TweenCallback callback) const { ApplyCallback(Hook::Kill, std::move(callback)); return Me(); }

 protected:
  TweenOptions() = default;
  TweenOptions(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : TweenHandle(manager, index, generation) {}

 private:
  Self Me() const { return static_cast<const Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  // The end value is an offset from the start value read when the tween starts.
  Tween SetRelative(bool relative = true) const;
  // The duration given at creation is a speed in units per second; the real duration is
  // distance / speed, from the value read when the tween starts (after its delay).
  // Inside a sequence the distance is measured when the tween is added to it.
  Tween SetSpeedBased(bool speedBased = true) const;

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : TweenOptions(manager, index, generation) {}
};

// A timeline of tweens and callbacks. Children belong to the sequence: the manager
// no longer steps them on their own, their own pause / time mode are ignored, and
// they die with it (their on-kill runs). A child looping forever plays once.
// A sequence is built before it first plays; adding to one that already started
// is refused. Its loops may be Restart or Yoyo (Incremental restarts); callbacks
// of children and inserted callbacks fire only while it plays forwards, so a
// yoyo loop on the way back just rewinds the values.
class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  // At the end of everything added so far.
  Sequence Append(const TweenHandle& tween) const;
  // At the same start as the tween placed last (by Append or Insert).
  Sequence Join(const TweenHandle& tween) const;
  // At a time from the start of the sequence.
  Sequence Insert(float atSeconds, const TweenHandle& tween) const;
  // Empty time at the end.
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(TweenCallback callback) const;
  Sequence InsertCallback(float atSeconds, TweenCallback callback) const;

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : TweenOptions(manager, index, generation) {}
};

}  // namespace engine
