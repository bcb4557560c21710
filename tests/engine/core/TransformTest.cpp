#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(TransformTest, WorldPositionComposesParentTranslationRotationAndScale) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  SceneObject& child = scene.CreateObject("child", &parent);
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // (1,0) scaled to (2,0), turned 90° to (0,2), moved to (10,2).
  ExpectNear(child.GetTransform().Position(), {10, 2, 0});
  ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
}

TEST(TransformTest, SettingWorldValuesUnderAParentRoundTrips) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetLocalPosition({-3, 4, 1});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 30});
  parent.GetTransform().SetLocalScale({-1, 0.5f, 1});  // mirrored, as enemies facing left are
  SceneObject& child = scene.CreateObject("child", &parent);
  child.GetTransform().SetPosition({5, -2, 0});
  ExpectNear(child.GetTransform().Position(), {5, -2, 0});
  child.GetTransform().SetEulerAngles({0, 0, 45});
  ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 45});
  ExpectNear(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({1, 2, 3})),
             {1, 2, 3});
}

TEST(TransformTest, ReparentingKeepsWorldPositionWhenAsked) {
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  a.GetTransform().SetLocalPosition({5, 5, 0});
  SceneObject& b = scene.CreateObject("b");
  b.GetTransform().SetLocalPosition({1, 1, 0});
  b.SetParent(&a, true);
  ExpectNear(b.GetTransform().Position(), {1, 1, 0});
  ExpectNear(b.GetTransform().LocalPosition(), {-4, -4, 0});
  b.SetParent(nullptr, false);
  ExpectNear(b.GetTransform().Position(), {-4, -4, 0});
  // An object cannot become its own ancestor.
  b.SetParent(&a);
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
}

// World values are remembered once asked; every change up the chain (a
// grandparent's move, turn or scale, a new parent) must show in the next
// answer, exactly as a fresh walk up the parents would give it.
TEST(TransformTest, RememberedWorldValuesFollowEveryChangeUpTheChain) {
  Scene scene;
  SceneObject& top = scene.CreateObject("top");
  SceneObject& middle = scene.CreateObject("middle", &top);
  SceneObject& leaf = scene.CreateObject("leaf", &middle);
  SceneObject& other = scene.CreateObject("other");
  middle.GetTransform().SetLocalPosition({1, 0, 0});
  leaf.GetTransform().SetLocalPosition({1, 0, 0});
  Transform& t = leaf.GetTransform();
  ExpectNear(t.Position(), {2, 0, 0});
  ExpectNear(t.LossyScale(), {1, 1, 1});
  ExpectNear(t.EulerAngles(), {0, 0, 0});

  top.GetTransform().SetLocalPosition({0, 5, 0});
  ExpectNear(t.Position(), {2, 5, 0});
  top.GetTransform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(t.Position(), {0, 7, 0});
  ExpectNear(t.EulerAngles(), {0, 0, 90});
  top.GetTransform().SetLocalScale({3, 3, 1});
  ExpectNear(t.Position(), {0, 11, 0});
  ExpectNear(t.LossyScale(), {3, 3, 1});
  middle.GetTransform().SetPosition({0, 0, 0});
  ExpectNear(t.Position(), {0, 3, 0});

  other.GetTransform().SetLocalPosition({100, 0, 0});
  middle.GetTransform().SetLocalPosition({1, 0, 0});
  middle.SetParent(&other, false);
  ExpectNear(t.Position(), {102, 0, 0}, 1e-3f);
  ExpectNear(t.LossyScale(), {1, 1, 1});
  ExpectNear(t.EulerAngles(), {0, 0, 0});
  leaf.SetParent(nullptr, true);
  other.GetTransform().SetLocalPosition({0, 0, 0});
  ExpectNear(t.Position(), {102, 0, 0}, 1e-3f);
}

TEST(TransformTest, EulerRoundTripsThroughMatrices) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 0, 270}, {10, 20, 30}, {0, 180, 15}, {350, 5, 200}};
  for (const Vector3& e : cases) {
    const Matrix3 m = Matrix3::FromEuler(e);
    const Matrix3 back = Matrix3::FromEuler(m.ToEuler());
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(m.m[i][j], back.m[i][j], 1e-4f) << e.x << "," << e.y << "," << e.z;
      }
    }
  }
  EXPECT_FLOAT_EQ(NormalizeAngle(-90.0f), 270.0f);
  EXPECT_FLOAT_EQ(NormalizeAngle(720.0f), 0.0f);
}

}  // namespace
}  // namespace engine
