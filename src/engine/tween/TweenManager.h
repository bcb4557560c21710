// The scene's tweens: creation, the per-frame update, and control by id or by object.
//
// Update loop: the scene calls Update once per frame, after routines. Live
// top-level tweens and sequences are stepped in creation order, each by the
// scaled frame delta, or by the real delta when it runs on unscaled time (so
// those keep going at time scale 0). A tween created during Update (from a
// callback) is first stepped by the next Update. Sequence children are stepped
// by their sequence only.
//
// Timing is exact: time left over when a delay ends or a loop wraps carries
// into the next part, and the last update snaps to the exact end value, so a
// 1 s tween at 0.25 s frames ends on the 4th frame at its end value.
//
// Pooling: tweens live in recycled slots owned by the manager; the bookkeeping
// vectors are reserved to the pool size and callbacks are InplaceFunctions
// (no heap), so steady-state frames and re-creating tweens allocate nothing.
// Only growing past the largest number of tweens alive at once allocates. A
// dead tween's slot is recycled only when no callback is running and no update
// is in progress, which is what makes killing (itself or others) from inside
// any callback safe.
//
// Destroyed targets: the scene reports every destroyed object; tweens aimed at
// it die silently, with neither on-complete nor on-kill, because those
// callbacks usually reach into the components being torn down. A sequence
// child aimed at it just stops; the sequence goes on. Tweens on inactive
// objects keep running: the game kills them when it wants to.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Random;
class SceneObject;
class Time;
class Transform;

class TweenManager {
 public:
  explicit TweenManager(const Time& time);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- the generic core: a value read through a getter, written through a setter
  Tween To(FloatGetter getter, FloatSetter setter, float endValue, float duration);
  Tween To(VectorGetter getter, VectorSetter setter, const Vector3& endValue, float duration);

  // ---- plain values, no getter: from -> to, the setter receives every value
  Tween FloatValue(float from, float to, float duration, FloatSetter onValue);
  // Rounded to the nearest integer; onValue runs only when the integer changes
  // (and once with the first value), so a score counter redraws only when needed.
  Tween IntValue(int from, int to, float duration, IntSetter onValue);

  // ---- transforms (the object is the tween's target)
  Tween MoveX(Transform& transform, float x, float duration);  // world x
  Tween MoveY(Transform& transform, float y, float duration);  // world y
  Tween Move(Transform& transform, const Vector3& position, float duration);
  Tween MoveLocal(Transform& transform, const Vector3& localPosition, float duration);
  // Each local Euler angle goes straight to its end value (no shortest-way wrapping),
  // so 0 -> 720 on z spins twice.
  Tween Rotate(Transform& transform, const Vector3& localEulerDegrees, float duration);
  Tween Scale(Transform& transform, const Vector3& localScale, float duration);
  Tween Scale(Transform& transform, float uniformScale, float duration);
  // Hops to a world position: x and z follow the ease, y follows the straight line
  // plus jumpCount arcs of height power (a parabola per hop), landing exactly on the end.
  Tween Jump(Transform& transform, const Vector3& endPosition, float power, int jumpCount, float duration);
  // Local scale oscillates around its start and settles back on it. vibrato is
  // oscillations per second; elasticity (0..1) scales the swings below the start.
  Tween PunchScale(Transform& transform, const Vector3& punch, float duration, float vibrato = 10.0f,
                   float elasticity = 1.0f);
  // Local position jitters around its start with decaying strength and ends on it.
  // vibrato is direction changes per second; randomness (degrees, 0..180) is how far
  // each change may stray from straight back. The jitter is drawn from random once,
  // at creation, so a seeded scene shakes the same way every run.
  Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, Random& random,
                      float vibrato = 10.0f, float randomness = 90.0f);

  // ---- named floats through getter / setter (sprites, images, audio sources)
  Tween Fade(FloatGetter getAlpha, FloatSetter setAlpha, float alpha, float duration);
  Tween FillAmount(FloatGetter getFill, FloatSetter setFill, float fill, float duration);
  Tween Volume(FloatGetter getVolume, FloatSetter setVolume, float volume, float duration);

  Sequence CreateSequence();

  // ---- control of top-level tweens and sequences (children go with their sequence)
  // Returns how many were killed.
  int Kill(std::string_view id, bool complete = false);
  int Kill(const SceneObject& target, bool complete = false);
  // Tweens created by callbacks while this runs survive it.
  void KillAll(bool complete = false);
  void Pause(std::string_view id);
  void Pause(const SceneObject& target);
  void Play(std::string_view id);
  void Play(const SceneObject& target);
  // Some tween with this id / target is alive (paused or not).
  bool IsActive(std::string_view id) const;
  bool IsActive(const SceneObject& target) const;
  // Some tween with this id / target is alive and not paused.
  bool IsPlaying(std::string_view id) const;
  bool IsPlaying(const SceneObject& target) const;

  // Live top-level tweens and sequences.
  std::size_t ActiveCount() const;
  // Grows the slot pool now to hold at least `slots` tweens at once, so a
  // crowded frame never grows it. Slots are handed out in the same order as
  // when the pool grows on demand.
  void Reserve(std::size_t slots);
  // Slots allocated so far (grows only past the most tweens ever alive at once).
  std::size_t PoolSize() const { return slots_.size(); }

  // Called by the scene.
  void Update();
  void OnObjectDestroyed(const SceneObject& object);

 private:
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;

  struct Slot;
  enum class Kind : std::uint8_t;
  enum class Placement : std::uint8_t { Append, Join, Insert };

  // One world axis of a transform's position (MoveX, MoveY).
  Tween MoveAxis(Transform& transform, float Vector3::*axis, float value, float duration);
  Slot* Resolve(const TweenHandle& handle) const;
  std::uint32_t Acquire(Kind kind);
  void Grow();
  void Release(std::uint32_t index);
  void Flush();
  Tween MakeTween(std::uint32_t index);

  void Capture(Slot& s);
  void ResolveSpeed(Slot& s, const Vector3& from);
  void Apply(Slot& s, int loop, double fraction);
  void Step(Slot& s, double position, bool fire, bool forceComplete = false);
  void StepValue(Slot& s, double position, bool fire, bool forceComplete);
  void StepSequence(Slot& s, double position, bool fire, bool forceComplete);
  // Moves a sequence's children to a playhead; false when the sequence died meanwhile.
  bool SweepTo(Slot& s, double playhead, bool fire);
  void KillSlot(std::uint32_t index, bool complete, bool silent);
  void MarkChildrenDead(Slot& s, bool silent);
  void Invoke(TweenCallback& callback);

  void Place(const Sequence& sequence, const TweenHandle& child, Placement placement, float at);
  void PlaceCallback(const Sequence& sequence, float at, bool append, TweenCallback&& callback);
  void AddChild(Slot& sequence, std::uint32_t childIndex, double start);

  template <typename Match>
  int KillMatching(const Match& match, bool complete);
  template <typename Match>
  void SetPausedMatching(const Match& match, bool paused);
  template <typename Match>
  bool AnyMatching(const Match& match, bool requirePlaying) const;

  const Time& time_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::uint32_t> free_;
  // Top-level tweens in creation order; dead entries and ones moved into a
  // sequence are dropped by Flush.
  std::vector<std::uint32_t> active_;
  std::vector<std::uint32_t> pendingRelease_;
  int callbackDepth_ = 0;
  bool updating_ = false;
};

}  // namespace engine
