// The bullet and effect objects as the level builds them: the scene values'
// reader, the pools wired into ObjectPooling, an enemy bullet against the
// real train, and warm pools that allocate nothing per shot or hit.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/Piercingshot.h"
#include "game/combat/BulletSceneValues.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/GunData.h"
#include "game/combat/BaseGun.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "game/train/TrainData.h"
#include "game/util/EffectPools.h"
#include "game/util/JsonFields.h"
#include "game/util/ObjectPooling.h"
#include "BulletTestScene.h"
#include "game/abilities/OnHitAbilityTakes.h"
#include "support/AllocationCounter.h"
#include "support/JsonEdit.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"
#include "support/ShippedScene.h"

namespace {

// Only this feature's sections of the shipped scene.json.
nlohmann::json ShippedSections() {
  // A missing file gives empty text, and parsing that throws, as does a missing section through
  // at(), so the test fails here and not in a later comparison. The other sections are cut away
  // because the root would report them as unknown.
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json all = nlohmann::json::parse(text.str());
  return nlohmann::json{{"bullets", all.at("bullets")}, {"effects", all.at("effects")}};
}

// Every problem is appended to one list, so a single read can report several. Unknown fields are
// rejected last, once the reader has asked for the ones it knows. The values are filled in place
// and should be trusted only when the list is empty.
std::vector<std::string> Read(const nlohmann::json& doc, game::BulletSceneValues& out) {
  std::vector<std::string> errors;
  game::JsonFields root(doc, "scene.json", "", errors);
  game::ReadBulletSceneValues(root, errors, out);
  root.RejectUnknown();
  return errors;
}

// Two empty slots are equal, and an empty one differs from a filled one. After the first check
// both sides agree on having a value, so testing `a` alone is enough before reading either. The
// numbers of copies to build are not part of the comparison.
bool SameTemplate(const std::optional<game::BulletTemplateValues>& a,
                  const std::optional<game::BulletTemplateValues>& b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  // Exact comparison of the floats works because both sides come from the same short decimal
  // numbers, with no arithmetic in between.
  return !a || (a->kind == b->kind && a->speedMove == b->speedMove && a->dirBullet == b->dirBullet &&
                a->colliderRadius == b->colliderRadius && a->gravityScale == b->gravityScale &&
                a->mass == b->mass && a->trail == b->trail && a->impactFx == b->impactFx);
}

TEST(BulletSceneValues, TheShippedSectionsReadCleanAndEqualTheDefaults) {
  game::BulletSceneValues read;
  read.gunBullets = {};  // make sure what is compared was read
  const std::vector<std::string> errors = Read(ShippedSections(), read);
  // Stop at the first reading error, since comparing half-read values would only bury the real
  // message under others.
  ASSERT_TRUE(errors.empty()) << testsupport::Joined(errors);
  const game::BulletSceneValues defaults;
  for (std::size_t i = 0; i < read.gunBullets.size(); ++i) {
    EXPECT_TRUE(SameTemplate(read.gunBullets[i], defaults.gunBullets[i])) << "gun " << i;
  }
  for (std::size_t i = 0; i < read.impostorBullets.size(); ++i) {
    EXPECT_TRUE(SameTemplate(read.impostorBullets[i], defaults.impostorBullets[i])) << "crew " << i;
  }
  for (std::size_t i = 0; i < read.enemyBullets.size(); ++i) {
    EXPECT_TRUE(SameTemplate(read.enemyBullets[i], defaults.enemyBullets[i])) << "enemy " << i;
  }
  for (std::size_t i = 0; i < read.boundaries.size(); ++i) {
    EXPECT_EQ(read.boundaries[i].tag, defaults.boundaries[i].tag);
    EXPECT_EQ(read.boundaries[i].center, defaults.boundaries[i].center);
    EXPECT_EQ(read.boundaries[i].size, defaults.boundaries[i].size);
  }
  EXPECT_EQ(read.effects.playerMuzzle, defaults.effects.playerMuzzle);
  EXPECT_EQ(read.effects.playerImpact, defaults.effects.playerImpact);
  EXPECT_EQ(read.effects.impostorMuzzle, defaults.effects.impostorMuzzle);
  EXPECT_EQ(read.effects.impostorImpact, defaults.effects.impostorImpact);
  EXPECT_EQ(read.effects.enemyImpact, defaults.effects.enemyImpact);
  EXPECT_EQ(read.effects.enemyMeleeAttack, defaults.effects.enemyMeleeAttack);
  EXPECT_EQ(read.effects.enemyDeath, defaults.effects.enemyDeath);
  EXPECT_EQ(read.effects.any, defaults.effects.any);
  // Every train-gun bullet flies along -right, so a bounce heads for its target.
  for (int gun = 1; gun < game::kGunTypeCount; ++gun) {
    // Slot 0 is the None gun, which has no bullet, so the loop starts at 1. The assert guards the
    // optional that the next line reads through.
    ASSERT_TRUE(read.gunBullets[static_cast<std::size_t>(gun)].has_value()) << gun;
    EXPECT_EQ(read.gunBullets[static_cast<std::size_t>(gun)]->dirBullet, -1) << gun;
  }
}

TEST(BulletSceneValues, ALeftOutSlotIsEmpty) {
  nlohmann::json doc = ShippedSections();
  // An edit with null removes the field. Leaving out a whole gun or effect is allowed and gives an
  // empty slot, whereas a field left out inside a gun that is present is an error, as the table
  // below shows.
  testsupport::ApplyJsonEdit(doc, "/bullets/gunBullets/AF2", nullptr);
  testsupport::ApplyJsonEdit(doc, "/effects/any/HitBooster", nullptr);
  game::BulletSceneValues read;
  ASSERT_TRUE(Read(doc, read).empty());
  // AF2 has id 2, so its slot alone empties while AF1 in slot 1 stays filled.
  EXPECT_FALSE(read.gunBullets[2].has_value());
  EXPECT_TRUE(read.gunBullets[1].has_value());
  EXPECT_FALSE(read.effects.any[0].has_value());
}

// One edit to otherwise good data: where to write, what to write (null removes the field), and a
// piece of the message that must come back.
struct BadCase {
  const char* pointer;
  nlohmann::json value;
  const char* message;
};

class BulletSceneValuesErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(BulletSceneValuesErrors, NameTheFileSectionAndField) {
  nlohmann::json doc = ShippedSections();
  testsupport::ApplyJsonEdit(doc, GetParam().pointer, GetParam().value);
  game::BulletSceneValues read;
  // The joined errors are searched for a fragment, so a case still passes when the same edit also
  // causes further messages.
  const std::string all = testsupport::Joined(Read(doc, read));
  EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

// Where a key itself is unknown, as with AF9, Nobody or `speed`, the expected text stops at the
// section that holds it. None is refused as a gun key even though slot 0 exists, and an enemy
// bullet takes no `copies`. A direction of 0 or 2 fails because only the sign may vary.
INSTANTIATE_TEST_SUITE_P(
    Table, BulletSceneValuesErrors,
    ::testing::Values(
        BadCase{"/bullets/gunBullets/AF1/speedMove", nullptr, "scene.json: bullets.gunBullets.AF1.speedMove: missing"},
        BadCase{"/bullets/gunBullets/AF1/dirBullet", 0, "bullets.gunBullets.AF1.dirBullet: must be 1 or -1"},
        BadCase{"/bullets/gunBullets/AF1/dirBullet", 2, "bullets.gunBullets.AF1.dirBullet"},
        BadCase{"/bullets/gunBullets/AF1/copies", nullptr, "bullets.gunBullets.AF1.copies: missing"},
        BadCase{"/bullets/gunBullets/Cannon/impactCopies", -2, "bullets.gunBullets.Cannon.impactCopies"},
        BadCase{"/bullets/enemyBullets/BatCreep/copies", 10, "bullets.enemyBullets.BatCreep"},
        BadCase{"/bullets/gunBullets/AF9", nlohmann::json::object(), "bullets.gunBullets"},
        BadCase{"/bullets/gunBullets/None", nlohmann::json::object(), "bullets.gunBullets"},
        BadCase{"/bullets/gunBullets/AF1/speed", 3, "bullets.gunBullets.AF1"},
        BadCase{"/bullets/impostorBullets/Bazooka/kind", "Rocket",
                "bullets.impostorBullets.Bazooka.kind: must be \"GunnerBullet\""},
        BadCase{"/bullets/impostorBullets/AK1/mass", nullptr, "bullets.impostorBullets.AK1.mass: missing"},
        BadCase{"/bullets/enemyBullets/BatCreep/impactFx", "Bat", "bullets.enemyBullets.BatCreep.impactFx"},
        BadCase{"/bullets/enemyBullets/BatCreep/colliderRadius", -1.0, "bullets.enemyBullets.BatCreep.colliderRadius"},
        BadCase{"/bullets/boundaries/left/tag", "Wall", "bullets.boundaries.left.tag"},
        BadCase{"/bullets/boundaries/top", nullptr, "bullets.boundaries.top: missing"},
        BadCase{"/bullets/boundaries/bottom/size", nlohmann::json::array({0.0, 2.0}),
                "bullets.boundaries.bottom.size"},
        BadCase{"/effects/playerImpact/AF1", 0.0, "effects.playerImpact.AF1"},
        BadCase{"/effects/enemyDeath/Nobody", 1.0, "effects.enemyDeath"},
        BadCase{"/effects/any", nullptr, "effects.any: missing"},
        BadCase{"/bullets", nullptr, "scene.json: bullets: missing"}));

TEST(BulletObjects, EveryPoolIsWiredAndEachGunIdHasItsSlot) {
  testsupport::BulletTestScene s;
  // These compare addresses: code that reaches a pool through the shared instance must get the
  // very object this scene built, not one left by an earlier test. The pool for general effects is
  // reached through its own instance instead.
  const game::ObjectPooling& pools = game::ObjectPooling::Instance();
  EXPECT_EQ(pools.playerBulletPooling, s.bullets.playerBulletPooling);
  EXPECT_EQ(pools.impostorBulletPooling, s.bullets.impostorBulletPooling);
  EXPECT_EQ(pools.enemyBulletFxPooling, s.bullets.enemyBulletFxPooling);
  EXPECT_EQ(pools.playerMuzzlePooling, s.bullets.playerMuzzlePooling);
  EXPECT_EQ(pools.playerImpactPooling, s.bullets.playerImpactPooling);
  EXPECT_EQ(pools.impostorMuzzlePooling, s.bullets.impostorMuzzlePooling);
  EXPECT_EQ(pools.impostorImpactPooling, s.bullets.impostorImpactPooling);
  EXPECT_EQ(pools.enemyImpactFxPooling, s.bullets.enemyImpactFxPooling);
  EXPECT_EQ(pools.enemyMeleeAttackFxPooling, s.bullets.enemyMeleeAttackFxPooling);
  EXPECT_EQ(pools.enemyDeathFxPooling, s.bullets.enemyDeathFxPooling);
  EXPECT_EQ(game::AnyEffectFxPooling::Instance(), s.bullets.anyEffectFxPooling);
  auto& bullets = *s.bullets.playerBulletPooling;
  // The None gun keeps an empty slot 0, so a gun's id can be used as its index without an offset.
  ASSERT_EQ(bullets.miniTemplates.size(), static_cast<std::size_t>(game::kGunTypeCount));
  EXPECT_FALSE(bullets.ExistMiniTemplate(0)) << "no bullet for the None gun";
  for (int gun = 1; gun < game::kGunTypeCount; ++gun) {
    EXPECT_TRUE(bullets.ExistMiniTemplate(gun)) << gun;
    EXPECT_TRUE(s.bullets.playerMuzzlePooling->ExistMiniTemplate(gun)) << gun;
  }
  EXPECT_TRUE(s.bullets.enemyDeathFxPooling->ExistMiniTemplate(static_cast<int>(game::EnemyName::Marrowick)));
  // Slots may have gaps: an id inside the range can lack a template, so callers have to ask before
  // they show.
  EXPECT_FALSE(s.bullets.enemyDeathFxPooling->ExistMiniTemplate(4));
  // Either tag is accepted here, because the sides do not all need the same one.
  for (engine::SceneObject* side : s.bullets.boundaries) {
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->CompareTag("Boundary") || side->CompareTag("BoundaryDestroy"));
  }
}

TEST(BulletObjects, AGunWithNoBulletTemplateFiresNothing) {
  testsupport::EnemyTestScene enemies;
  // The template is removed before the build, because the pool takes its slots from these values
  // at that point.
  enemies.data.bullets.gunBullets[static_cast<std::size_t>(game::GunType::Cannon)].reset();
  game::GunData guns;
  // Six entries because id 0 takes one; the pool's slot count follows the catalogue rather than
  // the full list of guns.
  guns.guns.resize(6);  // a catalogue of the first five guns
  const game::BulletObjects objects = game::BuildBulletObjects(enemies.scene, enemies.data, nullptr, &guns);
  auto& pool = *objects.playerBulletPooling;
  EXPECT_EQ(pool.miniTemplates.size(), 6u);
  // Two different reasons give null: the Cannon has a slot with nothing in it, and the Gatlingun's
  // id lies past the last slot. The AF3 shot after them shows that neither gap harms the other
  // guns.
  EXPECT_EQ(pool.ShowAndReturn(static_cast<int>(game::GunType::Cannon), {}, {}, 5, 0.0f, 0.0f), nullptr);
  EXPECT_EQ(pool.ShowAndReturn(static_cast<int>(game::GunType::Gatlingun), {}, {}, 5, 0.0f, 0.0f), nullptr)
      << "a gun past the catalogue has no slot";
  EXPECT_NE(pool.ShowAndReturn(static_cast<int>(game::GunType::AF3), {}, {}, 5, 0.0f, 0.0f), nullptr);
}

// The real level scene with a one-model train of 100 hit points and a hit
// collider on the train, plus the bullet objects.
struct TrainRig {
  // The catalogue is filled before the level is built from it, and the train must exist before the
  // collider can be added to it. The body runs after every member is constructed, so the scene and
  // driver are ready here.
  TrainRig() {
    game::TrainInfo model;
    model.type = game::TrainType::DefaultTrain;
    model.hp = 100;
    // An empty entry takes index 0, which puts the model at index 1.
    trains.trainData.trains = {game::TrainInfo{}, model};
    trains.trainExpData.expInput = "10,25,45";
    // The experience table is worked out from the text above, so this call has to follow the
    // assignment.
    trains.trainExpData.UpdateExp();
    refs = game::BuildLevelScene(scene, store, table, nullptr, &testsupport::DefaultSceneWithShippedCrew(), nullptr, nullptr,
                                 game::LevelSceneCatalogues{nullptr, &trains});
    // Default scene values are enough here, since the reader's test holds the bullet values equal
    // to the shipped ones.
    bullets = game::BuildBulletObjects(scene, game::SceneData{}, nullptr, nullptr);
    // The collider is a trigger, so a bullet's touch is reported without pushing the train.
    refs.train->Object().AddComponent<engine::CircleCollider2D>(1.0f).SetTrigger(true);
    // One step passes before any shot, so the scene has run once by the time a test reads the
    // train's hit points.
    driver.Step();
  }
  void Fire(int damage) {
    // The start is taken from where the train stands now, 4 units to its left, so a shot still
    // lines up if the train has moved.
    const engine::Vector3 at = refs.train->GetTransform().Position() + engine::Vector3{-4, 0, 0};
    bullets.enemyBulletFxPooling->Show(static_cast<int>(game::EnemyBulletFx::SpiderCreep2), at, {}, damage, 0.0f,
                                       1.0f);
  }

  // Order matters: the driver is bound to the scene, so the scene is declared first and destroyed
  // last. The catalogue is a member and not a local because the level is built with a pointer to
  // it.
  engine::Scene scene{3};
  engine::MemoryStore store;
  game::LevelData table = testsupport::OneTurnLevel();
  game::TrainCatalogue trains;
  game::LevelScene refs;
  game::BulletObjects bullets;
  engine::HeadlessDriver driver{scene};
};

TEST(BulletObjects, AnEnemyBulletHurtsTheTrainOnceAndABrokenTrainNotAtAll) {
  TrainRig rig;
  game::TrainController& train = *rig.refs.train;
  ASSERT_EQ(train.CurrentHp(), 100);
  rig.Fire(30);
  // Far more time than 4 units need, so a bullet that hurt the train twice would leave 40 and not
  // 70.
  rig.driver.StepSeconds(1.5);
  EXPECT_EQ(train.CurrentHp(), 70);
  auto& impacts = *rig.bullets.enemyImpactFxPooling;
  // The impact effect uses the same id as the bullet that caused it.
  EXPECT_EQ(impacts.poolingDicts.count(static_cast<int>(game::EnemyBulletFx::SpiderCreep2)), 1u);

  train.SetCurrentHp(0);
  // The count is read after the hit points are set to 0, so a lose sequence started by that call
  // is already included and only the shot could raise it.
  const int loses = train.loseSequenceCount;
  rig.Fire(30);
  rig.driver.StepSeconds(1.5);
  // Staying at 0 shows that the shot was ignored; subtracting it would have given -30.
  EXPECT_EQ(train.CurrentHp(), 0);
  EXPECT_EQ(train.loseSequenceCount, loses);
}

TEST(BulletObjects, WarmPoolsAllocateNothingPerShotOrHit) {
  testsupport::BulletTestScene s;
  // Piercing with no growth lets a gun bullet pass through both enemies, so one shot covers
  // several hits while its damage stays at 5.
  testsupport::TakeOnHitAbilities(*s.abilities, {game::Piercingshot{0.0f}});
  s.Enemy({0, 0, 0});
  s.Enemy({3, 0, 0});
  // One volley mixes the three kinds of bullet. The gun shots cycle through y = -1.0, -0.6 and
  // -0.2, and half of the gun and crew shots may be critical, so ordinary and critical hits both
  // get exercised.
  auto volley = [&s] {
    for (int i = 0; i < 6; ++i) {
      s.FireGun({-8, -1.0f + 0.4f * static_cast<float>(i % 3), 0}, {1, 0}, 5, 50.0f, 0.5f);
      s.bullets.enemyBulletFxPooling->Show(0, {-8, 2, 0}, {}, 3, 0.0f, 1.0f);
      s.bullets.impostorBulletPooling->Show(0, {-8, 0.2f, 0}, {}, 4, 50.0f, 0.5f);
      s.StepSeconds(0.1);
    }
    // The wait lets bullets and effects finish and go back to their pools. Without it the next
    // volley would find copies still in use and have to build more.
    s.StepSeconds(1.5);
  };
  // The first volley builds the copies. The second repeats it with the pools filled, so that
  // containers which grow late have reached their size before counting begins.
  volley();
  volley();
  // Counting starts when this object is made, so it must come after the warm-up and directly
  // before the measured volley.
  testsupport::AllocationCounter counter;
  volley();
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace

namespace {

// The mounted gun's bullets and impact effects are built when the level is
// set up, as many as its bullet template asks, and only for that gun: its
// first volleys take ready copies.
TEST(BulletObjects, TheMountedGunHasItsBulletsAndImpactsReadyBeforeItFires) {
  engine::Scene scene(3);
  engine::MemoryStore store;
  const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
  // Setting up the level is what mounts the gun and fills its pools; no shot is fired in this
  // test.
  refs.levelManager->SetupNewLevel();
  ASSERT_NE(refs.train, nullptr);
  ASSERT_NE(refs.train->Gun(), nullptr);
  const int gun = refs.train->Gun()->currentInfo.Id();
  // The optional is read without a check, so the test relies on the mounted gun having a bullet
  // template in the shipped scene.
  const game::BulletTemplateValues& values =
      *testsupport::ShippedScene().bullets.gunBullets[static_cast<std::size_t>(gun)];
  // With zero copies asked for, the checks below would hold without proving anything.
  ASSERT_GT(values.copies, 0);
  game::ObjectPooling& pools = game::ObjectPooling::Instance();
  ASSERT_EQ(pools.playerBulletPooling->poolingDicts.size(), 1u);  // no other gun's slot
  // The reference is kept so that the last line can look at the same pool after the second setup.
  const auto& bullets = *pools.playerBulletPooling->poolingDicts.at(gun);
  EXPECT_EQ(bullets.pools.size(), static_cast<std::size_t>(values.copies));
  // The copies are built hidden, so none of them flies or hits anything before the gun takes it.
  for (const game::BaseBullet* copy : bullets.pools) {
    EXPECT_FALSE(copy->Object().ActiveSelf());
  }
  // The impact pool is held to a minimum only, while the bullet count above has to match exactly.
  EXPECT_GE(pools.playerImpactPooling->poolingDicts.at(gun)->pools.size(),
            static_cast<std::size_t>(values.impactCopies));
  // Mounting it again builds nothing more.
  refs.levelManager->SetupNewLevel();
  // A setup that built its copies again would leave twice the number here.
  EXPECT_EQ(bullets.pools.size(), static_cast<std::size_t>(values.copies));
}

}  // namespace
