/*
 * Checks small helpers for ranges, lists, saved flags, tweens and two-level maps, using seeds and
 * literal expected values. Shuffle, RandomDir and PunchScale are handed no scene, so their tests
 * keep an engine::Scene alive on the stack around the calls. The unlock test also binds a
 * MemoryStore before its first read, then looks into that store directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedStore.h"
#include "game/util/ListExtension.h"
#include "game/util/MinMax.h"
#include "game/util/MultiKeyDictionary.h"
#include "game/util/ZelvoUtility.h"

namespace {

TEST(MinMax, IntRangeIncludesBothEndsAndNothingElse) {
  engine::Random random(11);
  const game::MinMaxInt range{2, 4};
  std::set<int> seen;
  // With three possible values, 500 draws make a missed end practically impossible, and the set
  // would also expose a value outside 2 to 4.
  for (int i = 0; i < 500; ++i) {
    seen.insert(range.GetRandom(random));
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  const game::MinMaxFloat same{1.5f, 1.5f};
  EXPECT_EQ(same.GetRandom(random), 1.5f);
}

TEST(ListExtension, ShuffleIsAPermutationAndFollowsTheSceneSeed) {
  auto shuffled = [](std::uint64_t seed) {
    // A new scene per call restarts the random sequence, so two calls with seed 5 must give the
    // same order.
    engine::Scene scene(seed);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    game::ListExtension::Shuffle(v);
    return v;
  };
  std::vector<int> a = shuffled(5);
  EXPECT_EQ(a, shuffled(5));
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  engine::Scene scene;
  std::vector<int> one{9};
  std::vector<int> none;
  game::ListExtension::Shuffle(one);
  game::ListExtension::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{9});
  EXPECT_TRUE(none.empty());
}

TEST(ListExtension, FrontBackOperations) {
  std::vector<int> v{1, 2, 3};
  // The list goes {0,1,2,3}, then {0,1,2}, then {1,2}, and the swap leaves {2,1}.
  game::ListExtension::AddFront(v, 0);
  EXPECT_EQ(game::ListExtension::RemoveBack(v), 3);
  EXPECT_EQ(game::ListExtension::RemoveFront(v), 0);
  game::ListExtension::Swap(v, 0, 1);
  EXPECT_EQ(v, (std::vector<int>{2, 1}));
  EXPECT_FALSE(game::ListExtension::IsEmpty(v));
}

TEST(ListExtension, ClipDurationOrTheDefault) {
  const engine::AudioClip clip("Warning", 1.25f);
  EXPECT_FLOAT_EQ(game::ListExtension::GetDuration(&clip, 2.0f), 1.25f);
  EXPECT_FLOAT_EQ(game::ListExtension::GetDuration(nullptr, 2.0f), 2.0f);
}

TEST(ZelvoUtility, UnlockFlagsLiveInTheStore) {
  engine::MemoryStore store;
  engine::Scene scene;
  game::SavedStore::Bind(store);
  EXPECT_FALSE(game::ZelvoUtility::IsGunUnlocked(5));
  game::ZelvoUtility::UnlockGunBy(5);
  EXPECT_TRUE(game::ZelvoUtility::IsGunUnlocked(5));
  // Pins the saved key format; changing it would make guns unlocked in existing saves read as
  // locked.
  EXPECT_EQ(store.GetInt("UnlockGunID_5", 0), 1);
  game::ZelvoUtility::UnlockTrainBy(2);
  EXPECT_TRUE(game::ZelvoUtility::IsTrainUnlocked(2));
  EXPECT_EQ(game::ZelvoUtility::CurrentAdsGun(3), 0);
  // Nothing was stored under this key, so the default 4 is what gets compared with the expected 4.
  EXPECT_TRUE(game::ZelvoUtility::IsPrefsEqualValue("Missing", 4, 4));
  EXPECT_EQ(game::ZelvoUtility::SetFlagPrefs("Flag", 1), 1);
  // The default 0 differs from the expected 1, so only the stored flag can make this true.
  EXPECT_TRUE(game::ZelvoUtility::IsPrefsEqualValue("Flag", 0, 1));
}

TEST(ZelvoUtility, RandomDirIsEitherWay) {
  engine::Scene scene(3);
  std::set<int> seen;
  for (int i = 0; i < 64; ++i) {
    seen.insert(game::ZelvoUtility::RandomDir());
  }
  EXPECT_EQ(seen, (std::set<int>{-1, 1}));
}

TEST(ZelvoUtility, PunchScaleSettlesBackAndCallsBack) {
  engine::Scene scene;
  engine::SceneObject& button = scene.CreateObject("button");
  bool done = false;
  game::ZelvoUtility::PunchScale(button.GetTransform(), "punch", [&] { done = true; });
  EXPECT_TRUE(scene.Tweens().IsActive("punch"));
  // Twenty frames are a third of a second, within which the punch must end.
  for (int i = 0; i < 20; ++i) {
    scene.Frame(1.0f / 60.0f);
  }
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.0f);
}

TEST(MultiKeyDictionary, ContainsDoesNotCreateButIndexingDoes) {
  game::MultiKeyDictionary<int, std::string, float> map;
  EXPECT_FALSE(map.ContainsKey(1, "a"));
  EXPECT_EQ(map.OuterCount(), 0u);
  map[1]["a"] = 2.0f;
  EXPECT_TRUE(map.ContainsKey(1, "a"));
  EXPECT_FALSE(map.ContainsKey(1, "b"));
  (void)map[2];
  // Indexing with 2 alone added an empty inner map, giving outer keys 1 and 2.
  EXPECT_EQ(map.OuterCount(), 2u);
}

}  // namespace
