// Reads the "exps" section: one object per colour under "seeds" (keyed by
// the colour's name, so the file cannot list a colour twice or in the wrong
// place), then the pull's target offset and flight times.
#include "game/train/ExpSceneValues.h"

#include <sstream>

#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

constexpr float kMaxExp = 100000.0f;
constexpr float kMinSpeed = 0.1f;
constexpr float kMaxSpeed = 100.0f;
constexpr float kMinFlightTime = 0.05f;
constexpr float kMaxFlightTime = 10.0f;
constexpr int kMaxAmount = 5000;

void ReadSeed(JsonFields& seeds, const char* colour, ExpSeedSceneValues& out) {
  JsonFields seed = seeds.Object(colour);
  // A seed worth nothing would be collected for nothing; the range says so at load.
  out.exp = seed.Float("exp", out.exp, 0.01f, kMaxExp);
  out.speedFall = seed.Float("speedFall", out.speedFall, kMinSpeed, kMaxSpeed);
  out.speedMove = seed.Float("speedMove", out.speedMove, kMinSpeed, kMaxSpeed);
  const bool hasLook = seed.IsObject() && seed.Has("look");
  out.look = seed.String("look", out.look);
  if (hasLook && out.look.empty()) {
    seed.Error("look", "must name the seed's sprite, found an empty text");
  }
  out.amount = seed.Int("amount", out.amount, 0, kMaxAmount);
  seed.RejectUnknown();
}

}  // namespace

void ReadExpSceneValues(JsonFields& root, std::vector<std::string>& errors, ExpSceneValues& out) {
  JsonFields exps = root.Object("exps");
  JsonFields seeds = exps.Object("seeds");
  for (std::size_t i = 0; i < out.seeds.size(); ++i) {
    ReadSeed(seeds, kExpSeedTypeNames[i], out.seeds[i]);
  }
  seeds.RejectUnknown();
  out.offsetTrain = exps.Vector("offsetTrain", out.offsetTrain);
  const std::size_t before = errors.size();
  const float start = exps.Float("startTime", out.startTime, kMinFlightTime, kMaxFlightTime);
  const float end = exps.Float("endTime", out.endTime, kMinFlightTime, kMaxFlightTime);
  if (errors.size() == before && start > end) {
    std::ostringstream problem;
    problem << "must not be below startTime (" << start << "), found " << end;
    exps.Error("endTime", problem.str());
  }
  out.startTime = start;
  out.endTime = end;
  exps.RejectUnknown();
}

void CheckExpSceneSkeletons(const ExpSceneValues& values, const engine::SkeletonLibrary& skeletons,
                            std::vector<std::string>& problems) {
  // Seeds are plain sprites: they name no skeleton or animation to check.
  (void)values;
  (void)skeletons;
  (void)problems;
}

}  // namespace game
