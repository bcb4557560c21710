// Explosions through the real death flow: with DeathBomb taken, an ordinary
// enemy's death shows a bomb where it stood, the bomb's kills show more
// bombs inside the same physics step, and a warm chain allocates nothing.
#include <gtest/gtest.h>

#include <vector>

#include "support/AllocationCounter.h"
#include "AbilityFxTestScene.h"

namespace {

using testsupport::AbilityFxTestScene;
using testsupport::SmallDeathBomb;

// A row one unit apart: each bomb (rim 1.5) reaches the next enemy and not the one after.
std::vector<testsupport::TestEnemy*> Row(AbilityFxTestScene& s, int count, float startX) {
  std::vector<testsupport::TestEnemy*> row;
  for (int i = 0; i < count; ++i) {
    row.push_back(&s.Enemy({startX + static_cast<float>(i), 0.0f, 0.0f}));
  }
  return row;
}

int Dead(const std::vector<testsupport::TestEnemy*>& row) {
  int dead = 0;
  for (const testsupport::TestEnemy* e : row) {
    dead += e->isDeath ? 1 : 0;
  }
  return dead;
}

TEST(AbilityFxChain, ADeathBombTakenTurnsOneKillIntoAChainThroughAPackedGroup) {
  // 0.5 of 25 is 12: exactly what each enemy has.
  AbilityFxTestScene s(12, [](game::SceneData& d) { d.abilityFx.effects[0] = SmallDeathBomb(0.5f); });
  s.abilities->ChooseAbility(game::AbilityType::DeathBomb);
  const std::vector<testsupport::TestEnemy*> row = Row(s, 5, 0.0f);
  testsupport::TestEnemy& farAway = s.Enemy({-6.0f, 0.0f, 0.0f});
  s.StepSeconds(0.1);

  row[0]->TakeDamage(12, false);
  s.StepSeconds(2.0);
  EXPECT_EQ(Dead(row), 5);
  EXPECT_EQ(s.enemies.deaths, 5);
  EXPECT_FALSE(farAway.isDeath);
  EXPECT_EQ(AbilityFxTestScene::DamageTaken(farAway), 0);
  // Five bombs were shown (one per death) and all are back by now.
  EXPECT_EQ(s.Bombs().size(), 5u);
  EXPECT_EQ(s.ShownBombs(), 0);
}

TEST(AbilityFxChain, WithoutDeathBombADeathShowsNoExplosion) {
  AbilityFxTestScene s(12, [](game::SceneData& d) { d.abilityFx.effects[0] = SmallDeathBomb(0.5f); });
  const std::vector<testsupport::TestEnemy*> row = Row(s, 2, 0.0f);
  s.StepSeconds(0.1);
  row[0]->TakeDamage(12, false);
  s.StepSeconds(1.0);
  EXPECT_EQ(Dead(row), 1);
  EXPECT_TRUE(s.Bombs().empty());
}

TEST(AbilityFxChain, AnOnDeathAbilityWithoutAnEffectOfItsNameShowsNothing) {
  AbilityFxTestScene s(12, {}, 25, testsupport::DeathBombCatalogue({game::AbilityType::Heal}));
  s.abilities->ChooseAbility(game::AbilityType::Heal);
  const std::vector<testsupport::TestEnemy*> row = Row(s, 2, 0.0f);
  s.StepSeconds(0.1);
  row[0]->TakeDamage(12, false);
  s.StepSeconds(1.0);
  EXPECT_EQ(Dead(row), 1);
  std::vector<game::BaseFx*> shown;
  s.Scene().FindObjectsOfType(shown, true);
  EXPECT_TRUE(shown.empty());
}

TEST(AbilityFxChain, AChainAmongWarmPoolsAllocatesNothing) {
  // Copies made in advance cover the chain; a first chain warms everything else.
  AbilityFxTestScene s(12, [](game::SceneData& d) { d.abilityFx.effects[0] = SmallDeathBomb(0.5f, 8); });
  s.abilities->ChooseAbility(game::AbilityType::DeathBomb);
  s.StepSeconds(0.7);
  ASSERT_EQ(s.Bombs().size(), 8u);

  const std::vector<testsupport::TestEnemy*> warm = Row(s, 6, 0.0f);
  s.StepSeconds(0.1);
  warm[0]->TakeDamage(12, false);
  s.StepSeconds(1.5);
  ASSERT_EQ(Dead(warm), 6);

  const std::vector<testsupport::TestEnemy*> row = Row(s, 6, 0.0f);  // the same copies, alive again
  s.StepSeconds(0.1);
  testsupport::AllocationCounter counter;
  row[0]->TakeDamage(12, false);
  s.StepSeconds(1.5);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(Dead(row), 6);
  EXPECT_EQ(s.Bombs().size(), 8u);
}

}  // namespace
