/*
 * Checks how component pools hand out, take back and build copies of a prefab. In the active pool
 * a copy stays in the list for good and its shown or hidden state marks it as used or free, so a
 * take reuses the first hidden copy and builds one when none is left. The nested pool keeps one
 * such pool per template slot and makes it on first use, while the free-list pool removes a copy
 * from its list as it is taken. Delayed returns and delayed creation run on scene time, so they
 * advance only as a test steps the driver.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/util/GenericNestedPooling.h"
#include "game/util/GenericObjectActivePooling.h"
#include "support/LogCapture.h"

namespace {

class Item : public engine::Component {};

using ItemPool = game::GenericObjectActivePooling<Item>;

// A pool whose return is overridden, as the enemy sub-pools do.
class CountingPool : public ItemPool {
 public:
  // Counts and then passes on to the base, which does the hiding; without that call the copy would
  // stay shown.
  void ReturnToPool(Item* obj) override {
    ++returned;
    ItemPool::ReturnToPool(obj);
  }
  int returned = 0;
};

// Pools made here keep the address of itemPrefab, so the prefab has to live as long as they hand
// out copies.
struct PoolScene {
  engine::Scene scene;
  engine::HeadlessDriver driver{scene};
  engine::Prefab itemPrefab{"Item", [](engine::SceneObject& root) { root.AddComponent<Item>(); }};
  template <typename Pool = ItemPool>
  Pool& MakePool() {
    Pool& pool = scene.CreateObject("pool").AddComponent<Pool>();
    // Must be set before the first take, since new copies are built from it.
    pool.templateObj = &itemPrefab;
    return pool;
  }
};

TEST(ActivePool, TakeReturnTakeHandsOutTheSameCopy) {
  PoolScene s;
  ItemPool& pool = s.MakePool();
  Item* first = pool.GetObjPossible();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pool.pools.size(), 1u);
  EXPECT_EQ(first->Object().Parent(), &pool.Object());
  pool.ReturnToPool(first);
  EXPECT_FALSE(first->Object().ActiveSelf());
  EXPECT_EQ(pool.GetObjPossible(), first);
  EXPECT_TRUE(first->Object().ActiveSelf());
  EXPECT_EQ(pool.pools.size(), 1u);
}

TEST(ActivePool, FirstFreeCopyInCreationOrderWins) {
  PoolScene s;
  ItemPool& pool = s.MakePool();
  Item* a = pool.GetObjPossible();
  Item* b = pool.GetObjPossible();
  Item* c = pool.GetObjPossible();
  pool.ReturnToPool(a);
  pool.ReturnToPool(c);
  EXPECT_EQ(pool.GetObjPossible(), a);
  EXPECT_EQ(pool.GetObjPossible(), c);
  // With a and c shown again and b never returned, nothing is free, so this take builds the fourth
  // copy.
  EXPECT_NE(pool.GetObjPossible(), b);
  EXPECT_EQ(pool.pools.size(), 4u);
}

TEST(ActivePool, LocalTakeIgnoresAHiddenParent) {
  PoolScene s;
  engine::SceneObject& panel = s.scene.CreateObject("panel");
  ItemPool& pool = s.scene.CreateObject("pool", &panel).AddComponent<ItemPool>();
  pool.templateObj = &s.itemPrefab;
  Item* shown = pool.GetObjPossible();
  panel.SetActive(false);
  // Hidden in the scene through its panel, but its own flag is on: still in use.
  EXPECT_NE(pool.GetObjPossibleLocal(), shown);
  // This take judges by visibility in the scene, so the copy under the hidden panel counts as free
  // and, being the oldest, is handed out again although its own flag never went off.
  EXPECT_EQ(pool.GetObjPossible(), shown);
}

TEST(ActivePool, DelayedReturnHonoursAutoDeactiveAndOverrides) {
  PoolScene s;
  CountingPool& pool = s.MakePool<CountingPool>();
  Item* item = pool.GetObjPossible();
  // The checks fall at 0.4 s and 0.6 s, on either side of the 0.5 s delay. The count of one proves
  // that the delayed return goes through the overridden ReturnToPool and does not hide the copy
  // directly.
  pool.StartRoutine(pool.DelayDeactive(item, 0.5f));
  s.driver.StepSeconds(0.4);
  EXPECT_TRUE(item->Object().ActiveSelf());
  s.driver.StepSeconds(0.2);
  EXPECT_FALSE(item->Object().ActiveSelf());
  EXPECT_EQ(pool.returned, 1);

  // With the flag off, DelayToDeactiveObj leaves the copy shown however long the scene runs; an
  // explicit return still hides it.
  pool.autoDeactive = false;
  Item* kept = pool.GetObjPossible();
  pool.DelayToDeactiveObj(kept);
  s.driver.StepSeconds(2.0);
  EXPECT_TRUE(kept->Object().ActiveSelf());
  pool.ReturnToPool(kept);
  EXPECT_FALSE(kept->Object().ActiveSelf());
}

// The delay belongs to the copy, not to one take of it. Started at 0 s for 1 s, it outlives the
// return and second take at 0.5 s and hides the copy by 1.1 s, so whoever takes a copy early can
// lose it to an older timer.
TEST(ActivePool, AnEarlierDelayedReturnStillHidesACopyShownAgain) {
  PoolScene s;
  ItemPool& pool = s.MakePool();
  Item* item = pool.GetObjPossible();
  pool.StartRoutine(pool.DelayDeactive(item, 1.0f));
  s.driver.StepSeconds(0.5);
  pool.ReturnToPool(item);
  EXPECT_EQ(pool.GetObjPossible(), item);  // shown again before the first delay ended
  s.driver.StepSeconds(0.6);
  EXPECT_FALSE(item->Object().ActiveSelf());
}

TEST(ActivePool, SpawnAmountPrecreatesHiddenCopiesAfterHalfASecond) {
  PoolScene s;
  ItemPool& pool = s.MakePool();
  pool.SpawnAmount(0);
  pool.SpawnAmount(5);
  // Nothing exists at 0.45 s and the copies are there at 0.65 s. Exactly five also shows that the
  // request for zero added none.
  s.driver.StepSeconds(0.45);
  EXPECT_TRUE(pool.pools.empty());
  s.driver.StepSeconds(0.2);
  ASSERT_EQ(pool.pools.size(), 5u);
  for (Item* copy : pool.pools) {
    EXPECT_FALSE(copy->Object().ActiveSelf());
  }
}

TEST(ActivePool, ReturnAllOnAnUnusedPoolIsHarmless) {
  PoolScene s;
  ItemPool& pool = s.MakePool();
  pool.ReturnAllToPool();
  EXPECT_TRUE(pool.pools.empty());
}

TEST(NestedPool, EmptySlotShowsNothingAndSubPoolsAreReusedAndNamed) {
  PoolScene s;
  auto& nested = s.scene.CreateObject("nested").AddComponent<game::GenericNestedPooling<Item>>();
  // The position in this list is the kind's index. Slot 1 is empty on purpose; it and the
  // out-of-range 7 and -1 must give null without leaving an entry in poolingDicts.
  nested.miniTemplates = {&s.itemPrefab, nullptr};
  EXPECT_FALSE(nested.ExistMiniTemplate(1));
  EXPECT_FALSE(nested.ExistMiniTemplate(7));
  EXPECT_EQ(nested.SubPoolFor(1), nullptr);
  EXPECT_EQ(nested.SubPoolFor(-1), nullptr);
  EXPECT_TRUE(nested.poolingDicts.empty());

  ItemPool* sub = nested.SubPoolFor(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(nested.SubPoolFor(0), sub);
  EXPECT_EQ(nested.poolingDicts.size(), 1u);
  // The name is the prefab's own name, "Item", followed by "_Pooling".
  EXPECT_EQ(sub->Object().Name(), "Item_Pooling");
  EXPECT_EQ(sub->Object().Parent(), &nested.Object());

  Item* a = sub->GetObjPossible();
  Item* b = sub->GetObjPossible();
  nested.ReturnAllToPool();
  EXPECT_FALSE(a->Object().ActiveSelf());
  EXPECT_FALSE(b->Object().ActiveSelf());
}

// A kind that comes into use mid-level (a gun mounted then) gets its
// sub-pool and its copies in one step; taking them builds nothing more.
TEST(NestedPool, PreCreateBuildsTheSubPoolAndItsHiddenCopies) {
  PoolScene s;
  auto& nested = s.scene.CreateObject("nested").AddComponent<game::GenericNestedPooling<Item>>();
  nested.miniTemplates = {nullptr, &s.itemPrefab};
  EXPECT_EQ(nested.PreCreate(0, 4), nullptr);
  EXPECT_TRUE(nested.poolingDicts.empty());

  ItemPool* sub = nested.PreCreate(1, 3);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(nested.SubPoolFor(1), sub);
  ASSERT_EQ(sub->pools.size(), 3u);
  for (const Item* copy : sub->pools) {
    EXPECT_FALSE(copy->Object().ActiveSelf());
  }
  // The count is a total to reach, not a number to add: three copies already cover a request for
  // two, where adding would give five.
  EXPECT_EQ(nested.PreCreate(1, 2), sub);  // never shrinks, never builds twice
  EXPECT_EQ(sub->pools.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(sub->GetObjPossible(), nullptr);
  }
  EXPECT_EQ(sub->pools.size(), 3u);
}

// A pool sized in advance that runs out in play still hands out a copy, and
// says once that its count is too small; a pool never sized stays quiet.
TEST(ActivePool, OutgrowingTheCopiesMadeInAdvanceIsReportedOnce) {
  // Set up before the pools so that it is already listening when they log.
  testsupport::LogCapture capture;
  PoolScene s;
  ItemPool& sized = s.MakePool();
  sized.PreCreate(2);
  // The first two takes use the copies made in advance; the third and fourth both outgrow them,
  // which is what puts the single report to the test.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(sized.GetObjPossible(), nullptr);
  }
  EXPECT_EQ(sized.pools.size(), 4u);
  const std::string text = capture.Text();
  const std::size_t first = text.find("copies made in advance");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("copies made in advance", first + 1), std::string::npos);

  ItemPool& unsized = s.MakePool();
  for (int i = 0; i < 3; ++i) {
    unsized.GetObjPossible();
  }
  // The log must be unchanged as a whole, so any message from the unsized pool would fail here,
  // not just the one about its count.
  EXPECT_EQ(capture.Text(), text);
}

TEST(FreeListPool, TakenCopiesLeaveTheListAndReturnsAppend) {
  PoolScene s;
  auto& pool = s.scene.CreateObject("free").AddComponent<game::GenericObjectPooling<Item>>();
  pool.templateObj = &s.itemPrefab;
  Item* a = pool.GetObjPossible();
  Item* b = pool.GetObjPossible();
  EXPECT_TRUE(pool.pools.empty());
  pool.ReturnToPool(b);
  pool.ReturnToPool(a);
  // The list holds free copies only and is taken from the front: b was returned first, so it
  // leaves first and a remains as the one entry.
  EXPECT_EQ(pool.GetObjPossible(), b);
  EXPECT_EQ(pool.pools.size(), 1u);
}

}  // namespace
