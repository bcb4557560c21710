/*
 * Reads the tutorial's scene section into a working copy and hands it over only if the section
 * added no error. CheckTutorialSceneSkeletons is a separate step, because it needs the loaded
 * skeleton library to test the names that were read.
 */
#include "game/level/TutorialSceneValues.h"

#include "engine/anim/SkeletonLibrary.h"
#include "game/flow/SceneData.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// Reads a pair whose two parts share one range; the pivot uses it too, with 0 to 1. The test is a
// negated "inside", so a NaN fails as well. A bad pair is still returned, and the caller drops it
// by its error count.
engine::Vector2 Size(JsonFields& s, const char* key, engine::Vector2 fallback, float min, float max) {
  const engine::Vector3 v = s.Vector(key, {fallback.x, fallback.y, 0.0f});
  if (s.IsObject() && s.Has(key) && !(v.x >= min && v.x <= max && v.y >= min && v.y <= max)) {
    s.Error(key, "both sides must be from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return v.XY();
}

}  // namespace

void ReadTutorialSceneValues(JsonFields& root, std::vector<std::string>& errors, TutorialSceneValues& out) {
  // The list may already hold other sections' problems, so only growth past this count speaks
  // against this one. That needs `errors` to be the list that root reports to.
  const std::size_t before = errors.size();
  TutorialSceneValues v = out;
  JsonFields s = root.Object("tutorial");
  v.frameSize = Size(s, "frameSize", v.frameSize, 1.0f, 4000.0f);
  v.frameGrowDuration = s.Float("frameGrowDuration", v.frameGrowDuration, 0.0f, 10.0f);
  v.bgExtraHeight = s.Float("bgExtraHeight", v.bgExtraHeight, 0.0f, 4000.0f);
  v.demonstrationDelay = s.Float("demonstrationDelay", v.demonstrationDelay, 0.0f, 10.0f);
  v.top = s.Vector("top", {v.top.x, v.top.y, 0.0f}).XY();
  v.bot = s.Vector("bot", {v.bot.x, v.bot.y, 0.0f}).XY();
  v.moveDuration = s.Float("moveDuration", v.moveDuration, 0.05f, 30.0f);
  v.handSize = Size(s, "handSize", v.handSize, 1.0f, 2000.0f);
  v.handPivot = Size(s, "handPivot", v.handPivot, 0.0f, 1.0f);
  v.bgAlpha = s.Float("bgAlpha", v.bgAlpha, 0.0f, 1.0f);
  v.handSkeleton = s.Name("handSkeleton", v.handSkeleton);
  v.touchAnim = s.Name("touchAnim", v.touchAnim);
  v.handAnimator = s.Name("handAnimator", v.handAnimator);
  v.idleState = s.Name("idleState", v.idleState);
  v.moveState = s.Name("moveState", v.moveState);
  v.bgSprite = s.Name("bgSprite", v.bgSprite);
  v.handSprite = s.Name("handSprite", v.handSprite);
  // Tested only when the fields were read without error, so a bad point does not draw a second
  // message. The default ends differ by (35, 170), about 174 units, and pass; two equal points
  // give 0 and are refused.
  if (errors.size() == before && s.IsObject() && (v.top - v.bot).Magnitude() < 1.0f) {
    s.Error("bot", "must lie away from top: the hand would not move");
  }
  // Comes after the last read, when the known keys have been asked for, and before the final
  // count, so that an unknown key also keeps `out` unchanged.
  s.RejectUnknown();
  if (errors.size() == before) {
    out = v;
  }
}

void CheckTutorialSceneSkeletons(const TutorialSceneValues& values, const engine::SkeletonLibrary& skeletons,
                                 std::vector<std::string>& problems) {
  const std::string path = std::string(kSceneFileName) + ": tutorial.";
  const auto require = [&](const char* skeletonField, const std::string& skeleton,
                           std::initializer_list<std::pair<const char*, const std::string*>> anims) {
    const auto data = skeletons.Find(skeleton);
    if (data == nullptr) {
      problems.push_back(path + skeletonField + ": no skeleton \"" + skeleton + "\" in skeletons.json");
      // With no skeleton there is nothing to look animations up in, so one message stands for them
      // all.
      return;
    }
    for (const auto& [field, name] : anims) {
      if (data->FindAnimation(*name) == nullptr) {
        problems.push_back(path + field + ": skeleton \"" + skeleton + "\" has no animation \"" + *name + "\"");
      }
    }
  };
  require("handSkeleton", values.handSkeleton, {{"touchAnim", &values.touchAnim}});
  require("handAnimator", values.handAnimator, {{"idleState", &values.idleState}, {"moveState", &values.moveState}});
}

}  // namespace game
