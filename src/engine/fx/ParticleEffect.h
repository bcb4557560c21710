// A particle effect: smoke, sparks, muzzle flashes, fireworks. It models what
// the game reads and the renderer draws; the look (textures, blending) is the
// front end's.
//
// Lifecycle. Play starts emitting (after the start delay); the emission runs
// for `main.duration` seconds, again and again when `main.loop` is set. Stop
// ends the emission and lets live particles die out (or clears them at once
// with StopEmittingAndClear); Clear removes live particles and leaves the
// emission alone. An effect is playing while it emits, waits out its start
// delay, or has live particles. When it stops by itself or after Stop, and
// its child effects have stopped too, onStopped runs and the stop action
// applies: Disable hides the object (so a pooled effect frees its copy when
// its particles end), Destroy destroys it. Hiding the object clears the
// effect; showing it plays it when `main.playOnEnable` is set.
//
// Child effects are the ParticleEffect components on the object's
// descendants (the first on each object) that are active and enabled; Play,
// Stop, Clear and IsPlaying include them when asked (withChildren, the
// default), each child keeping its own settings.
//
// Simulation, per frame in the per-frame hook, by the scaled delta (or the
// real delta with main.isUnscaledTime) times main.simulationSpeed: live
// particles age, die at the end of their lifetime, accelerate by gravity
// (9.81 units/s² downwards in the world, times main.gravityModifier) and by
// the force over lifetime (forceOverLifetime.xMultiplier / yMultiplier,
// units/s² in the simulation space), and move; then new particles are emitted
// by rate (accumulated, so 10 per second at any frame rate gives 10 per
// second) and by bursts (each burst once per emission cycle, when the cycle
// passes its time). A particle starts at a random point of the shape's circle
// (shape.radius) heading in shape.angle degrees (0 = local +x, 90 = local +y)
// give or take half of shape.arc, with a random speed, size and lifetime from
// the start ranges. In Local space particles live in the object's frame and
// follow it; in World space they are placed in the world when emitted and
// stay behind when the object moves.
//
// In a scene nothing draws (Scene::IsDrawn false: the simulator) the motion
// is skipped: particles are emitted, age and die exactly as they would (same
// counts, lifetimes, sizes, colours and draws of the effect's generator, so
// the lifecycle, IsPlaying, onStopped and the stop action come at the same
// frames), but their positions and velocities stay zero and the object's
// world frame is never derived. A bullet's trail then costs its particles'
// ages, not a world frame per frame.
//
// Memory: the particles live in one array of main.maxParticles, reserved when
// the effect comes alive (and again at Play if maxParticles has grown);
// emission beyond it is dropped. Nothing allocates per frame.
//
// Randomness is cosmetic and must never change the game's results, so it
// never touches the scene's generator: each effect owns a small generator
// seeded from its object's instance id (or from randomSeed when set; a seed
// set after the effect came alive takes over at its next Play), which keeps
// runs reproducible too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/InplaceFunction.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A value drawn uniformly from [min, max] for each particle; min == max is a constant.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  static constexpr ParticleRange Constant(float value) { return {value, value}; }
};

struct ParticleBurst {
  // Seconds into each emission cycle; a time at or past the duration never comes.
  float time = 0.0f;
  int count = 0;
};

struct Particle {
  // In the simulation space (the object's frame for Local, the world for World).
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  Color startColor;
};

// A live particle as the renderer draws it.
struct ParticleView {
  Vector3 position;  // world
  float size = 1.0f;
  Color color;       // alpha faded over the lifetime
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleEffect : public Component {
 public:
  struct MainModule {
    float duration = 1.0f;
    bool loop = false;
    ParticleRange startDelay = ParticleRange::Constant(0.0f);
    ParticleRange startLifetime = ParticleRange::Constant(1.0f);
    ParticleRange startSpeed = ParticleRange::Constant(1.0f);
    ParticleRange startSize = ParticleRange::Constant(1.0f);
    Color startColor;
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 100;
    bool playOnEnable = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool isUnscaledTime = false;
    float simulationSpeed = 1.0f;
  };
  struct EmissionModule {
    bool isEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    float radius = 0.0f;
    float angle = 90.0f;
    float arc = 0.0f;
  };
  struct ForceOverLifetimeModule {
    bool isEnabled = true;
    float xMultiplier = 0.0f;
    float yMultiplier = 0.0f;
  };
  struct SizeOverLifetimeModule {
    float endMultiplier = 1.0f;
  };
  struct ColorOverLifetimeModule {
    float startAlpha = 1.0f;
    float endAlpha = 1.0f;
  };

  static constexpr float kGravity = 9.81f;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ForceOverLifetimeModule forceOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;
  // 0: seeded from the object's instance id. Read when the effect comes alive and at each Play.
  std::uint64_t randomSeed = 0;
  // Runs when the effect has stopped (before the stop action); must not replace itself.
  InplaceFunction<void(ParticleEffect&)> onStopped;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  bool IsPlaying(bool withChildren = true) const;
  bool IsEmitting() const { return isEmitting_; }
  // Seconds into the present emission cycle.
  float Time() const { return time_; }
  float Duration() const { return main.duration; }

  std::size_t ParticleCount() const { return particles_.size(); }
  std::span<const Particle> Particles() const { return particles_; }
  ParticleView GetParticle(std::size_t index) const;
  std::uint64_t Seed() const { return random_.Seed(); }
  // Reserves the particle array for main.maxParticles now, for an effect
  // built ahead of its use (a pooled copy), so coming alive in play does not.
  void ReserveParticles() {
    if (main.maxParticles > 0 && particles_.capacity() < static_cast<std::size_t>(main.maxParticles)) {
      particles_.reserve(static_cast<std::size_t>(main.maxParticles));
    }
  }

  // One step of the simulation, as the per-frame hook runs it with the frame's delta.
  void Simulate(float delta);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  struct Frame {
    Vector3 origin;
    Vector3 axisX;
    Vector3 axisY;
  };

  void Prepare();
  void ResetPlayback();
  void Emit(float delta, bool moves);
  // The world frame, derived on first use and then kept for the rest of the step.
  struct LazyFrame {
    const ParticleEffect& effect;
    Frame frame{};
    bool isReady = false;
    const Frame& Get() {
      if (!isReady) {
        frame = effect.WorldFrame();
        isReady = true;
      }
      return frame;
    }
  };
  // With moves false (nothing draws the scene) only the lifecycle is kept: see the head comment.
  void EmitParticles(int count, LazyFrame& frame, bool moves);
  float Sample(const ParticleRange& range);
  Frame WorldFrame() const;
  Vector3 Acceleration(const Frame& frame) const;
  void FinishIfDone();

  template <typename F>
  static void ForEachChildEffect(const SceneObject& object, F&& f);

  std::vector<Particle> particles_;
  Random random_;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool isSeeded_ = false;
  bool isPlaying_ = false;
  bool isEmitting_ = false;
  bool isStopPending_ = false;
  // cos and sin of the last emission angle (radians), reused while it stays.
  bool hasHeading_ = false;
  float headingRadians_ = 0.0f;
  Vector2 heading_;
};

}  // namespace engine
