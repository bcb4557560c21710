// The enemy kinds' own scene values (read strictly per kind), their skeleton
// checks, and the registry entries that dress a template with them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/ChildEnemy.h"
#include "game/combat/EnemyKinds.h"
#include "game/combat/EnemyTemplates.h"
#include "game/combat/MeleeGroundEnemy.h"
#include "game/combat/Melee_Marrowick.h"
#include "game/combat/RangedFlyEnemy.h"
#include "game/combat/RangedGroundEnemy.h"
#include "game/flow/SceneData.h"
#include "support/JsonEdit.h"
#include "support/ShippedScene.h"
#include "game/combat/EnemyKindsRig.h"

namespace {

using testsupport::ShippedScene;
using testsupport::ShippedSkeletons;

// A function that returns a value can't use ASSERT, so a failed read is recorded with its reason
// and the parse then runs on whatever text there is, throwing if it is empty.
nlohmann::json ShippedSceneJson() {
  std::string text;
  std::string error;
  EXPECT_TRUE(engine::ReadDataFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", text, error)) << error;
  return nlohmann::json::parse(text);
}

// Gives the position in the enemies list, since both the edit pointers and the error paths count
// entries and don't use the kind number. The first match wins.
int EntryOf(const nlohmann::json& doc, game::EnemyName kind) {
  const nlohmann::json& list = doc.at("enemies");
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].at("kind").get<int>() == static_cast<int>(kind)) {
      return static_cast<int>(i);
    }
  }
  // Not fatal: the caller goes on with entry 0, but the test is already marked as failed.
  ADD_FAILURE() << "no entry of kind " << static_cast<int>(kind);
  return 0;
}

TEST(EnemyKindsData, TheShippedTemplatesReadTheirKindsAndMatchTheShippedSkeletons) {
  const game::SceneData& data = ShippedScene();
  for (game::EnemyName kind :
       {game::EnemyName::SpiderCreep1, game::EnemyName::SpiderCreep2, game::EnemyName::BatCreep,
        game::EnemyName::Marrowick}) {
    const game::EnemyTemplateSceneData* t = data.FindEnemy(static_cast<int>(kind));
    ASSERT_NE(t, nullptr) << game::EnemyNameText(kind);
    // The kind's values carry their own kind number, which has to agree with the entry they were
    // found under.
    EXPECT_EQ(t->kindValues.kind, static_cast<int>(kind));
  }
  // Covers the whole scene, not just the four kinds above. The second call runs only when the
  // expectation fails, to print the problems.
  EXPECT_TRUE(data.CheckSkeletons(ShippedSkeletons()).empty())
      << testsupport::Joined(data.CheckSkeletons(ShippedSkeletons()));
}

TEST(EnemyKindsData, EachKindReadsExactlyItsOwnFieldsAndRefusesBadOnes) {
  struct Case {
    game::EnemyName kind;
    std::string field;  // under the kind's entry
    nlohmann::json value;  // null removes the field
    std::string message;   // after "scene.json: enemies[i]."
  };
  // A field that is fine for one kind is refused for another: hourPosLoop belongs to SpiderCreep2
  // but not to SpiderCreep1, posHighest to SpiderCreep2 but not to BatCreep. In the lists {0, 2.5}
  // and {0, 64} the 0 passes and entry 1 is named, 2.5 for not being whole and 64 for being out of
  // range. The empty list is spelled out as array() because {} would make a null, which takes the
  // field out.
  const std::vector<Case> cases = {
      {game::EnemyName::SpiderCreep1, "delayToAttack", nullptr, "delayToAttack: missing"},
      {game::EnemyName::SpiderCreep1, "minMaxXOffsetSide", {2.0, 1.0}, "minMaxXOffsetSide: must be [min, max]"},
      {game::EnemyName::SpiderCreep1, "minMaxYOffsetTrail", "low", "minMaxYOffsetTrail: "},
      {game::EnemyName::SpiderCreep1, "minBackwardX", 3.0, "minBackwardX: must not be above maxBackwardX"},
      {game::EnemyName::SpiderCreep1, "attackNotMoveAnim", "", "attackNotMoveAnim: must not be empty"},
      {game::EnemyName::SpiderCreep1, "footPos", {0.0, 99.0}, "footPos: must be a point on the body"},
      {game::EnemyName::SpiderCreep1, "hourPosLoop", {0, 2}, "hourPosLoop: is not a field of this table"},
      {game::EnemyName::SpiderCreep2, "hourPosLoop", nlohmann::json::array(), "hourPosLoop: must hold 1 to 64"},
      {game::EnemyName::SpiderCreep2, "hourPosLoop", {0, 2.5}, "hourPosLoop[1]: must be a spawn point number"},
      {game::EnemyName::SpiderCreep2, "hourPosLoop", {0, 64}, "hourPosLoop[1]: must be a spawn point number"},
      {game::EnemyName::SpiderCreep2, "attackDurrationTime", 0.0, "attackDurrationTime: must lie between"},
      {game::EnemyName::SpiderCreep2, "posHighest", nullptr, "posHighest: missing"},
      {game::EnemyName::SpiderCreep2, "attack2Anim", "", "attack2Anim: must not be empty"},
      {game::EnemyName::BatCreep, "posHighest", 1.0, "posHighest: is not a field of this table"},
      {game::EnemyName::BatCreep, "spawnBulletPos", nullptr, "spawnBulletPos: missing"},
      {game::EnemyName::BatCreep, "moveRange", -1.0, "moveRange: must lie between"},
      {game::EnemyName::Marrowick, "headPos", nullptr, "headPos: missing"},
      {game::EnemyName::Marrowick, "footPos", {0.0, 0.0}, "footPos: is not a field of this table"},
      {game::EnemyName::Marrowick, "minMaxXOffsetTrail", {1.0, 2.0, 3.0}, "minMaxXOffsetTrail: must be [min, max]"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = ShippedSceneJson();
    const int entry = EntryOf(doc, c.kind);
    testsupport::ApplyJsonEdit(doc, "/enemies/" + std::to_string(entry) + "/" + c.field, c.value);
    // Starts as a loaded scene, not an empty one, so a load that fails halfway would show as a
    // changed value.
    game::SceneData data = ShippedScene();
    const float before = data.enemies.front().kindValues.delayToAttack;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(doc.dump(), "scene.json", error)) << c.field;
    // If the kind stood at entry 1 and posHighest were removed, this would give "scene.json:
    // enemies[1].posHighest: missing".
    const std::string expected = "scene.json: enemies[" + std::to_string(entry) + "]." + c.message;
    EXPECT_NE(error.find(expected), std::string::npos) << "expected: " << expected << "\nfound: " << error;
    EXPECT_EQ(data.enemies.front().kindValues.delayToAttack, before);  // nothing half-loaded
  }
}

TEST(EnemyKindsData, TheKindsExtraAnimationsMustExistAndCarryTheAttackEvent) {
  struct Case {
    game::EnemyName kind;
    // A pointer to member, so each row can pick the field it overwrites.
    std::string game::EnemyKindSceneValues::*field;
    std::string value;
    std::string message;  // empty: no problem
  };
  // Two things are asked of a name: the animation must exist ("Bite" doesn't), and it must carry
  // an Attack event ("Move" exists without one). "Attack" meets both and leaves no problem.
  const std::vector<Case> cases = {
      {game::EnemyName::SpiderCreep1, &game::EnemyKindSceneValues::attackNotMoveAnim, "Bite",
       "attackNotMoveAnim: skeleton \"SpiderCreep1\" has no animation \"Bite\""},
      {game::EnemyName::SpiderCreep1, &game::EnemyKindSceneValues::attackNotMoveAnim, "Move",
       "attackNotMoveAnim: animation \"Move\" of skeleton \"SpiderCreep1\" has no \"Attack\" event"},
      {game::EnemyName::SpiderCreep1, &game::EnemyKindSceneValues::attackNotMoveAnim, "Attack", ""},
      {game::EnemyName::SpiderCreep2, &game::EnemyKindSceneValues::attack2Anim, "Idle",
       "attack2Anim: animation \"Idle\" of skeleton \"SpiderCreep2\" has no \"Attack\" event"},
      // A bat never plays a standing attack, so its (default) name is not checked.
      {game::EnemyName::BatCreep, &game::EnemyKindSceneValues::attack2Anim, "Nothing", ""},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row. The name is set after loading, so the skeleton check alone judges
    // it and the JSON reader's rules don't come into play.
    game::SceneData data = ShippedScene();
    testsupport::KindValues(data, c.kind).*c.field = c.value;
    const std::string problems = testsupport::Joined(data.CheckSkeletons(ShippedSkeletons()));
    // Searching for an empty string succeeds in any text, so rows that expect no problem need
    // their own branch; there the whole scene must report nothing.
    if (c.message.empty()) {
      EXPECT_TRUE(problems.empty()) << problems;
    } else {
      EXPECT_NE(problems.find(c.message), std::string::npos) << problems;
    }
  }
}

TEST(EnemyKindsData, RegisteredKindsDressTheirTemplatesWithTheirClassPointsAndValues) {
  game::EnemyTemplates registry;
  game::RegisterEnemyKinds(registry);
  engine::Scene scene;
  struct Case {
    game::EnemyName kind;
    // A type_info can't be copied, so the row holds a reference; the objects typeid refers to live
    // to the end of the program.
    const std::type_info& child;
    const char* point;  // the kind's own point, a child of the root
  };
  const Case cases[] = {
      {game::EnemyName::SpiderCreep1, typeid(game::ChildMeleeGround), "Foot"},
      {game::EnemyName::SpiderCreep2, typeid(game::ChildEnemy), "SpawnBulletPos"},
      {game::EnemyName::BatCreep, typeid(game::ChildRangedFly), "SpawnBulletPos"},
      {game::EnemyName::Marrowick, typeid(game::ChildEnemy), "Head"},
  };
  for (const Case& c : cases) {
    // Names the kind in each failure below, as all the kinds run through the same lines.
    SCOPED_TRACE(std::string(game::EnemyNameText(c.kind)));
    const game::EnemyKind* kind = registry.Find(static_cast<int>(c.kind));
    ASSERT_NE(kind, nullptr);
    const game::EnemyTemplateSceneData* found = ShippedScene().FindEnemy(static_cast<int>(c.kind));
    ASSERT_NE(found, nullptr);
    const game::EnemyTemplateSceneData& data = *found;
    const game::EnemyKindSceneValues& v = data.kindValues;
    engine::SceneObject& root = scene.CreateObject(data.name);
    game::BaseEnemy& enemy = game::EnemyTemplates::BuildTemplate(root, *kind, data, &ShippedSkeletons());
    const engine::SceneObject* hit = root.FindChild("Enemy");
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->Components().size(), 2u);  // the collider and the child
    // typeid of the dereferenced pointer gives the real class, so the match is exact: SpiderCreep2
    // and Marrowick must have a plain ChildEnemy, where a dynamic_cast would also let a derived
    // child through.
    EXPECT_EQ(typeid(*hit->GetComponent<game::ChildEnemy>()), c.child);
    const engine::SceneObject* point = root.FindChild(c.point);
    ASSERT_NE(point, nullptr);
    const engine::Vector3 local = point->GetTransform().LocalPosition();
    switch (c.kind) {
      case game::EnemyName::SpiderCreep1: {
        // Null if the kind was registered with an unrelated class; the ASSERT then ends the test
        // before the fields are read.
        auto* melee = dynamic_cast<game::MeleeGroundEnemy*>(&enemy);
        ASSERT_NE(melee, nullptr);
        // Compares addresses: the enemy must hold the very transform found under the root, not
        // another one at the same place.
        EXPECT_EQ(melee->footTransform, &point->GetTransform());
        EXPECT_EQ(local, v.footPos);
        EXPECT_EQ(melee->enemyMeleeAttackFx, game::EnemyMeleeAttackFx::SpiderCreep1);
        EXPECT_EQ(melee->attackNotMoveAnim, v.attackNotMoveAnim);
        EXPECT_EQ(melee->delayToAttack, v.delayToAttack);
        EXPECT_EQ(melee->minMaxXOffsetTrail, v.minMaxXOffsetTrail);
        break;
      }
      case game::EnemyName::SpiderCreep2: {
        auto* ranged = dynamic_cast<game::RangedGroundEnemy*>(&enemy);
        ASSERT_NE(ranged, nullptr);
        EXPECT_EQ(ranged->spawnBulletPos, &point->GetTransform());
        EXPECT_EQ(local, v.spawnBulletPos);
        EXPECT_EQ(ranged->enemyBulletFx, game::EnemyBulletFx::SpiderCreep2);
        EXPECT_EQ(ranged->hourPosLoop, v.hourPosLoop);
        EXPECT_EQ(ranged->posHighest, v.posHighest);
        EXPECT_EQ(ranged->attack2Anim, v.attack2Anim);
        break;
      }
      case game::EnemyName::BatCreep: {
        auto* ranged = dynamic_cast<game::RangedFlyEnemy*>(&enemy);
        ASSERT_NE(ranged, nullptr);
        EXPECT_EQ(ranged->spawnBulletPos, &point->GetTransform());
        EXPECT_EQ(local, v.spawnBulletPos);
        EXPECT_EQ(ranged->enemyBulletFx, game::EnemyBulletFx::BatCreep);
        EXPECT_EQ(ranged->hourPosLoop, v.hourPosLoop);
        EXPECT_EQ(ranged->attackDurrationTime, v.attackDurrationTime);
        break;
      }
      case game::EnemyName::Marrowick: {
        auto* marrowick = dynamic_cast<game::Melee_Marrowick*>(&enemy);
        ASSERT_NE(marrowick, nullptr);
        EXPECT_EQ(marrowick->headTrainsform, &point->GetTransform());
        EXPECT_EQ(local, v.headPos);
        EXPECT_EQ(marrowick->enemyMeleeAttackFx, game::EnemyMeleeAttackFx::Marrowick);
        EXPECT_EQ(marrowick->minMaxXOffsetSide, v.minMaxXOffsetSide);
        break;
      }
    }
  }
}

// The current value is looked up in the loop and the entry after it is next: from 4 in {0, 2, 4,
// 6} to 6, and from the last, 6, round to 0. A value not in the loop, such as 5, starts at the
// first entry; an empty loop gives the current value back, 7 to 7. With a repeated value the first
// place counts, so 2 in {2, 4, 2, 8} leads to 4 and not to 8.
TEST(EnemyKindsData, TheCircuitGoesToTheEntryAfterTheCurrentOrBackToTheFirst) {
  struct Case {
    std::vector<int> loop;
    int current;
    int next;
  };
  const Case cases[] = {
      {{0, 2, 4, 6}, 4, 6}, {{0, 2, 4, 6}, 6, 0}, {{0, 2, 4, 6}, 0, 2}, {{0, 2, 4, 6}, 5, 0},
      {{3}, 3, 3},          {{3}, 1, 3},          {{}, 7, 7},           {{2, 4, 2, 8}, 2, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::NextHourPos(c.loop, c.current), c.next) << "from " << c.current;
  }
}

}  // namespace
