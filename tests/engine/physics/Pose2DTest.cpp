// A collider must sit where the transform hierarchy puts its object: the 2D
// fast path and the 3D fallback both agree with Transform::TransformPoint.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Pose2D.h"

namespace engine {
namespace {

// Sends one local point through both routes and compares world x and y; depth is left out because
// the pose returns a Vector2.
void ExpectMatchesTransform(const Transform& t, const Vector2& local, const char* what) {
  const Pose2D pose = Pose2D::Of(t);
  const Vector2 expected = t.TransformPoint(Vector3(local)).XY();
  const Vector2 actual = pose.TransformPoint(local);
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(Pose2DTest, MatchesTransformPointForRandomHierarchies) {
  // The fixed seed builds the same 200 hierarchies on each run, so a failure can be repeated.
  Random random(7);
  for (int trial = 0; trial < 200; ++trial) {
    Scene scene;
    SceneObject* parent = nullptr;
    const bool turnOutOfPlane = trial % 4 == 0;  // every fourth takes the 3D path
    const int depth = 1 + trial % 4;
    for (int level = 0; level < depth; ++level) {
      SceneObject& o = scene.CreateObject("level", parent);
      Transform& t = o.GetTransform();
      t.SetLocalPosition({random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), random.Range(-1.0f, 1.0f)});
      // Half a turn around y reverses local x yet keeps the object parallel to the xy plane, so a
      // 2D answer still exists.
      const float tilt = turnOutOfPlane && level == depth / 2 ? 180.0f : 0.0f;
      t.SetLocalEulerAngles({0.0f, tilt, random.Range(-180.0f, 180.0f)});
      const float s = random.Range(0.5f, 2.0f);
      // x and y share one magnitude because unequal scales above a rotated child would skew it.
      t.SetLocalScale({random.Value() < 0.2f ? -s : s, s, 1.0f});  // uniform, sometimes mirrored
      parent = &o;
    }
    // After the loop parent is the deepest object; depth is at least 1, so it is not null.
    ExpectMatchesTransform(parent->GetTransform(), {random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)},
                           turnOutOfPlane ? "3D path" : "2D path");
  }
}

TEST(Pose2DTest, ChildOfAMirroredParentLandsOnTheOtherSide) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("enemy");
  parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  SceneObject& child = scene.CreateObject("hitbox", &parent);
  child.GetTransform().SetLocalPosition({2.0f, 1.0f, 0.0f});
  const Pose2D pose = Pose2D::Of(child.GetTransform());
  // The parent's half turn maps the child's local x of 2 to -2, so world x is 10 - 2 = 8 and y
  // stays 1.
  EXPECT_NEAR(pose.position.x, 8.0f, 1e-4f);
  EXPECT_NEAR(pose.position.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
