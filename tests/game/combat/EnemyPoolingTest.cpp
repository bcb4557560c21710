/*
 * Checks how pooled enemies and floating texts are handed out, hidden again and built ahead of
 * use. Each enemy or text test makes its own EnemyTestScene, shows enemies through Spawn and kills
 * them with TakeDamage for at least their full currentHp. The results are read from two records of
 * the pool: `enemies`, the live ones in the order they came, and `poolingDicts`, one sub-pool per
 * kind that also keeps the hidden copies. Damage texts go through the ObjectPooling singleton,
 * which the scene's set-up must have filled first. Tests that depend on time step the scene's
 * driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextMesh.h"
#include "engine/core/Prefab.h"
#include "engine/fx/ParticleEffect.h"
#include "game/combat/DamageChild.h"
#include "game/combat/EnemyName.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"
#include "support/LogCapture.h"
#include "game/combat/EnemyTestScene.h"

namespace {

using testsupport::EnemyTestScene;
using testsupport::TestEnemy;

// One spider lives and dies, then three are shown. The first of them takes over the hidden copy
// and the other two have to be built, so the sub-pool ends with 3 copies and not 4.
TEST(EnemyPooling, ASecondTurnReusesTheHiddenCopyAndBuildsOnlyWhatIsMissing) {
  EnemyTestScene s;
  TestEnemy& first = s.Spawn(1);
  first.TakeDamage(first.currentHp, false);
  s.pool->ClearAllEnemy();
  TestEnemy& a = s.Spawn(1, {1, 0, 0});
  TestEnemy& b = s.Spawn(1, {2, 0, 0});
  TestEnemy& c = s.Spawn(1, {3, 0, 0});
  EXPECT_EQ(&a, &first);
  game::EnemyMiniActivePooling& sub = *s.pool->poolingDicts.at(1);
  EXPECT_EQ(sub.pools.size(), 3u);
  EXPECT_EQ(sub.Object().Name(), "SpiderCreep1_Pooling");
  EXPECT_EQ(s.pool->enemies, (std::vector<game::BaseEnemy*>{&a, &b, &c}));
  // Each is where it was shown and started with the group's rates.
  EXPECT_NEAR(b.GetTransform().Position().x, 2.0f, 1e-6);
  EXPECT_EQ(b.startMoves, 1);
  // `first` and `a` are the same object, and startMoves adds up over its lives: one start before
  // the clear and one after.
  EXPECT_EQ(first.startMoves, 2);
}

TEST(EnemyPooling, ADeadEnemyLeavesTheListAndTheOthersKeepTheirOrder) {
  EnemyTestScene s;
  TestEnemy& a = s.Spawn(1);
  TestEnemy& b = s.Spawn(3);
  TestEnemy& c = s.Spawn(5);
  // A hit of exactly currentHp is enough to kill. The list is checked with no step in between, so
  // the enemy has to be taken out inside TakeDamage itself.
  b.TakeDamage(b.currentHp, false);
  EXPECT_EQ(s.pool->enemies, (std::vector<game::BaseEnemy*>{&a, &c}));
}

// The second argument is the previous target, which must not be picked again. Null means there is
// none, yet a list of one enemy still gives null.
TEST(EnemyPooling, FindClosestEnemyNeedsAnotherEnemy) {
  EnemyTestScene s;
  EXPECT_EQ(s.pool->FindClosestEnemy({}, nullptr), nullptr);
  TestEnemy& a = s.Spawn(1);
  EXPECT_EQ(s.pool->FindClosestEnemy({}, nullptr), nullptr);  // one is not enough
  TestEnemy& b = s.Spawn(3);
  // The pick is random, so one right answer proves little. With two enemies the other one has to
  // come back in all twenty rounds.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(s.pool->FindClosestEnemy({}, &a.GetTransform()), &b.GetTransform());
    EXPECT_EQ(s.pool->FindClosestEnemy({}, &b.GetTransform()), &a.GetTransform());
  }
  TestEnemy& c = s.Spawn(5);
  bool sawB = false;
  bool sawC = false;
  // If b and c are equally likely, the chance that fifty draws miss one of them is 2 * 0.5^50, so
  // the sawB and sawC check does not fail by bad luck.
  for (int i = 0; i < 50; ++i) {
    const engine::Transform* pick = s.pool->FindClosestEnemy({}, &a.GetTransform());
    ASSERT_NE(pick, &a.GetTransform());
    sawB = sawB || pick == &b.GetTransform();
    sawC = sawC || pick == &c.GetTransform();
  }
  EXPECT_TRUE(sawB && sawC);  // a random pick, not the nearest
  // A list holding only the previous target (twice) has no other: none, and no endless re-draw.
  s.pool->enemies = {&a, &a};
  EXPECT_EQ(s.pool->FindClosestEnemy({}, &a.GetTransform()), nullptr);
  // Here b is a single entry behind dozens of repeats of the previous target. A search that gave
  // up after a few random draws would mostly miss it and return null, so this holds the pool to
  // finding another enemy whenever there is one.
  s.pool->enemies = {&a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a,
                     &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &a, &b};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(s.pool->FindClosestEnemy({}, &a.GetTransform()), &b.GetTransform());
  }
}

TEST(EnemyPooling, TargetQueriesWalkTheSubPoolsInIndexOrder) {
  EnemyTestScene s;
  EXPECT_EQ(s.pool->FindOneEnemyPossible(), nullptr);
  TestEnemy& bat = s.Spawn(3);
  TestEnemy& spider = s.Spawn(1);
  // Kind 1's sub-pool comes first whatever the spawn order.
  EXPECT_EQ(s.pool->FindOneEnemyPossible(), &spider);
  EXPECT_EQ(s.pool->FindOneEnemyPossibleTransform(), &spider.GetTransform());
  // The ranged query passes over the live spider of kind 1, although its sub-pool comes first, and
  // takes the bat of kind 3.
  EXPECT_EQ(s.pool->FindOneEnemyRangedPossible(), &bat.GetTransform());
  bat.TakeDamage(bat.currentHp, false);
  EXPECT_EQ(s.pool->FindOneEnemyRangedPossible(), nullptr);  // only a SpiderCreep1 is left
  TestEnemy& marrowick = s.Spawn(5);
  EXPECT_EQ(s.pool->FindOneEnemyRangedPossible(), &marrowick.GetTransform());
  spider.TakeDamage(spider.currentHp, false);
  // The sub-pools of kinds 1 and 3 still hold their dead copies. The walk has to skip those hidden
  // ones and go on to kind 5.
  EXPECT_EQ(s.pool->FindOneEnemyPossible(), &marrowick);
}

// A turn waits for its enemies to die, so one that cannot be built must still raise EnemyDeath.
// The four calls cover kind 2 twice, kind 4 and kind 17, and each adds one to both counters.
TEST(EnemyPooling, AKindWithoutATemplateCountsAsReleasedAndDeadAtOnce) {
  testsupport::LogCapture log;
  EnemyTestScene s;
  s.pool->Show(game::Enemy(2, 1, 1.0f, 1.0f), {}, 0);  // data, but no class
  s.pool->Show(game::Enemy(2, 1, 1.0f, 1.0f), {}, 0);
  s.pool->Show(game::Enemy(4, 1, 1.0f, 1.0f), {}, 0);  // no kind at all
  s.pool->Show(game::Enemy(17, 1, 1.0f, 1.0f), {}, 0);  // outside the table
  EXPECT_EQ(s.deaths, 4);
  EXPECT_EQ(s.pool->missingTemplateReleases, 4);
  EXPECT_TRUE(s.pool->enemies.empty());
  // Kind 2 has template data, but without a class not even an empty sub-pool may be left behind
  // for it.
  EXPECT_TRUE(s.pool->poolingDicts.empty());
  const std::string text = log.Text();
  // Kind 2 was shown twice, so a second search that starts just past the first match must find
  // nothing.
  const auto first = text.find("no template for enemy kind 2");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("no template for enemy kind 2", first + 1), std::string::npos);  // once per kind
  EXPECT_NE(text.find("no template for enemy kind 17"), std::string::npos);
}

// One hit, the height added to its point, and the text it must show. The minus sign is put before
// zero too, which gives "-0".
struct DamageCase {
  int damage;
  float offsetY;
  const char* text;
};

TEST(DamageText, NumbersReadMinusTheHitNearThePoint) {
  const DamageCase cases[] = {{1234, 0.0f, "-1234"}, {7, 0.5f, "-7"}, {0, -0.2f, "-0"}};
  EnemyTestScene s;
  const engine::Vector3 point{2.0f, 1.0f, 0.25f};
  for (const DamageCase& c : cases) {
    // The text may land up to kOffsetX to either side of the point, so each case is tried ten
    // times. Height and depth are exact: y is the point's plus offsetY, and z is carried over.
    for (int i = 0; i < 10; ++i) {
      game::ObjectPooling::Instance().ShowDamage(point, c.damage, false, c.offsetY);
      const game::DamageChild* shown = nullptr;
      // A reused copy can sit anywhere in the pool, so the shown one is found by being active and
      // not by its place in the list.
      for (const game::DamageChild* copy : s.objects.damageTextActivePooling->pools) {
        if (copy->Object().ActiveInScene()) {
          shown = copy;
        }
      }
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->textMesh->Text(), c.text);
      const engine::Vector3 at = shown->GetTransform().Position();
      EXPECT_LE(std::abs(at.x - point.x), game::DamageTextActivePooling::kOffsetX + 1e-6f);
      EXPECT_FLOAT_EQ(at.y, point.y + c.offsetY);
      EXPECT_FLOAT_EQ(at.z, point.z);
      // Hiding the text before the next round leaves one active copy at a time. Otherwise the
      // search above could settle on a text from an earlier round.
      s.objects.damageTextActivePooling->ReturnAllToPool();
    }
  }
}

// With a life of 0.6 s and a fade of 0.3 s, the fade begins 0.3 s in. The steps land at 0.25 s,
// still opaque, at 0.45 s, half way through the fade, and at 0.65 s, when the copy is hidden
// again.
TEST(DamageText, ATextRisesFadesAndFreesItsCopy) {
  EnemyTestScene s([](game::SceneData& d) {
    d.damageText.riseHeight = 1.0f;
    d.damageText.lifeTime = 0.6f;
    d.damageText.fadeDuration = 0.3f;
    // No crit copies are made ahead, so the front of the pool is the one that ShowDamage builds.
    d.damageText.critAmount = 0;
  });
  game::ObjectPooling::Instance().ShowDamage({0, 0, 0}, 9, true, 0.0f);
  game::DamageChild& text = *s.objects.critTextActivePooling->pools.front();
  s.driver.StepSeconds(0.25);
  EXPECT_GT(text.GetTransform().Position().y, 0.3f);
  EXPECT_FLOAT_EQ(text.textMesh->Alpha(), 1.0f);  // the fade comes at the end
  s.driver.StepSeconds(0.2);
  EXPECT_LT(text.textMesh->Alpha(), 1.0f);
  EXPECT_TRUE(text.Object().ActiveSelf());
  s.driver.StepSeconds(0.2);
  EXPECT_FALSE(text.Object().ActiveSelf());
  EXPECT_NEAR(text.GetTransform().Position().y, 1.0f, 1e-4);
  // Shown again it starts over, opaque, from its new point.
  game::ObjectPooling::Instance().ShowDamage({0, 5, 0}, 9, true, 0.0f);
  // The hidden copy was taken again and no second one built, so `text` still refers to the text on
  // show. It starts at height 5 and rises by 1, which gives the 6 checked below.
  EXPECT_EQ(s.objects.critTextActivePooling->pools.size(), 1u);
  EXPECT_FLOAT_EQ(text.textMesh->Alpha(), 1.0f);
  s.driver.StepSeconds(0.7);
  EXPECT_NEAR(text.GetTransform().Position().y, 6.0f, 1e-4);
}

// The copies appear between 0.4 s and 0.6 s. A test that needs them ready has to step past that
// point first.
TEST(DamageText, ThePoolsMakeTheirCopiesHalfASecondIn) {
  EnemyTestScene s([](game::SceneData& d) {
    d.damageText.amount = 4;
    d.damageText.critAmount = 2;
    d.damageText.coinAmount = 3;
  });
  s.driver.StepSeconds(0.4);
  EXPECT_TRUE(s.objects.damageTextActivePooling->pools.empty());
  s.driver.StepSeconds(0.2);
  EXPECT_EQ(s.objects.damageTextActivePooling->pools.size(), 4u);
  EXPECT_EQ(s.objects.critTextActivePooling->pools.size(), 2u);
  EXPECT_EQ(s.objects.textMeshActivePooling->pools.size(), 3u);
  for (const game::DamageChild* copy : s.objects.damageTextActivePooling->pools) {
    EXPECT_FALSE(copy->Object().ActiveSelf());
  }
  // ShowDamage below goes through the singleton, so it must point at this scene's pools and not at
  // those of an earlier test.
  EXPECT_EQ(game::ObjectPooling::Instance().damageTextActivePooling, s.objects.damageTextActivePooling);
  EXPECT_EQ(game::ObjectPooling::Instance().critTextActivePooling, s.objects.critTextActivePooling);
  game::ObjectPooling::Instance().ShowDamage({}, 3, false, 0.0f);
  game::ObjectPooling::Instance().ShowDamage({}, 3, true, 0.0f);
  // One plain and one crit text are out at this point. The single call has to hide both, so a pool
  // it left out would show up in the loop.
  game::ObjectPooling::Instance().ReturnAllDamageToPool();
  for (const auto* pool : {s.objects.damageTextActivePooling, s.objects.critTextActivePooling}) {
    for (const game::DamageChild* copy : pool->pools) {
      EXPECT_FALSE(copy->Object().ActiveSelf());
    }
  }
}

TEST(TextMesh, CoinRewardsShowPlusTheAmountAndTheCoinIcon) {
  EnemyTestScene s;
  game::TextMeshActivePooling* pool = game::TextMeshActivePooling::Instance();
  ASSERT_EQ(pool, s.objects.textMeshActivePooling);
  // The number form adds the plus sign and the icon tag, while the string form further down shows
  // its text unchanged. No time has passed, so the pool has made no copies ahead, and each Show
  // adds its own at the back.
  pool->Show(engine::Vector3{1, 2, 0}, 5);
  const game::DamageChild& coin = *pool->pools.back();
  EXPECT_EQ(coin.textMesh->Text(), "+5<sprite name=coin1>");
  EXPECT_EQ(coin.GetTransform().Position(), (engine::Vector3{1, 2, 0}));
  pool->Show(engine::Vector3{0, 0, 0}, std::string_view("LEVEL UP"));
  EXPECT_EQ(pool->pools.back()->textMesh->Text(), "LEVEL UP");
}

}  // namespace

namespace {

// Makes one group per pair, in the order given. A kind that is listed twice stays two groups,
// which lets a test check that their counts are added up within a turn.
game::Turn TurnOf(std::initializer_list<std::pair<int, int>> groups) {
  game::Turn turn;
  for (const auto& [kind, count] : groups) {
    turn.enemies.emplace_back(kind, count, game::ScaleRate{}, game::ScaleRate{});
  }
  return turn;
}

// A level's copies are built at set-up, as many of each kind as its largest
// turn holds; they run no hook (no random scale draw) until handed out, and
// spawning then builds nothing, so the run is the one a growing pool plays.
TEST(EnemyPooling, PreCreationBuildsTheLargestTurnOfEachKindAndSpawningThenBuildsNone) {
  EnemyTestScene s;
  game::Level level;
  game::Wave wave;
  // The first turn holds 2 + 1 = 3 of kind 1 and 1 of kind 3, the second holds 1 and 4. The
  // largest turn decides, so 3 and 4 copies are due, not the totals 4 and 5. Kind 42 lies outside
  // the table and must do no harm.
  wave.turns = {TurnOf({{1, 2}, {3, 1}, {1, 1}}), TurnOf({{1, 1}, {3, 4}}), TurnOf({{42, 3}})};
  level.checkpointStations.resize(2);
  // The waves sit in the second station and the first has none, so pre-creation has to look
  // through all the stations and cope with an empty one.
  level.checkpointStations[1].waves = {wave};
  // This is a copy of the generator, so drawing from it later does not move the scene's own
  // stream. If both copies then give the same number, nothing was drawn in between.
  engine::Random untouched = s.scene.GetRandom();
  s.pool->PreCreateFor(level);
  ASSERT_EQ(s.pool->poolingDicts.count(1), 1u);
  ASSERT_EQ(s.pool->poolingDicts.count(3), 1u);
  EXPECT_EQ(s.pool->poolingDicts.count(5), 0u);  // the level sends none
  EXPECT_EQ(s.pool->poolingDicts.at(1)->pools.size(), 3u);
  EXPECT_EQ(s.pool->poolingDicts.at(3)->pools.size(), 4u);
  for (game::BaseEnemy* copy : s.pool->poolingDicts.at(3)->pools) {
    EXPECT_FALSE(copy->Object().ActiveSelf());
    EXPECT_EQ(copy->originScale, 0.0f);  // its OnEnable has not run
  }
  // No draw was taken by the hidden copies: the stream goes on where it was.
  engine::Random after = s.scene.GetRandom();
  EXPECT_EQ(after.Range(0, 1 << 30), untouched.Range(0, 1 << 30));
  // Counted after pre-creation. The four spawns that follow use up exactly the four bats made
  // ahead, so a single object built late would change the count.
  const std::size_t objectsBefore = s.scene.ObjectCount();
  TestEnemy& a = s.Spawn(3);
  for (int i = 0; i < 3; ++i) {
    s.Spawn(3);
  }
  EXPECT_EQ(s.scene.ObjectCount(), objectsBefore);
  EXPECT_EQ(&a, s.pool->poolingDicts.at(3)->pools.front());
  EXPECT_NE(a.originScale, 0.0f);
}

// Each enemy leaves its kind's death smoke where it falls, so the level's
// set-up gives every smoke pool as many copies as the kind has on the field
// at once; a kind the level never sends gets none.
TEST(EnemyPooling, PreCreationGivesEachKindsDeathSmokeAsManyCopiesAsItsEnemies) {
  EnemyTestScene s;
  engine::Prefab smokePrefab{"Smoke", [](engine::SceneObject& root) { root.AddComponent<engine::ParticleEffect>(); }};
  auto& deaths = s.scene.CreateObject("EnemyDeathFxPooling").AddComponent<game::MultiEffectFxPooling>();
  // All kinds get a smoke template, so the zero for Marrowick below comes from the level's turns
  // and not from a missing template.
  deaths.miniTemplates.assign(game::kEnemyKindCount, &smokePrefab);
  // This has to be set before PreCreateFor, which is given only the level and has to find the
  // smoke pool through the singleton.
  game::ObjectPooling::Instance().enemyDeathFxPooling = &deaths;
  game::Level level;
  game::Wave wave;
  wave.turns = {TurnOf({{1, 2}, {3, 1}, {1, 1}}), TurnOf({{1, 1}, {3, 4}})};
  level.checkpointStations.resize(1);
  level.checkpointStations[0].waves = {wave};
  s.pool->PreCreateFor(level);
  const auto copies = [&](game::EnemyName kind) -> std::size_t {
    const auto it = deaths.poolingDicts.find(static_cast<int>(kind));
    // A kind without a sub-pool counts as zero copies, the same as an empty one.
    return it != deaths.poolingDicts.end() ? it->second->pools.size() : 0u;
  };
  EXPECT_EQ(copies(game::EnemyName::SpiderCreep1), 3u);
  EXPECT_EQ(copies(game::EnemyName::BatCreep), 4u);
  EXPECT_EQ(copies(game::EnemyName::Marrowick), 0u);
  for (const auto& [kind, sub] : deaths.poolingDicts) {
    for (const engine::ParticleEffect* smoke : sub->pools) {
      EXPECT_FALSE(smoke->Object().ActiveSelf());
    }
  }
}

}  // namespace
