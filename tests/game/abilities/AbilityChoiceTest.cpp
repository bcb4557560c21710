// Taking an offered ability, through the shipped level scene: the barrier,
// the choice's effect, sound and analytics event, the 0.4 s continuation
// into the level or the next roll, the reels being shown and enabled, and
// claim-all taking what every reel shows.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/audio/SoundManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/AbilityController.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "game/util/EffectPools.h"
#include "AbilityRig.h"

namespace {

using game::AbilityGenType;
using game::AbilityType;
using game::SingleSoundFx;
using testsupport::AbilityRig;

// Copies of `index` in the miscellaneous effect pool that are playing now.
int PlayingEffects(int index, engine::Vector3* where = nullptr) {
  // Effect copies are grouped by index, and an index with no entry yet counts as zero playing
  // copies rather than as an error. A caller can therefore expect 0 or 1 without first checking
  // that the effect was ever shown.
  game::AnyEffectFxPooling* pool = game::AnyEffectFxPooling::Instance();
  const auto it = pool->poolingDicts.find(index);
  if (it == pool->poolingDicts.end()) {
    return 0;
  }
  int playing = 0;
  for (auto* copy : it->second->pools) {
    if (copy->Object().ActiveInScene()) {
      ++playing;
      // With several copies playing, `where` ends up with the position of the last one. With none
      // playing it is left untouched, so the position means something only when the returned count
      // is not 0.
      if (where != nullptr) {
        *where = copy->GetTransform().Position();
      }
    }
  }
  return playing;
}

// Needs at least one logged event, because back() on an empty log is undefined. The reference
// points into the log itself, so read it before anything else is logged.
const game::AnalyticsEvents::Logged& LastEvent() { return game::AnalyticsEvents::Instance().logged.back(); }

// One ability with the group it belongs to, and the sound and effect that taking it must give. The
// feedback goes by group, the level and the event suffix by ability.
struct ChoiceCase {
  AbilityGenType gen;
  AbilityType type;
  SingleSoundFx sound;
  game::MultiFxType effect;
};

class AbilityChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AbilityChoice, ALevelUpChoiceGivesItsGroupsFeedbackThenTheNextRoll) {
  AbilityRig rig;
  const ChoiceCase& c = GetParam();
  game::GameManager& gm = rig.Gm();
  gm.currentTrainLevel = 3;
  // Showing the popup uses up one waiting level-up, so 2 becomes 1 here. The 1 left over is what
  // makes the continuation roll again, and that second roll brings it to 0.
  gm.levelTrainIncreased = 2;  // this roll and one more
  gm.ShowSelectAbility(0.0f);
  rig.driver.Step();
  ASSERT_TRUE(rig.refs.selectAbilityPopup->IsShowing());
  ASSERT_EQ(gm.levelTrainIncreased, 1);
  // A baseline, so the later checks see only whether another roll was shown after the choice.
  const int shown = rig.refs.selectAbilityPopup->ShownCount();

  // The effect is looked for at the train further down, not at the {1, 2, 0} passed here.
  rig.Abilities().ChooseAbilityEndWave(c.gen, c.type, {1, 2, 0});
  EXPECT_TRUE(game::UiManager::Instance().IsBarrierShown());
  EXPECT_EQ(rig.Abilities().AbilityLevel(c.type), 1);
  EXPECT_EQ(rig.refs.soundManager->PlayCount(c.sound), 1);
  engine::Vector3 at;
  // `at` is filled only when a copy is playing, so the distance check below relies on this count
  // being 1.
  EXPECT_EQ(PlayingEffects(static_cast<int>(c.effect), &at), 1);
  EXPECT_NEAR((at - rig.Train().GetTransform().Position()).Magnitude(), 0.0f, 1e-4f) << "shown at the train";
  EXPECT_EQ(LastEvent().id, "LEVEL_ABILITY_");
  // The suffix carries the enum's number, not its name, so renumbering AbilityType would change
  // what is logged.
  EXPECT_EQ(LastEvent().suffix, "_" + std::to_string(static_cast<int>(c.type)));

  // The two steps bracket the 0.4 s wait: at 0.35 s nothing may have happened, and at 0.45 s the
  // continuation must have run.
  rig.driver.StepSeconds(0.35);
  EXPECT_EQ(rig.refs.selectAbilityPopup->ShownCount(), shown) << "nothing before 0.4 s";
  rig.driver.StepSeconds(0.1);
  EXPECT_FALSE(game::UiManager::Instance().IsBarrierShown());
  EXPECT_EQ(rig.refs.selectAbilityPopup->ShownCount(), shown + 1) << "the waiting level-up's roll";
  EXPECT_EQ(gm.levelTrainIncreased, 0);
}

// Each case has its own sound and effect, so feedback taken from the wrong group fails. Elementals
// has no case here, as the rolls do not draw that group.
INSTANTIATE_TEST_SUITE_P(
    Groups, AbilityChoice,
    ::testing::Values(ChoiceCase{AbilityGenType::Bullets, AbilityType::DouBullet, SingleSoundFx::ChooseBullet,
                                 game::MultiFxType::ChooseBullet},
                      ChoiceCase{AbilityGenType::Boosts, AbilityType::AttackBoost, SingleSoundFx::ChooseBoost,
                                 game::MultiFxType::ChooseBoost},
                      ChoiceCase{AbilityGenType::Healths, AbilityType::Heal, SingleSoundFx::ChooseHealth,
                                 game::MultiFxType::ChooseHealth},
                      ChoiceCase{AbilityGenType::Explosive, AbilityType::DeathBomb, SingleSoundFx::ChooseExplosive,
                                 game::MultiFxType::ChooseExplosive}));

TEST(AbilityChoiceStart, TheStartChoiceIsLoggedAsSuchAndClosesThePopupIntoTheLevel) {
  AbilityRig rig;
  rig.refs.levelManager->SetupNewLevel();
  rig.refs.levelManager->StartLevel();
  game::SelectAbilityPopup& popup = *rig.refs.selectAbilityPopup;
  ASSERT_TRUE(popup.IsShowing());
  // Taken by value, so the checks after the choice do not depend on the roll's list staying as it
  // was.
  const game::Ability offered = *rig.Abilities().rolls.abilitiesInRoll.at(0);
  rig.Abilities().ChooseAbilityEndWave(offered.abilityGenType, offered.abilityType, {});
  EXPECT_EQ(LastEvent().id, "LEVEL_START_ABILITY_");
  EXPECT_EQ(LastEvent().suffix, "_" + std::to_string(static_cast<int>(offered.abilityType)));
  rig.driver.StepSeconds(0.45);
  EXPECT_FALSE(popup.IsShowing());
  // The count is 1 because the popup was shown once, when the level started. A level-up choice
  // with another level-up waiting would have made it 2.
  EXPECT_EQ(popup.ShownCount(), 1) << "no second roll after the start choice";
  EXPECT_EQ(rig.Abilities().AbilityLevel(offered.abilityType), 1);
}

// Puts three reels into the rig's scene and hands them to the ability system. The pointers refer
// to objects made in that scene, so the rig has to outlive their use.
struct Reels {
  explicit Reels(AbilityRig& rig) {
    for (std::size_t i = 0; i < reels.size(); ++i) {
      engine::SceneObject& obj = rig.scene.CreateObject("Reel" + std::to_string(i));
      // Spaces the reels 3 units apart, at x = -3, 0 and 3.
      obj.GetTransform().SetPosition({-3.0f + 3.0f * static_cast<float>(i), 1.0f, 0.0f});
      reels[i] = &obj.AddComponent<game::AbilityController>();
      reels[i]->selectAbilityRepresentButton = &rig.scene.CreateObject("Choose", &obj).AddComponent<engine::UiButton>();
      // The buttons start disabled and the reels hidden, so a test that finds them enabled or
      // shown knows the roll's code did it.
      reels[i]->selectAbilityRepresentButton->SetInteractable(false);
      obj.SetActive(false);
    }
    rig.Abilities().scrollers = reels;
  }
  std::array<game::AbilityController*, 3> reels{};
};

TEST(AbilityChoiceReels, ARollShowsEachReelAndTheLastStopEnablesEveryButton) {
  AbilityRig rig;
  Reels r(rig);
  rig.Roll(true);
  for (auto* reel : r.reels) {
    EXPECT_TRUE(reel->Object().ActiveSelf());
  }
  // Called directly in place of waiting for the reels to spin. One call has to enable the buttons
  // of all three reels.
  rig.Abilities().EnableButtonScroll();
  for (auto* reel : r.reels) {
    EXPECT_TRUE(reel->selectAbilityRepresentButton->InteractableSelf());
  }
  // One sound for the whole roll, not one per reel.
  EXPECT_EQ(rig.refs.soundManager->PlayCount(SingleSoundFx::RollAbility), 1);
}

TEST(AbilityChoiceReels, ClaimAllTakesWhatEachReelShowsWithOneFeedbackForAll) {
  AbilityRig rig;
  Reels r(rig);
  rig.Gm().currentTrainLevel = 2;
  // Only one level-up is waiting, and showing the popup uses it up. Nothing is left to roll for
  // after the claim, which is why the popup must be closed at the end.
  rig.Gm().levelTrainIncreased = 1;
  rig.Gm().ShowSelectAbility(0.0f);
  rig.driver.Step();
  ASSERT_TRUE(rig.refs.selectAbilityPopup->IsShowing());
  // AttackBoost appears twice on purpose: a repeated ability has to count twice, giving level 2
  // and an event of its own.
  const AbilityType shown[] = {AbilityType::AttackBoost, AbilityType::AttackBoost, AbilityType::Heal};
  for (std::size_t i = 0; i < r.reels.size(); ++i) {
    // Overwrites what the roll put on the reels, so the expected levels do not depend on which
    // abilities were drawn.
    r.reels[i]->currentAbility = *rig.Abilities().GetAbilityBy(rig.Abilities().AbilityGenTypeBy(shown[i]), shown[i]);
  }
  // Showing the popup may already have logged something, so the claim is measured as a difference:
  // three reels, three events.
  const std::size_t eventsBefore = game::AnalyticsEvents::Instance().logged.size();
  rig.Abilities().ClaimAllAbility();
  EXPECT_EQ(rig.Abilities().AbilityLevel(AbilityType::AttackBoost), 2);
  EXPECT_EQ(rig.Abilities().AbilityLevel(AbilityType::Heal), 1);
  EXPECT_EQ(rig.refs.soundManager->PlayCount(SingleSoundFx::ChooseAll), 1);
  EXPECT_EQ(rig.refs.soundManager->PlayCount(SingleSoundFx::ChooseBoost), 0) << "one feedback for all three";
  EXPECT_EQ(PlayingEffects(static_cast<int>(game::MultiFxType::ChooseAll)), 1);
  EXPECT_EQ(game::AnalyticsEvents::Instance().logged.size(), eventsBefore + 3);
  // Heal sits on the last reel, so finding it as the last event shows the reels were claimed in
  // order.
  EXPECT_EQ(LastEvent().suffix, "_" + std::to_string(static_cast<int>(AbilityType::Heal)));
  rig.driver.StepSeconds(0.45);
  EXPECT_FALSE(rig.refs.selectAbilityPopup->IsShowing()) << "no level-up waiting: the level goes on";
}

}  // namespace
