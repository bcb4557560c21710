// The looks table: its lookup rules, its load errors, and that every name the
// shipped level scene draws is described.
#include "app/desktop/Looks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/combat/BaseBullet.h"
#include "game/core/SavedKeyName.h"
#include "game/combat/EnemyPooling.h"
#include "game/train/ExpsPooling.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "app/desktop/ShippedLevelRig.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

// Every entry has a different width (1, 1.2, 1.6 and 2), so the width alone tells which entry
// answered a lookup.
constexpr const char* kSmall = R"({
  "looks": {
    "*": { "shape": "sparks", "size": [1, 1], "fill": "white" },
    "Gun_*": { "shape": "gun", "size": [1.2, 0.3], "fill": "steel" },
    "Gun_Large*": { "shape": "gun", "size": [1.6, 0.5], "fill": "steelDark" },
    "Gun_LargeCannon": { "shape": "gun", "size": [2.0, 0.6], "fill": "brass", "count": 2 }
  }
})";

// "Gun_LargeX" matches both "Gun_*" and "Gun_Large*" and takes the longer one, 1.6. "Gun_" still
// matches "Gun_*" with nothing after the prefix, while "Gun" lacks the underscore and falls to
// "*", width 1. Find answers in that last case too, but FindDescribed returns null, which is how a
// caller tells a real entry from the fallback.
TEST(Looks, ExactBeatsPrefixLongestPrefixWinsFallbackOnlyForTheUndescribed) {
  Looks looks;
  std::string error;
  ASSERT_TRUE(looks.LoadFromText(kSmall, "small.json", &error)) << error;
  struct Case {
    const char* name;
    float width;     // of the look Find answers
    bool described;  // FindDescribed answers too
  };
  const Case cases[] = {
      {"Gun_LargeCannon", 2.0f, true}, {"Gun_LargeX", 1.6f, true}, {"Gun_AF1", 1.2f, true},
      {"Gun_", 1.2f, true},            {"Gun", 1.0f, false},       {"Spider", 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Look* look = looks.Find(c.name);
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->width, c.width);
    EXPECT_EQ(looks.FindDescribed(c.name) != nullptr, c.described);
  }
  // This entry gives a count but no outline, so one check reads a value from the file and the
  // other a default.
  const Look* exact = looks.Find("Gun_LargeCannon");
  EXPECT_EQ(exact->count, 2);
  EXPECT_EQ(exact->outline.r, 0x1a);  // ink by default
}

TEST(Looks, BadDataNamesFileLineAndFieldAndKeepsTheTableItHad) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message after "bad.json"
  };
  const Case cases[] = {
      {"{ \"looks\": { \"A\": { \"shape\": \"box\", \"size\": [1, 1] } } }", "looks.A.fill: missing"},
      {"{ \"looks\": {\n \"A\": { \"shape\": \"blob\", \"size\": [1, 1], \"fill\": \"ink\" } } }",
       "line 2, looks.A.shape: unknown shape"},
      // A value equal to a later key ("shape": "box") is not taken for the key's line.
      {"{ \"looks\": {\n \"A\": { \"shape\": \"box\", \"size\": [1, 1], \"fill\": \"ink\" },\n"
       " \"box\": { \"shape\": \"blob\", \"size\": [1, 1], \"fill\": \"ink\" } } }",
       "line 3, looks.box.shape: unknown shape"},
      {"{ \"looks\": {\n\n \"B\": { \"shape\": \"box\", \"size\": [1, -1], \"fill\": \"ink\" } } }",
       "line 3, looks.B.size"},
      {"{ \"looks\": { \"C\": { \"shape\": \"box\", \"size\": [1], \"fill\": \"ink\" } } }", "looks.C.size"},
      {"{ \"looks\": { \"D\": { \"shape\": \"box\", \"size\": [1, 1], \"fill\": \"mauve\" } } }",
       "looks.D.fill: unknown colour \"mauve\""},
      {"{ \"looks\": { \"E\": { \"shape\": \"box\", \"size\": [1, 1], \"fill\": \"ink\", \"colour\": 1 } } }",
       "looks.E.colour: unknown field"},
      {"{ \"looks\": { \"F\": { \"shape\": \"box\", \"size\": [1, 1], \"fill\": \"ink\", \"count\": 1.5 } } }",
       "looks.F.count"},
      {"{ \"looks\": {}, \"scenery\": { \"sleeperSpacing\": 0 } }", "scenery.sleeperSpacing"},
      {"{ \"looks\": {\n  \"G\": { ,} } }", "line 2: not valid JSON"},
      // Well-formed but past a double's range: refused, never thrown (a fuzzing find).
      {"{ \"looks\": {}, \"scenery\": { \"sleeperSpacing\": 1e999 } }", "cannot be read as JSON"},
      {"{ \"shapes\": {} }", "looks: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Looks looks;
    std::string error;
    ASSERT_TRUE(looks.LoadFromText(kSmall, "small.json", &error));
    EXPECT_FALSE(looks.LoadFromText(c.text, "bad.json", &error));
    EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Nothing half-loaded: the earlier table answers as before.
    ASSERT_NE(looks.FindDescribed("Gun_LargeCannon"), nullptr);
    EXPECT_FLOAT_EQ(looks.Find("Gun_LargeCannon")->width, 2.0f);
  }
}

// Load takes a directory and adds looks.json itself, so the message must give the joined path and
// not just the directory.
TEST(Looks, AMissingFileIsNamed) {
  Looks looks;
  std::string error;
  EXPECT_FALSE(looks.Load("/nonexistent-dir", &error));
  EXPECT_NE(error.find("/nonexistent-dir/looks.json"), std::string::npos) << error;
}

// Every skeleton, sprite, bullet and effect of the shipped level scene, shown
// or pooled, has a look of its own (none falls back to the catch-all).
TEST(Looks, EveryNameTheShippedLevelDrawsIsDescribed) {
  Looks looks;
  std::string error;
  ASSERT_TRUE(looks.Load(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;

  ShippedLevelRig rig;
  engine::Scene& scene = rig.scene;
  const game::LevelScene& refs = rig.refs;

  // One copy of every template the pools hand out, shown or not.
  std::vector<const engine::Prefab*> templates;
  // The pools are of different types, so the lambda is generic and needs only a miniTemplates list
  // from each. A null pool adds nothing.
  auto take = [&](const auto* pool) {
    if (pool != nullptr) templates.insert(templates.end(), pool->miniTemplates.begin(), pool->miniTemplates.end());
  };
  const game::ObjectPooling& pools = game::ObjectPooling::Instance();
  take(refs.enemyPooling);
  take(pools.playerBulletPooling);
  take(pools.impostorBulletPooling);
  take(pools.enemyBulletFxPooling);
  take(pools.playerMuzzlePooling);
  take(pools.playerImpactPooling);
  take(pools.impostorMuzzlePooling);
  take(pools.impostorImpactPooling);
  take(pools.enemyImpactFxPooling);
  take(pools.enemyMeleeAttackFxPooling);
  take(pools.enemyDeathFxPooling);
  take(pools.expsPooling);
  take(scene.FindObjectOfType<game::AnyEffectFxPooling>(true));
  // Templates are not objects in the scene, so the searches below would miss them. Instantiating
  // one copy of each brings in things that play would show only later, such as a death effect.
  for (const engine::Prefab* prefab : templates) {
    if (prefab != nullptr) scene.Instantiate(*prefab);
  }
  scene.Frame(0.02f);

  // A set, because many objects share a name and each name needs checking once. The key differs by
  // kind: skeletons go by the name of their data, sprites by the sprite they show, and bullets and
  // effects by the name of their object. A new kind of drawn thing has to be collected here too,
  // or its names go unchecked.
  std::set<std::string> names;
  std::vector<engine::SkeletonAnimation*> skeletons;
  scene.FindObjectsOfType(skeletons, true);
  for (const auto* s : skeletons) {
    // A skeleton without data has no name to look up.
    if (s->GetSkeletonData() != nullptr) names.insert(s->GetSkeletonData()->Name());
  }
  std::vector<engine::SpriteRenderer*> sprites;
  scene.FindObjectsOfType(sprites, true);
  for (const auto* s : sprites) names.insert(s->Sprite());
  std::vector<game::BaseBullet*> bullets;
  scene.FindObjectsOfType(bullets, true);
  for (const auto* b : bullets) names.insert(b->Object().Name());
  std::vector<engine::ParticleEffect*> effects;
  scene.FindObjectsOfType(effects, true);
  for (const auto* e : effects) names.insert(e->Object().Name());

  // The kinds of thing the world shows must all be there.
  for (const char* expected : {"SpiderCreep1", "BatCreep", "Marrowick", "ExpSeedBlue", "StationGate", "SmokeTrain", "Bullet_AF1", "EnemyDeath_BatCreep"}) {
    EXPECT_TRUE(names.count(expected)) << expected;
  }
  for (const std::string& name : names) {
    // UI skeletons are the interface's to draw.
    if (name.rfind("Ui", 0) == 0) continue;
    // FindDescribed and not Find: the catch-all entry would answer Find for any name and hide a
    // missing look.
    EXPECT_NE(looks.FindDescribed(name), nullptr) << "no look for \"" << name << "\"";
  }
}

}  // namespace
}  // namespace app
