// Helpers shared by the routine tests: a scene stepped by a 1/60 s driver, a
// component whose hooks the test fills in, routines that write down the frame
// in which they resume, a flag raised when a routine's frame is destroyed, and
// a log capture.
#pragma once

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace railguard_routine_test {

using Frames = std::vector<std::int64_t>;

// A component that runs whatever the test gives it from its hooks.
class Probe : public engine::Component {
 public:
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onFixedUpdate;

 protected:
  void OnUpdate() override {
    if (onUpdate) {
      onUpdate(*this);
    }
  }
  void OnFixedUpdate() override {
    if (onFixedUpdate) {
      onFixedUpdate(*this);
    }
  }
};

inline std::int64_t FrameOf(const engine::Scene& scene) { return scene.GetTime().FrameCount(); }

// Lives in a routine's frame; raises the flag when the frame is destroyed.
class Sentinel {
 public:
  explicit Sentinel(bool& destroyed) : destroyed_(&destroyed) { destroyed = false; }
  Sentinel(const Sentinel&) = delete;
  Sentinel& operator=(const Sentinel&) = delete;
  ~Sentinel() { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

// Awaits `wait` once, then writes down the frame.
template <typename Wait>
engine::Routine RecordAfter(Wait wait, const engine::Scene& scene, Frames& out) {
  co_await wait;
  out.push_back(FrameOf(scene));
}

// Writes down the frame after each of `times` waits made by makeWait().
template <typename MakeWait>
engine::Routine RecordEach(MakeWait makeWait, int times, const engine::Scene& scene, Frames& out) {
  for (int i = 0; i < times; ++i) {
    co_await makeWait();
    out.push_back(FrameOf(scene));
  }
}

// Writes down the frame every frame until stopped; raises `destroyed` when its frame goes.
inline engine::Routine RecordEveryFrame(const engine::Scene& scene, Frames& out, bool& destroyed) {
  Sentinel sentinel(destroyed);
  for (;;) {
    co_await engine::NextFrame{};
    out.push_back(FrameOf(scene));
  }
}

struct RoutineTest : ::testing::Test {
  // Destroyed-flags for Sentinels; declared before the scene so that routines
  // still running when the test ends can raise them as the scene goes.
  std::deque<bool> flags;
  engine::Scene scene;
  engine::HeadlessDriver driver{scene, 1.0f / 60.0f};
  engine::SceneObject& object = scene.CreateObject("probe");
  Probe& probe = object.AddComponent<Probe>();

  std::int64_t Frame() const { return FrameOf(scene); }
  bool& Flag() { return flags.emplace_back(false); }
};

using testsupport::LogCapture;

}  // namespace railguard_routine_test
