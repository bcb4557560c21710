#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/util/ObjectPooling.h"

namespace {

// An object destroyed for good later must go whatever happens to it in the
// meantime, and a timer must never reach an object that went first.
TEST(ObjectPoolingDestroyAfter, HiddenObjectsGoToo) {
  engine::Scene scene;
  engine::HeadlessDriver driver{scene};
  engine::SceneObject& hiddenFirst = scene.CreateObject("hiddenFirst");
  hiddenFirst.SetActive(false);
  engine::SceneObject& hiddenLater = scene.CreateObject("hiddenLater");
  game::ObjectPooling& pools = game::ObjectPooling::Instance();
  pools.DestroyAfter(hiddenFirst, 0.5f);
  pools.DestroyAfter(hiddenLater, 0.5f);
  const std::size_t before = scene.ObjectCount();
  driver.StepSeconds(0.2);
  hiddenLater.SetActive(false);
  driver.StepSeconds(0.4);
  EXPECT_EQ(scene.ObjectCount(), before - 2);
  EXPECT_EQ(scene.Find("hiddenFirst"), nullptr);
}

TEST(ObjectPoolingDestroyAfter, AnObjectDestroyedEarlierIsLeftAlone) {
  engine::Scene scene;
  engine::HeadlessDriver driver{scene};
  engine::SceneObject& crate = scene.CreateObject("crate");
  engine::SceneObject& keep = scene.CreateObject("keep");
  game::ObjectPooling::Instance().DestroyAfter(crate, 0.5f);
  game::ObjectPooling::Instance().DestroyAfter(crate, 0.8f);
  driver.Step();
  const std::size_t before = scene.ObjectCount();
  scene.Destroy(crate);
  driver.Step();
  EXPECT_EQ(scene.ObjectCount(), before - 1);
  driver.StepSeconds(1.0);  // the timers must not touch the freed object (the sanitizer build checks)
  EXPECT_EQ(scene.ObjectCount(), before - 1);
  EXPECT_EQ(scene.Find("keep"), &keep);
}

}  // namespace
