#include "engine/fx/ParticleEffect.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Keeps a degenerate duration from spinning the emission loop.
constexpr float kMinimumDuration = 0.001f;
// Emission cycles one frame may run through (a tiny looping duration with a long frame).
constexpr int kMaxCyclesPerStep = 1000;

// Maps a 2D point or direction through a frame whose axes may be rotated and scaled.
Vector3 Combine(const Vector3& origin, const Vector3& axisX, const Vector3& axisY, float x, float y) {
  return origin + axisX * x + axisY * y;
}

}  // namespace

// Only effects that are on take part: one hidden or switched off would never
// simulate, so playing it would keep it (and its parent) playing for ever.
template <typename F>
void ParticleEffect::ForEachChildEffect(const SceneObject& object, F&& f) {
  for (SceneObject* child : object.Children()) {
    ParticleEffect* effect = child->GetComponent<ParticleEffect>();
    if (effect != nullptr && effect->IsActiveAndEnabled()) {
      f(*effect);
    }
    // Recurses even when this child has no usable effect, since an active object without one can
    // still have effects below it.
    ForEachChildEffect(*child, f);
  }
}

void ParticleEffect::Prepare() {
  // Mixed with a constant so an effect never mirrors a scene seeded with the same small number.
  const auto id = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Object().GetInstanceID()));
  const std::uint64_t seed = randomSeed != 0 ? randomSeed : (id * 0x9E3779B97F4A7C15ull) ^ 0xC6A4A7935BD1E995ull;
  // Reseeded only when the wanted seed changed (randomSeed set after the
  // effect came alive), so replays of a pooled copy go on with its sequence.
  if (!isSeeded_ || random_.Seed() != seed) {
    // The flag forces the first seeding even if the generator's initial seed happens to equal the
    // wanted one.
    isSeeded_ = true;
    random_.Reseed(seed);
  }
  const std::size_t capacity = main.maxParticles > 0 ? static_cast<std::size_t>(main.maxParticles) : 0;
  if (particles_.capacity() < capacity) {
    particles_.reserve(capacity);
  }
}

// Starts a new emission clock. It may draw the delay from the generator, so Prepare has to run
// first.
void ParticleEffect::ResetPlayback() {
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  delayLeft_ = Sample(main.startDelay);
  if (delayLeft_ < 0.0f) {
    delayLeft_ = 0.0f;
  }
}

// Playing an effect that is already emitting leaves its clock, delay and carry alone. After a Stop
// it starts a fresh cycle while older particles live on, and a stop that was pending is dropped,
// so onStopped does not run for it.
void ParticleEffect::Play(bool withChildren) {
  Prepare();
  if (!isEmitting_) {
    isEmitting_ = true;
    ResetPlayback();
  }
  isPlaying_ = true;
  isStopPending_ = false;
  if (withChildren) {
    ForEachChildEffect(Object(), [](ParticleEffect& child) { child.Play(false); });
  }
}

void ParticleEffect::Stop(bool withChildren, ParticleStopBehavior behavior) {
  isEmitting_ = false;
  delayLeft_ = 0.0f;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
    particles_.clear();
  }
  // Only records the stop when nothing is left alive; onStopped and the stop action wait for a
  // later Simulate. An effect that was not playing gets no callback.
  FinishIfDone();
  if (withChildren) {
    ForEachChildEffect(Object(), [behavior](ParticleEffect& child) { child.Stop(false, behavior); });
  }
}

void ParticleEffect::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) {
    ForEachChildEffect(Object(), [](ParticleEffect& child) { child.Clear(false); });
  }
}

bool ParticleEffect::IsPlaying(bool withChildren) const {
  // Checks the particles too, because after Clear isPlaying_ can stay set until the next Simulate
  // although nothing is left.
  if (isPlaying_ && (isEmitting_ || !particles_.empty())) {
    return true;
  }
  bool childPlaying = false;
  if (withChildren) {
    ForEachChildEffect(Object(), [&childPlaying](const ParticleEffect& child) {
      childPlaying = childPlaying || child.IsPlaying(false);
    });
  }
  return childPlaying;
}

void ParticleEffect::FinishIfDone() {
  if (isPlaying_ && !isEmitting_ && particles_.empty()) {
    isPlaying_ = false;
    isStopPending_ = true;
  }
}

// A constant range draws no random number, so changing a range to or from a constant shifts the
// values that later draws receive.
float ParticleEffect::Sample(const ParticleRange& range) {
  return range.min == range.max ? range.min : random_.Range(range.min, range.max);
}

ParticleEffect::Frame ParticleEffect::WorldFrame() const {
  const Transform::WorldPoints& points = GetTransform().UnitPoints();
  Frame frame;
  frame.origin = points.origin;
  frame.axisX = points.unitX - frame.origin;
  frame.axisY = points.unitY - frame.origin;
  return frame;
}

Vector3 ParticleEffect::Acceleration(const Frame& frame) const {
  Vector3 acceleration;
  if (forceOverLifetime.isEnabled) {
    acceleration = {forceOverLifetime.xMultiplier, forceOverLifetime.yMultiplier, 0.0f};
  }
  if (main.gravityModifier != 0.0f) {
    const Vector3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
    if (main.simulationSpace == ParticleSimulationSpace::World) {
      acceleration += gravity;
    } else {
      // Gravity points down in the world; expressed in the object's (rotated, scaled) frame.
      const float a = frame.axisX.x;
      const float b = frame.axisY.x;
      const float c = frame.axisX.y;
      const float d = frame.axisY.y;
      // Solves axisX * x + axisY * y = gravity by inverting the 2x2 matrix of the axes. For an
      // object turned 90 degrees, axisX is (0, 1) and axisY is (-1, 0), so det is 1 and gravity
      // (0, -9.81) becomes (-9.81, 0) in local space. A frame flattened to a line has no solution
      // and gets no gravity.
      const float det = a * d - b * c;
      if (std::fabs(det) > 1e-8f) {
        acceleration.x += (d * gravity.x - b * gravity.y) / det;
        acceleration.y += (-c * gravity.x + a * gravity.y) / det;
      }
    }
  }
  return acceleration;
}

void ParticleEffect::Simulate(float delta) {
  const float step = delta * (main.simulationSpeed > 0.0f ? main.simulationSpeed : 0.0f);
  if (isPlaying_ && step > 0.0f) {
    const bool moves = GetScene().IsDrawn();
    // The frame is read only when a local-space effect feels gravity, so a
    // moving effect does not have its frame derived for nothing. An undrawn
    // effect keeps the same ages and swap-removal order, without the motion.
    const bool needsFrame =
        moves && main.gravityModifier != 0.0f && main.simulationSpace == ParticleSimulationSpace::Local;
    const Vector3 acceleration = moves ? Acceleration(needsFrame ? WorldFrame() : Frame{}) * step : Vector3{};
    for (std::size_t i = 0; i < particles_.size();) {
      Particle& particle = particles_[i];
      particle.age += step;
      if (particle.age >= particle.lifetime) {
        particle = particles_.back();
        particles_.pop_back();
        continue;
      }
      if (moves) {
        particle.velocity += acceleration;
        particle.position += particle.velocity * step;
      }
      ++i;
    }
    if (isEmitting_) {
      Emit(step, moves);
    }
    FinishIfDone();
  }
  if (isStopPending_) {
    bool childPlaying = false;
    ForEachChildEffect(Object(), [&childPlaying](const ParticleEffect& child) {
      childPlaying = childPlaying || child.IsPlaying(false);
    });
    if (!childPlaying) {
      isStopPending_ = false;
      if (onStopped) {
        onStopped(*this);
      }
      switch (main.stopAction) {
        case ParticleStopAction::None:
          break;
        case ParticleStopAction::Disable:
          Object().SetActive(false);
          break;
        case ParticleStopAction::Destroy:
          GetScene().Destroy(Object());
          break;
      }
    }
  }
}

void ParticleEffect::Emit(float delta, bool moves) {
  float left = delta;
  if (delayLeft_ > 0.0f) {
    if (left < delayLeft_) {
      delayLeft_ -= left;
      return;
    }
    left -= delayLeft_;
    delayLeft_ = 0.0f;
  }
  const float duration = main.duration > kMinimumDuration ? main.duration : kMinimumDuration;
  // Derived when the first world-space particle of this step is placed.
  LazyFrame frame{*this};
  for (int cycles = 0; cycles < kMaxCyclesPerStep; ++cycles) {
    const float before = time_;
    const bool reachesEnd = left >= duration - time_;
    const float step = reachesEnd ? duration - time_ : left;
    time_ = reachesEnd ? duration : time_ + step;
    left -= step;
    if (emission.isEnabled && step > 0.0f) {
      for (const ParticleBurst& burst : emission.bursts) {
        if (burst.time >= before && burst.time < time_) {
          EmitParticles(burst.count, frame, moves);
        }
      }
      if (emission.rateOverTime > 0.0f) {
        emitCarry_ += emission.rateOverTime * step;
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        EmitParticles(count, frame, moves);
      }
    }
    if (!reachesEnd) {
      return;
    }
    if (!main.loop) {
      isEmitting_ = false;
      return;
    }
    time_ = 0.0f;
    if (left <= 0.0f) {
      return;
    }
  }
}

void ParticleEffect::EmitParticles(int count, LazyFrame& lazy, bool moves) {
  const std::size_t capacity = main.maxParticles > 0 ? static_cast<std::size_t>(main.maxParticles) : 0;
  const bool world = main.simulationSpace == ParticleSimulationSpace::World;
  Vector3 worldHeading;
  bool hasWorldHeading = false;
  for (int n = 0; n < count && particles_.size() < capacity && particles_.size() < particles_.capacity(); ++n) {
    Particle particle;
    particle.lifetime = Sample(main.startLifetime);
    const float speed = Sample(main.startSpeed);
    particle.startSize = Sample(main.startSize);
    particle.startColor = main.startColor;
    const float spread = shape.arc * 0.5f;
    const float degrees = spread > 0.0f ? shape.angle + random_.Range(-spread, spread) : shape.angle;
    if (!moves) {
      // The generator is drawn from as it would be, so the particles that
      // follow are the same whether the scene is drawn or not.
      if (shape.radius > 0.0f) {
        random_.InsideUnitCircle();
      }
      if (particle.lifetime > 0.0f) {
        particles_.push_back(particle);
      }
      continue;
    }
    const float radians = degrees * kDegToRad;
    // A fixed angle (no arc) gives the same heading every time: its cosine
    // and sine are kept, compared by bits (a -0 angle has a -0 sine).
    if (!hasHeading_ || std::bit_cast<std::uint32_t>(radians) != std::bit_cast<std::uint32_t>(headingRadians_)) {
      headingRadians_ = radians;
      heading_ = {std::cos(radians), std::sin(radians)};
      hasHeading_ = true;
      hasWorldHeading = false;
    }
    const Vector2 direction = heading_;
    Vector2 offset;
    if (shape.radius > 0.0f) {
      offset = random_.InsideUnitCircle() * shape.radius;
    }
    if (world) {
      const Frame& frame = lazy.Get();
      particle.position = Combine(frame.origin, frame.axisX, frame.axisY, offset.x, offset.y);
      // The heading in the world, for this call's frame: the same for every
      // particle of the call while the angle stays.
      if (!hasWorldHeading) {
        worldHeading = Combine({}, frame.axisX, frame.axisY, direction.x, direction.y).Normalized();
        hasWorldHeading = true;
      }
      particle.velocity = worldHeading * speed;
    } else {
      particle.position = {offset.x, offset.y, 0.0f};
      particle.velocity = Vector3{direction.x, direction.y, 0.0f} * speed;
    }
    if (particle.lifetime > 0.0f) {
      particles_.push_back(particle);
    }
  }
}

// The index must be below ParticleCount(); it is not checked. Size and alpha are blended by the
// fraction of life spent: a start size of 2 with an end multiplier of 0.5 gives 1.5 at half life.
ParticleView ParticleEffect::GetParticle(std::size_t index) const {
  const Particle& particle = particles_[index];
  ParticleView view;
  view.position = main.simulationSpace == ParticleSimulationSpace::World ? particle.position
                                                                         : GetTransform().TransformPoint(particle.position);
  const float t = particle.lifetime > 0.0f ? Clamp01(particle.age / particle.lifetime) : 1.0f;
  view.size = particle.startSize * Lerp(1.0f, sizeOverLifetime.endMultiplier, t);
  view.color = particle.startColor;
  view.color.a *= Lerp(colorOverLifetime.startAlpha, colorOverLifetime.endAlpha, t);
  view.age = particle.age;
  view.lifetime = particle.lifetime;
  return view;
}

void ParticleEffect::OnCreate() { Prepare(); }

void ParticleEffect::OnEnable() {
  if (main.playOnEnable) {
    // Leaves the children out, as each effect follows its own playOnEnable.
    Play(false);
  }
}

// Also drops a pending stop, so hiding the object does not run onStopped.
void ParticleEffect::OnDisable() {
  particles_.clear();
  isPlaying_ = false;
  isEmitting_ = false;
  isStopPending_ = false;
  delayLeft_ = 0.0f;
}

void ParticleEffect::OnUpdate() {
  // Qualified because the member function Time() hides the class name here.
  const engine::Time& time = GetScene().GetTime();
  Simulate(main.isUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine
