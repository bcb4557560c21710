// How a tween moves: every slot keeps its position, the time it has run
// (delay included, paused time not). Stepping sets a new position and derives the rest
// from it: the loop it falls in, the fraction of that loop, the eased value.
// Nothing is integrated frame by frame, so a frame that spans a delay end or
// several loops lands exactly where a run of tiny frames would, and pausing
// is just not moving the position.
//
// A sequence does the same with a playhead over its children: each child is
// moved to (playhead - its start time), clamped to its own length. When the
// playhead goes backwards (yoyo loops, restarting a loop) the children are
// rewound without callbacks; callbacks fire only while playing forwards.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
constexpr std::size_t kInitialPoolSize = 64;
constexpr std::size_t kInitialChildCapacity = 8;
// Room for an id in every slot up front: ids are often built from a name and
// an instance id ("12345MoveToTarget"), past what a string holds inline, and
// a recycled slot keeps the capacity, so naming a tween never allocates.
constexpr std::size_t kIdCapacity = 40;
// Frame deltas are floats summed in double: an end within this much counts as
// reached, so 3 s at 1/60 s frames ends on frame 180 whichever way the float
// rounding of 1/60 went.
constexpr double kEndSlack = 1e-6;

// Where a playhead `elapsed` seconds past the start falls in a run of loops of
// `duration` seconds each (loops < 0: forever). A finished run reports its
// last loop; `minLoop` keeps a forever-looping run from going back a loop when
// it is forced to complete.
struct LoopPoint {
  bool complete;
  int loop;
  double local;  // seconds into that loop
};

// into / duration is never negative, so truncating is flooring (and cheaper).
int WholeLoops(double into, double duration) { return static_cast<int>(into / duration); }

LoopPoint LocateInLoops(double duration, int loops, double elapsed, bool forceComplete, int minLoop) {
  const bool forever = loops < 0;
  const double into = std::max(elapsed, 0.0);
  LoopPoint at{forceComplete, 0, duration};
  if (duration <= 0.0) {
    at.complete = true;
    at.loop = forever ? minLoop : loops - 1;
    return at;
  }
  if (!forever && into >= duration * loops - kEndSlack) {
    at.complete = true;
  }
  if (at.complete) {
    at.loop = forever ? std::max(minLoop, WholeLoops(into, duration)) : loops - 1;
  } else {
    at.loop = WholeLoops(into, duration);
    at.local = std::clamp(into - at.loop * duration, 0.0, duration);
  }
  return at;
}
// Position of a sequence child the playhead has not reached (or went back before).
constexpr double kBeforeStart = -1.0;

enum class SlotState : std::uint8_t { Free, Active, Dead };

// Keeps the depth counter right even if a callback throws, so the pool is not
// left refusing to recycle.
class CallbackScope {
 public:
  explicit CallbackScope(int& depth) : depth_(depth) { ++depth_; }
  ~CallbackScope() { --depth_; }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

 private:
  int& depth_;
};

// Height of the hops at eased progress e: one parabola per hop, 0 at each landing, 1 at the top.
float JumpArc(float e, int jumps) {
  const float p = e * static_cast<float>(jumps);
  const float f = p - std::floor(p);
  return 4.0f * f * (1.0f - f);
}

// A sine that fades out linearly; the swings to the far side of the start are scaled by elasticity.
float PunchWave(float e, float cycles, float elasticity) {
  float w = std::sin(2.0f * kPi * cycles * e);
  if (w < 0.0f) {
    w *= elasticity;
  }
  return w * (1.0f - e);
}

}  // namespace

enum class TweenManager::Kind : std::uint8_t { Float, Int, Vector, Jump, Punch, Shake, Callback, Sequence };

// Plain fields of a slot, reset in one assignment when the slot is recycled.
struct SlotData {
  std::uint32_t generation = 1;
  SlotState state = SlotState::Free;
  std::uint8_t kind = 0;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool speedBased = false;  // duration still holds the speed
  bool hasFrom = false;     // value tweens: the start is given, not read
  bool captured = false;    // start and end values were read
  bool startFired = false;
  bool completeFired = false;
  bool hasLastInt = false;
  bool completing = false;  // inside a kill-with-complete
  std::uint32_t parent = kNoParent;
  int loops = 1;
  int completedLoops = 0;
  int currentLoop = 0;  // sequences
  int lastInt = 0;
  int jumps = 1;
  float delay = 0.0f;
  float duration = 0.0f;
  float power = 0.0f;
  float frequency = 0.0f;  // punch oscillations / shake changes per second
  float elasticity = 1.0f;
  float randomness = 0.0f;
  std::uint64_t seed = 0;
  double position = 0.0;
  double playhead = kBeforeStart;  // sequences
  double sequenceLength = 0.0;     // one loop of a sequence
  double lastStart = 0.0;          // where Join places a child
  Vector3 endArg;                  // the end as given (offset when relative; punch / strength)
  Vector3 from;
  Vector3 to;
  Vector3 change;
  SceneObject* target = nullptr;
};

struct TweenManager::Slot : SlotData {
  struct Child {
    double start;
    std::uint32_t index;
  };

  Kind GetKind() const { return static_cast<Kind>(kind); }
  bool IsActive() const { return state == SlotState::Active; }
  // One loop of this tween (or sequence) times its loops; children never loop forever.
  double Length() const {
    const double one = GetKind() == Kind::Sequence ? sequenceLength : static_cast<double>(duration);
    return one * static_cast<double>(std::max(loops, 1));
  }

  // Back to a fresh slot, keeping the id's and children's capacity for the next user.
  void Recycle() {
    const std::uint32_t nextGeneration = generation + 1;
    static_cast<SlotData&>(*this) = SlotData{};
    generation = nextGeneration;
    id.clear();
    children.clear();
    getFloat.Reset();
    setFloat.Reset();
    setInt.Reset();
    getVector.Reset();
    setVector.Reset();
    onStart.Reset();
    onUpdate.Reset();
    onStepComplete.Reset();
    onComplete.Reset();
    onKill.Reset();
  }

  std::string id;
  FloatGetter getFloat;
  FloatSetter setFloat;
  IntSetter setInt;
  VectorGetter getVector;
  VectorSetter setVector;
  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback onStepComplete;
  TweenCallback onComplete;
  TweenCallback onKill;
  std::vector<Child> children;  // sequences, ordered by start time
};

// ---------------------------------------------------------------- pool

TweenManager::TweenManager(const Time& time) : time_(time) { Grow(); }

// Slots go without callbacks: by now the scene has run its own teardown.
TweenManager::~TweenManager() = default;

void TweenManager::Grow() {
  const std::size_t oldSize = slots_.size();
  const std::size_t newSize = oldSize == 0 ? kInitialPoolSize : oldSize * 2;
  slots_.reserve(newSize);
  // Every slot is at most once in each list, so these never grow during a frame.
  free_.reserve(newSize);
  active_.reserve(newSize);
  pendingRelease_.reserve(newSize);
  // Any slot may become a sequence later; room for a few children up front keeps that free too.
  for (std::size_t i = oldSize; i < newSize; ++i) {
    slots_.push_back(std::make_unique<Slot>());
    slots_.back()->children.reserve(kInitialChildCapacity);
    slots_.back()->id.reserve(kIdCapacity);
  }
  // Lowest index on top, so a fresh pool hands slots out in order.
  for (std::size_t i = newSize; i-- > oldSize;) {
    free_.push_back(static_cast<std::uint32_t>(i));
  }
}

void TweenManager::Reserve(std::size_t slots) {
  while (slots_.size() < slots) {
    Grow();
  }
}

std::uint32_t TweenManager::Acquire(Kind kind) {
  if (free_.empty()) {
    Flush();
  }
  if (free_.empty()) {
    Grow();
  }
  const std::uint32_t index = free_.back();
  free_.pop_back();
  Slot& s = *slots_[index];
  s.state = SlotState::Active;
  s.kind = static_cast<std::uint8_t>(kind);
  active_.push_back(index);
  return index;
}

void TweenManager::Release(std::uint32_t index) {
  Slot& s = *slots_[index];
  for (const Slot::Child& child : s.children) {
    Release(child.index);
  }
  s.Recycle();
  free_.push_back(index);
}

// Recycling waits for the outermost call: a callback may still be running
// inside the very slot that died.
void TweenManager::Flush() {
  if (updating_ || callbackDepth_ > 0) {
    return;
  }
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](std::uint32_t index) {
                                 const Slot& s = *slots_[index];
                                 return !s.IsActive() || s.parent != kNoParent;
                               }),
                active_.end());
  for (const std::uint32_t index : pendingRelease_) {
    Release(index);
  }
  pendingRelease_.clear();
}

TweenManager::Slot* TweenManager::Resolve(const TweenHandle& handle) const {
  if (handle.manager_ != this || handle.index_ >= slots_.size()) {
    return nullptr;
  }
  Slot* s = slots_[handle.index_].get();
  return s->generation == handle.generation_ && s->IsActive() ? s : nullptr;
}

Tween TweenManager::MakeTween(std::uint32_t index) { return Tween(this, index, slots_[index]->generation); }

void TweenManager::Invoke(TweenCallback& callback) {
  if (callback) {
    CallbackScope scope(callbackDepth_);
    callback();
  }
}

// ---------------------------------------------------------------- creation

Tween TweenManager::To(FloatGetter getter, FloatSetter setter, float endValue, float duration) {
  const std::uint32_t index = Acquire(Kind::Float);
  Slot& s = *slots_[index];
  s.getFloat = std::move(getter);
  s.setFloat = std::move(setter);
  s.endArg = {endValue, 0.0f, 0.0f};
  s.duration = std::max(duration, 0.0f);
  return MakeTween(index);
}

Tween TweenManager::To(VectorGetter getter, VectorSetter setter, const Vector3& endValue, float duration) {
  const std::uint32_t index = Acquire(Kind::Vector);
  Slot& s = *slots_[index];
  s.getVector = std::move(getter);
  s.setVector = std::move(setter);
  s.endArg = endValue;
  s.duration = std::max(duration, 0.0f);
  return MakeTween(index);
}

Tween TweenManager::FloatValue(float from, float to, float duration, FloatSetter onValue) {
  const std::uint32_t index = Acquire(Kind::Float);
  Slot& s = *slots_[index];
  s.hasFrom = true;
  s.from = {from, 0.0f, 0.0f};
  s.setFloat = std::move(onValue);
  s.endArg = {to, 0.0f, 0.0f};
  s.duration = std::max(duration, 0.0f);
  return MakeTween(index);
}

Tween TweenManager::IntValue(int from, int to, float duration, IntSetter onValue) {
  const std::uint32_t index = Acquire(Kind::Int);
  Slot& s = *slots_[index];
  s.hasFrom = true;
  s.from = {static_cast<float>(from), 0.0f, 0.0f};
  s.setInt = std::move(onValue);
  s.endArg = {static_cast<float>(to), 0.0f, 0.0f};
  s.duration = std::max(duration, 0.0f);
  return MakeTween(index);
}

Tween TweenManager::MoveAxis(Transform& transform, float Vector3::*axis, float value, float duration) {
  Transform* t = &transform;
  return To([t, axis] { return t->Position().*axis; },
            [t, axis](float v) {
              Vector3 p = t->Position();
              p.*axis = v;
              t->SetPosition(p);
            },
            value, duration)
      .SetTarget(&transform.Object());
}

Tween TweenManager::MoveX(Transform& transform, float x, float duration) {
  return MoveAxis(transform, &Vector3::x, x, duration);
}

Tween TweenManager::MoveY(Transform& transform, float y, float duration) {
  return MoveAxis(transform, &Vector3::y, y, duration);
}

Tween TweenManager::Move(Transform& transform, const Vector3& position, float duration) {
  Transform* t = &transform;
  return To([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, position, duration)
      .SetTarget(&transform.Object());
}

Tween TweenManager::MoveLocal(Transform& transform, const Vector3& localPosition, float duration) {
  Transform* t = &transform;
  return To([t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, localPosition,
            duration)
      .SetTarget(&transform.Object());
}

Tween TweenManager::Rotate(Transform& transform, const Vector3& localEulerDegrees, float duration) {
  Transform* t = &transform;
  return To([t] { return t->LocalEulerAngles(); }, [t](const Vector3& v) { t->SetLocalEulerAngles(v); },
            localEulerDegrees, duration)
      .SetTarget(&transform.Object());
}

Tween TweenManager::Scale(Transform& transform, const Vector3& localScale, float duration) {
  Transform* t = &transform;
  return To([t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, localScale, duration)
      .SetTarget(&transform.Object());
}

Tween TweenManager::Scale(Transform& transform, float uniformScale, float duration) {
  return Scale(transform, Vector3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween TweenManager::Jump(Transform& transform, const Vector3& endPosition, float power, int jumpCount,
                         float duration) {
  const std::uint32_t index = Acquire(Kind::Jump);
  Slot& s = *slots_[index];
  Transform* t = &transform;
  s.getVector = [t] { return t->Position(); };
  s.setVector = [t](const Vector3& v) { t->SetPosition(v); };
  s.endArg = endPosition;
  s.power = power;
  s.jumps = std::max(jumpCount, 1);
  s.duration = std::max(duration, 0.0f);
  s.target = &transform.Object();
  return MakeTween(index);
}

Tween TweenManager::PunchScale(Transform& transform, const Vector3& punch, float duration, float vibrato,
                               float elasticity) {
  const std::uint32_t index = Acquire(Kind::Punch);
  Slot& s = *slots_[index];
  Transform* t = &transform;
  s.getVector = [t] { return t->LocalScale(); };
  s.setVector = [t](const Vector3& v) { t->SetLocalScale(v); };
  s.endArg = punch;
  s.frequency = std::max(vibrato, 0.0f);
  s.elasticity = Clamp01(elasticity);
  s.duration = std::max(duration, 0.0f);
  s.target = &transform.Object();
  return MakeTween(index);
}

Tween TweenManager::ShakePosition(Transform& transform, float duration, const Vector3& strength, Random& random,
                                  float vibrato, float randomness) {
  const std::uint32_t index = Acquire(Kind::Shake);
  Slot& s = *slots_[index];
  Transform* t = &transform;
  s.getVector = [t] { return t->LocalPosition(); };
  s.setVector = [t](const Vector3& v) { t->SetLocalPosition(v); };
  s.endArg = strength;
  s.frequency = std::max(vibrato, 0.0f);
  s.randomness = std::clamp(randomness, 0.0f, 180.0f);
  s.seed = random.NextU64();
  s.duration = std::max(duration, 0.0f);
  s.target = &transform.Object();
  return MakeTween(index);
}

Tween TweenManager::Fade(FloatGetter getAlpha, FloatSetter setAlpha, float alpha, float duration) {
  return To(std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween TweenManager::FillAmount(FloatGetter getFill, FloatSetter setFill, float fill, float duration) {
  return To(std::move(getFill), std::move(setFill), fill, duration);
}

Tween TweenManager::Volume(FloatGetter getVolume, FloatSetter setVolume, float volume, float duration) {
  return To(std::move(getVolume), std::move(setVolume), volume, duration);
}

Sequence TweenManager::CreateSequence() {
  const std::uint32_t index = Acquire(Kind::Sequence);
  return Sequence(this, index, slots_[index]->generation);
}

// ---------------------------------------------------------------- values

namespace {

// The end a value tween heads for, given the value it starts from.
Vector3 EndFor(const SlotData& s, const Vector3& from, bool scalar, bool oscillates) {
  if (oscillates) {
    return from;
  }
  if (scalar) {
    return {s.relative ? from.x + s.endArg.x : s.endArg.x, 0.0f, 0.0f};
  }
  return s.relative ? from + s.endArg : s.endArg;
}

}  // namespace

void TweenManager::ResolveSpeed(Slot& s, const Vector3& from) {
  const Kind kind = s.GetKind();
  const bool scalar = kind == Kind::Float || kind == Kind::Int;
  const bool oscillates = kind == Kind::Punch || kind == Kind::Shake;
  const Vector3 end = EndFor(s, from, scalar, oscillates);
  const float distance = scalar ? std::fabs(end.x - from.x) : (end - from).Magnitude();
  const float speed = s.duration;
  s.duration = speed > 0.0f ? distance / speed : 0.0f;
  s.speedBased = false;
}

void TweenManager::Capture(Slot& s) {
  const Kind kind = s.GetKind();
  const bool scalar = kind == Kind::Float || kind == Kind::Int;
  const bool oscillates = kind == Kind::Punch || kind == Kind::Shake;
  if (kind == Kind::Callback || kind == Kind::Sequence) {
    s.captured = true;
    return;
  }
  {
    CallbackScope scope(callbackDepth_);
    if (scalar) {
      s.from = {s.hasFrom ? s.from.x : s.getFloat(), 0.0f, 0.0f};
    } else {
      s.from = s.getVector();
    }
  }
  s.to = EndFor(s, s.from, scalar, oscillates);
  s.change = s.to - s.from;
  if (s.speedBased) {
    ResolveSpeed(s, s.from);
  }
  s.captured = true;
}

namespace {

// Offset of the k-th of n shake waypoints. The first and the last are the start
// itself; in between each points roughly opposite the previous one, strayed by up
// to randomness degrees, shrinking linearly. Each is derived from the tween's seed
// and its number, so any moment of the shake can be evaluated without storing a path.
Vector3 ShakeWaypoint(const SlotData& s, int k, int n) {
  if (k <= 0 || k >= n) {
    return {};
  }
  Random base(s.seed);
  const float baseAngle = base.Range(0.0f, 360.0f);
  Random r(s.seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(k)));
  const float angle = (baseAngle + 180.0f * static_cast<float>(k) + r.Range(-s.randomness, s.randomness)) * kDegToRad;
  const float decay = 1.0f - static_cast<float>(k) / static_cast<float>(n);
  return Vector3{std::cos(angle) * s.endArg.x, std::sin(angle) * s.endArg.y, r.Range(-1.0f, 1.0f) * s.endArg.z} *
         decay;
}

Vector3 ShakeOffset(const SlotData& s, float e) {
  const int n = std::max(2, static_cast<int>(std::lround(s.frequency * s.duration)));
  const float x = e * static_cast<float>(n);
  const int k = std::min(static_cast<int>(x), n - 1);
  const float f = x - static_cast<float>(k);
  return Vector3::Lerp(ShakeWaypoint(s, k, n), ShakeWaypoint(s, k + 1, n), f);
}

}  // namespace

void TweenManager::Apply(Slot& s, int loop, double fraction) {
  const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
  const double u = backwards ? 1.0 - fraction : fraction;
  const bool atEnd = u >= 1.0;
  const bool atStart = u <= 0.0;
  const float e = atEnd ? 1.0f : (atStart ? 0.0f : EvaluateEase(s.ease, static_cast<float>(u)));
  // Incremental loops carry on from where the previous loop ended.
  const Vector3 shift = s.loopType == LoopType::Incremental ? s.change * static_cast<float>(loop) : Vector3{};
  // The ends are written as stored, not recomputed, so a tween lands exactly on them.
  const Vector3 line = atEnd ? s.to : (atStart ? s.from : s.from + s.change * e);

  CallbackScope scope(callbackDepth_);
  switch (s.GetKind()) {
    case Kind::Float:
      s.setFloat(line.x + shift.x);
      break;
    case Kind::Int: {
      const int value = static_cast<int>(std::lround(line.x + shift.x));
      if (!s.hasLastInt || value != s.lastInt) {
        s.hasLastInt = true;
        s.lastInt = value;
        s.setInt(value);
      }
      break;
    }
    case Kind::Vector:
      s.setVector(line + shift);
      break;
    case Kind::Jump: {
      Vector3 p = line + shift;
      if (!atEnd && !atStart) {
        p.y += s.power * JumpArc(e, s.jumps);
      }
      s.setVector(p);
      break;
    }
    case Kind::Punch: {
      const float cycles = std::max(1.0f, s.frequency * s.duration);
      s.setVector(atEnd || atStart ? s.from : s.from + s.endArg * PunchWave(Clamp01(e), cycles, s.elasticity));
      break;
    }
    case Kind::Shake:
      s.setVector(atEnd || atStart ? s.from : s.from + ShakeOffset(s, Clamp01(e)));
      break;
    case Kind::Callback:
    case Kind::Sequence:
      break;
  }
}

// ---------------------------------------------------------------- stepping

void TweenManager::Step(Slot& s, double position, bool fire, bool forceComplete) {
  if (s.GetKind() == Kind::Sequence) {
    StepSequence(s, position, fire, forceComplete);
  } else {
    StepValue(s, position, fire, forceComplete);
  }
}

void TweenManager::StepValue(Slot& s, double position, bool fire, bool forceComplete) {
  s.position = position;
  const double t = position - s.delay;
  if (t < 0.0 && !forceComplete) {
    // Only a sequence moves a tween back before its start: show the start value again.
    if (s.captured) {
      Apply(s, 0, 0.0);
    }
    s.startFired = false;
    s.completeFired = false;
    s.completedLoops = 0;
    return;
  }
  if (!s.captured) {
    Capture(s);
  }
  if (!s.startFired) {
    s.startFired = true;
    if (fire) {
      Invoke(s.onStart);
      if (!s.IsActive()) {
        return;
      }
    }
  }

  const bool forever = s.loops < 0;
  const LoopPoint at = LocateInLoops(s.duration, s.loops, t, forceComplete, 0);
  const bool complete = at.complete;
  const int loop = at.loop;
  const double fraction = complete ? 1.0 : std::clamp(at.local / s.duration, 0.0, 1.0);

  Apply(s, loop, fraction);
  if (!s.IsActive()) {
    return;
  }
  const int done = complete ? (forever ? loop + 1 : s.loops) : loop;
  if (!fire) {
    s.completedLoops = done;
    s.completeFired = complete;
    return;
  }
  Invoke(s.onUpdate);
  if (!s.IsActive()) {
    return;
  }
  while (s.completedLoops < done) {
    ++s.completedLoops;
    Invoke(s.onStepComplete);
    if (!s.IsActive()) {
      return;
    }
  }
  if (!complete) {
    s.completeFired = false;
  } else if (!s.completeFired) {
    s.completeFired = true;
    Invoke(s.onComplete);
  }
}

void TweenManager::StepSequence(Slot& s, double position, bool fire, bool forceComplete) {
  const bool forward = position >= s.position;
  s.position = position;
  const double t = position - s.delay;
  if (t < 0.0 && !forceComplete) {
    // A nested sequence its parent moved back before its start.
    if (s.startFired) {
      SweepTo(s, kBeforeStart, false);
    }
    s.startFired = false;
    s.completeFired = false;
    s.completedLoops = 0;
    s.currentLoop = 0;
    return;
  }
  if (!s.startFired) {
    s.startFired = true;
    s.captured = true;
    s.currentLoop = 0;
    if (fire) {
      Invoke(s.onStart);
      if (!s.IsActive()) {
        return;
      }
    }
  }

  const double d = s.sequenceLength;
  const bool forever = s.loops < 0;
  const LoopPoint at = LocateInLoops(d, s.loops, t, forceComplete, s.currentLoop);
  const bool complete = at.complete;
  const int loop = at.loop;
  const double local = at.local;
  const bool yoyo = s.loopType == LoopType::Yoyo;
  const auto playheadAt = [&](int l, double at) { return yoyo && l % 2 == 1 ? d - at : at; };

  if (!forward || !fire) {
    // Rewound by a parent sequence: just show the right values.
    s.currentLoop = loop;
    if (!SweepTo(s, playheadAt(loop, local), false)) {
      return;
    }
    s.completedLoops = complete ? (forever ? loop + 1 : s.loops) : loop;
    s.completeFired = complete;
    return;
  }

  while (s.currentLoop < loop) {
    if (!SweepTo(s, playheadAt(s.currentLoop, d), true)) {
      return;
    }
    ++s.completedLoops;
    Invoke(s.onStepComplete);
    if (!s.IsActive()) {
      return;
    }
    ++s.currentLoop;
    // Restart: every child back to its start before playing the loop again.
    if (!yoyo && !SweepTo(s, kBeforeStart, false)) {
      return;
    }
  }
  if (!SweepTo(s, playheadAt(loop, local), true)) {
    return;
  }
  Invoke(s.onUpdate);
  if (!s.IsActive() || !complete) {
    return;
  }
  const int done = forever ? loop + 1 : s.loops;
  while (s.completedLoops < done) {
    ++s.completedLoops;
    Invoke(s.onStepComplete);
    if (!s.IsActive()) {
      return;
    }
  }
  if (!s.completeFired) {
    s.completeFired = true;
    Invoke(s.onComplete);
  }
}

bool TweenManager::SweepTo(Slot& s, double playhead, bool fire) {
  const bool forward = playhead >= s.playhead;
  s.playhead = playhead;
  const bool fireChildren = fire && forward;
  // Going backwards, a child back at its very start counts as not started, so
  // the next forward pass runs its on-start again.
  const auto childPosition = [&](const Slot& c, double start) {
    const double p = playhead - start;
    if (p < 0.0 || (!forward && p <= 0.0)) {
      return kBeforeStart;
    }
    return std::min(p, static_cast<double>(c.delay) + c.Length());
  };
  // Children going back before their start first, latest first: where two animate
  // the same value, the earlier one's start value is what stays.
  for (std::size_t i = s.children.size(); i-- > 0;) {
    const Slot::Child child = s.children[i];
    Slot& c = *slots_[child.index];
    if (c.IsActive() && childPosition(c, child.start) == kBeforeStart && c.position != kBeforeStart) {
      Step(c, kBeforeStart, false);
      if (!s.IsActive()) {
        return false;
      }
    }
  }
  // Then the rest in time order, so a later child overrides an earlier one.
  for (std::size_t i = 0; i < s.children.size(); ++i) {
    const Slot::Child child = s.children[i];
    Slot& c = *slots_[child.index];
    if (!c.IsActive()) {
      continue;
    }
    const double p = childPosition(c, child.start);
    if (p != kBeforeStart && p != c.position) {
      Step(c, p, fireChildren);
      if (!s.IsActive()) {
        return false;
      }
    }
  }
  return true;
}

void TweenManager::Update() {
  if (updating_) {
    return;
  }
  const double scaled = time_.DeltaTime();
  const double real = time_.UnscaledDeltaTime();
  updating_ = true;
  // Tweens created from callbacks land past count and wait for the next frame.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    Slot& s = *slots_[index];
    if (!s.IsActive() || s.parent != kNoParent || s.paused) {
      continue;
    }
    const double dt = s.unscaled ? real : scaled;
    if (dt <= 0.0) {
      continue;
    }
    Step(s, s.position + dt, true);
    if (s.IsActive() && s.completeFired) {
      KillSlot(index, false, false);
    }
  }
  updating_ = false;
  Flush();
}

// ---------------------------------------------------------------- killing

void TweenManager::MarkChildrenDead(Slot& s, bool silent) {
  for (std::size_t i = 0; i < s.children.size(); ++i) {
    Slot& c = *slots_[s.children[i].index];
    if (!c.IsActive()) {
      continue;
    }
    c.state = SlotState::Dead;
    MarkChildrenDead(c, silent);
    if (!silent) {
      Invoke(c.onKill);
    }
  }
}

void TweenManager::KillSlot(std::uint32_t index, bool complete, bool silent) {
  Slot& s = *slots_[index];
  if (!s.IsActive()) {
    return;
  }
  if (s.parent != kNoParent) {
    // A sequence child just stops; the sequence owns the slot and goes on.
    s.state = SlotState::Dead;
    MarkChildrenDead(s, silent);
    if (!silent) {
      Invoke(s.onKill);
    }
    return;
  }
  if (s.completing && complete) {
    return;  // asked again from a callback of the completion in progress, which ends it anyway
  }
  if (complete && !silent && !s.completeFired) {
    const double end = s.loops < 0 ? s.position : std::max(s.position, static_cast<double>(s.delay) + s.Length());
    s.completing = true;
    Step(s, end, true, true);
    s.completing = false;
    if (!s.IsActive()) {
      return;  // its own callbacks killed it
    }
  }
  s.state = SlotState::Dead;
  pendingRelease_.push_back(index);
  MarkChildrenDead(s, silent);
  if (!silent) {
    Invoke(s.onKill);
  }
}

template <typename Match>
int TweenManager::KillMatching(const Match& match, bool complete) {
  int killed = 0;
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    const Slot& s = *slots_[index];
    if (s.IsActive() && s.parent == kNoParent && match(s)) {
      KillSlot(index, complete, false);
      ++killed;
    }
  }
  Flush();
  return killed;
}

template <typename Match>
void TweenManager::SetPausedMatching(const Match& match, bool paused) {
  for (const std::uint32_t index : active_) {
    Slot& s = *slots_[index];
    if (s.IsActive() && s.parent == kNoParent && match(s)) {
      s.paused = paused;
    }
  }
}

template <typename Match>
bool TweenManager::AnyMatching(const Match& match, bool requirePlaying) const {
  for (const std::uint32_t index : active_) {
    const Slot& s = *slots_[index];
    if (s.IsActive() && s.parent == kNoParent && (!requirePlaying || !s.paused) && match(s)) {
      return true;
    }
  }
  return false;
}

// An empty id names nothing, so untagged tweens are never hit by accident.
int TweenManager::Kill(std::string_view id, bool complete) {
  return KillMatching([id](const Slot& s) { return !id.empty() && s.id == id; }, complete);
}

int TweenManager::Kill(const SceneObject& target, bool complete) {
  return KillMatching([&target](const Slot& s) { return s.target == &target; }, complete);
}

void TweenManager::KillAll(bool complete) {
  KillMatching([](const Slot&) { return true; }, complete);
}

void TweenManager::Pause(std::string_view id) {
  SetPausedMatching([id](const Slot& s) { return !id.empty() && s.id == id; }, true);
}

void TweenManager::Pause(const SceneObject& target) {
  SetPausedMatching([&target](const Slot& s) { return s.target == &target; }, true);
}

void TweenManager::Play(std::string_view id) {
  SetPausedMatching([id](const Slot& s) { return !id.empty() && s.id == id; }, false);
}

void TweenManager::Play(const SceneObject& target) {
  SetPausedMatching([&target](const Slot& s) { return s.target == &target; }, false);
}

bool TweenManager::IsActive(std::string_view id) const {
  return AnyMatching([id](const Slot& s) { return !id.empty() && s.id == id; }, false);
}

bool TweenManager::IsActive(const SceneObject& target) const {
  return AnyMatching([&target](const Slot& s) { return s.target == &target; }, false);
}

bool TweenManager::IsPlaying(std::string_view id) const {
  return AnyMatching([id](const Slot& s) { return !id.empty() && s.id == id; }, true);
}

bool TweenManager::IsPlaying(const SceneObject& target) const {
  return AnyMatching([&target](const Slot& s) { return s.target == &target; }, true);
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [this](std::uint32_t index) {
    const Slot& s = *slots_[index];
    return s.IsActive() && s.parent == kNoParent;
  }));
}

void TweenManager::OnObjectDestroyed(const SceneObject& object) {
  // No tween running (every live slot is in active_ or is a child of one
  // that is): nothing to look for, which is the common case when a scene
  // ends and tears down thousands of objects after KillAll.
  if (active_.empty()) {
    Flush();
    return;
  }
  // Every slot, children included: a child must never write into a dead object.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = *slots_[i];
    if (s.IsActive() && s.target == &object) {
      KillSlot(i, false, true);
    }
  }
  Flush();
}

// ---------------------------------------------------------------- sequences

void TweenManager::AddChild(Slot& sequence, std::uint32_t childIndex, double start) {
  Slot& c = *slots_[childIndex];
  // Kept sorted by start; equal starts stay in the order they were added.
  const auto at = std::upper_bound(sequence.children.begin(), sequence.children.end(), start,
                                   [](double value, const Slot::Child& child) { return value < child.start; });
  sequence.children.insert(at, Slot::Child{start, childIndex});
  sequence.sequenceLength = std::max(sequence.sequenceLength, start + c.delay + c.Length());
}

void TweenManager::Place(const Sequence& sequence, const TweenHandle& child, Placement placement, float at) {
  Slot* s = Resolve(sequence);
  Slot* c = Resolve(child);
  if (s == nullptr || c == nullptr || s->GetKind() != Kind::Sequence) {
    return;
  }
  if (s->startFired) {
    Log::Warn("tween: sequence '{}' is already playing; the tween stays on its own", s->id);
    return;
  }
  if (c->parent != kNoParent || c == s) {
    Log::Warn("tween: a tween belongs to one sequence at most");
    return;
  }
  for (std::uint32_t p = s->parent; p != kNoParent; p = slots_[p]->parent) {
    if (p == child.index_) {
      Log::Warn("tween: a sequence cannot contain itself");
      return;
    }
  }
  if (c->speedBased) {
    Vector3 from = c->from;
    if (!c->hasFrom) {
      CallbackScope scope(callbackDepth_);
      const Kind kind = c->GetKind();
      from = kind == Kind::Float || kind == Kind::Int ? Vector3{c->getFloat(), 0.0f, 0.0f} : c->getVector();
    }
    ResolveSpeed(*c, from);
  }
  if (c->loops < 0) {
    Log::Warn("tween: a tween looping forever plays once inside a sequence");
    c->loops = 1;
  }
  double start = 0.0;
  switch (placement) {
    case Placement::Append:
      start = s->sequenceLength;
      break;
    case Placement::Join:
      start = s->lastStart;
      break;
    case Placement::Insert:
      start = std::max(static_cast<double>(at), 0.0);
      break;
  }
  if (placement != Placement::Join) {
    s->lastStart = start;
  }
  c->parent = sequence.index_;
  c->position = kBeforeStart;
  c->paused = false;
  AddChild(*s, child.index_, start);
}

void TweenManager::PlaceCallback(const Sequence& sequence, float at, bool append, TweenCallback&& callback) {
  Slot* s = Resolve(sequence);
  if (s == nullptr || s->GetKind() != Kind::Sequence) {
    return;
  }
  if (s->startFired) {
    Log::Warn("tween: sequence '{}' is already playing; callback not added", s->id);
    return;
  }
  const std::uint32_t index = Acquire(Kind::Callback);
  Slot& c = *slots_[index];
  c.onComplete = std::move(callback);
  c.parent = sequence.index_;
  c.position = kBeforeStart;
  AddChild(*s, index, append ? s->sequenceLength : std::max(static_cast<double>(at), 0.0));
}

// ---------------------------------------------------------------- handles

bool TweenHandle::IsActive() const { return manager_ != nullptr && manager_->Resolve(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
  if (manager_ == nullptr) {
    return false;
  }
  const TweenManager::Slot* s = manager_->Resolve(*this);
  if (s == nullptr) {
    return false;
  }
  // A child plays when its outermost sequence does.
  while (s->parent != kNoParent) {
    s = manager_->slots_[s->parent].get();
  }
  return !s->paused;
}

float TweenHandle::Duration() const {
  const TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  if (s == nullptr || s->speedBased) {
    return 0.0f;
  }
  return s->GetKind() == TweenManager::Kind::Sequence ? static_cast<float>(s->sequenceLength) : s->duration;
}

int TweenHandle::CompletedLoops() const {
  const TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  return s != nullptr ? s->completedLoops : 0;
}

void TweenHandle::Kill(bool complete) const {
  if (manager_ != nullptr && manager_->Resolve(*this) != nullptr) {
    manager_->KillSlot(index_, complete, false);
    manager_->Flush();
  }
}

void TweenHandle::Pause() const {
  TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  if (s != nullptr && s->parent == kNoParent) {
    s->paused = true;
  }
}

void TweenHandle::Play() const {
  TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  if (s != nullptr && s->parent == kNoParent) {
    s->paused = false;
  }
}

void TweenHandle::ApplyDelay(float seconds) const {
  if (TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    s->delay = std::max(seconds, 0.0f);
  }
}

void TweenHandle::ApplyLoops(int loops, LoopType type) const {
  if (TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
}

void TweenHandle::ApplyId(std::string_view id) const {
  if (TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    s->id.assign(id.data(), id.size());
  }
}

void TweenHandle::ApplyTarget(SceneObject* target) const {
  if (TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    s->target = target;
  }
}

void TweenHandle::ApplyUnscaled(bool unscaled) const {
  if (TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    s->unscaled = unscaled;
  }
}

void TweenHandle::ApplyCallback(Hook hook, TweenCallback&& callback) const {
  TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  if (s == nullptr) {
    return;
  }
  switch (hook) {
    case Hook::Start:
      s->onStart = std::move(callback);
      break;
    case Hook::Update:
      s->onUpdate = std::move(callback);
      break;
    case Hook::StepComplete:
      s->onStepComplete = std::move(callback);
      break;
    case Hook::Complete:
      s->onComplete = std::move(callback);
      break;
    case Hook::Kill:
      s->onKill = std::move(callback);
      break;
  }
}

Tween Tween::SetEase(Ease ease) const {
  if (TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    s->ease = ease;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    s->relative = relative;
  }
  return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
  TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  if (s == nullptr || s->captured) {
    return *this;  // too late: the duration is already fixed
  }
  const TweenManager::Kind kind = s->GetKind();
  if (kind != TweenManager::Kind::Punch && kind != TweenManager::Kind::Shake) {
    s->speedBased = speedBased;
  }
  return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) const {
  if (manager_ != nullptr) {
    manager_->Place(*this, tween, TweenManager::Placement::Append, 0.0f);
  }
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  if (manager_ != nullptr) {
    manager_->Place(*this, tween, TweenManager::Placement::Join, 0.0f);
  }
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
  if (manager_ != nullptr) {
    manager_->Place(*this, tween, TweenManager::Placement::Insert, atSeconds);
  }
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenManager::Slot* s = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  if (s != nullptr && !s->startFired) {
    s->sequenceLength += std::max(static_cast<double>(seconds), 0.0);
  }
  return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
  if (manager_ != nullptr) {
    manager_->PlaceCallback(*this, 0.0f, true, std::move(callback));
  }
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, TweenCallback callback) const {
  if (manager_ != nullptr) {
    manager_->PlaceCallback(*this, atSeconds, false, std::move(callback));
  }
  return *this;
}

}  // namespace engine
