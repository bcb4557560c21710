// The reels of the ability popup on their own: the popup the builder makes,
// in a small scene with only an overlay canvas and the ability manager, each
// reel loaded and spun by hand the way the roll does it. Every reel must come
// to rest on its last entry whatever the catalogue's size, the label must
// follow the spin and end on the stopped ability, the choose buttons must
// stay off until the last reel stops, and the resets must clear them again.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/ui/AbilityController.h"
#include "game/ui/AbilityPopupBuilder.h"
#include "game/ui/AbilityPopupSceneValues.h"
#include "game/ui/SelectAbilityPopup.h"
#include "support/ShippedGame.h"

namespace {

// `count` made-up abilities, groups in turn, each with its own name and sprite.
std::vector<game::Ability> Entries(int count) {
  std::vector<game::Ability> entries;
  for (int i = 0; i < count; ++i) {
    game::Ability a;
    a.name = "Ability " + std::to_string(i);
    a.sprite = "icon_" + std::to_string(i);
    a.abilityGenType = static_cast<game::AbilityGenType>(i % 3);
    a.abilityType = game::AbilityType::Multishot;
    entries.push_back(a);
  }
  return entries;
}

struct ReelRig {
  ReelRig() {
    engine::UiSystem::Of(scene).GetScreen().SetSize(1920, 1080);
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    abilities = &scene.CreateObject("AbilitesSystem").AddComponent<game::AbilitesSystem>();
    abilities->SetCatalogue(testsupport::ShippedGameData().abilities);
    objects = game::BuildSelectAbilityPopup(scene, canvas, values);
    abilities->scrollers = objects.scrollers;
    // Shown without a roll: the test loads the reels itself.
    objects.popup->Object().SetActive(true);
    driver.Step();
  }

  game::AbilityController& Reel(int i) { return *objects.scrollers[static_cast<std::size_t>(i)]; }
  // A reel keeps its entries by address: each set made lives as long as the rig.
  const std::vector<const game::Ability*>& Made(int count) {
    const std::vector<game::Ability>& entries = made.emplace_back(Entries(count));
    std::vector<const game::Ability*>& pointers = addresses.emplace_back();
    for (const game::Ability& a : entries) {
      pointers.push_back(&a);
    }
    return pointers;
  }
  void LoadAndSpin(int count, engine::AudioSource* rollSound = nullptr) {
    const std::vector<const game::Ability*>& entries = Made(count);
    for (int i = 0; i < 3; ++i) {
      Reel(i).InitDelegate();
      Reel(i).Reload(entries);
    }
    for (int i = 0; i < 3; ++i) {
      Reel(i).JumpToSpecifiedIndex(i == 1, i == 2, rollSound);
    }
  }
  bool AllStopped() { return Reel(0).IsStopped() && Reel(1).IsStopped() && Reel(2).IsStopped(); }

  const game::AbilityPopupSceneValues& values = testsupport::ShippedGameData().scene.abilityPopup;
  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene};
  game::AbilitesSystem* abilities = nullptr;
  game::AbilityPopupObjects objects;
  std::list<std::vector<game::Ability>> made;
  std::list<std::vector<const game::Ability*>> addresses;
};

TEST(AbilityReel, EveryReelComesToRestOnItsLastEntryWhateverTheCatalogueSize) {
  for (const int count : {2, 3, 11, 30}) {
    SCOPED_TRACE(std::to_string(count) + " entries");
    ReelRig rig;
    rig.LoadAndSpin(count);
    ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.AllStopped(); }, 15.0));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      game::AbilityController& reel = rig.Reel(i);
      const std::string lastName = "Ability " + std::to_string(count - 1);
      EXPECT_EQ(reel.currentAbility.name, lastName);
      EXPECT_EQ(reel.nameText->Text(), lastName);
      // The last cell sits centred in the window: what the player sees is what the reel took.
      const engine::RecyclingListView& list = *reel.scroller;
      EXPECT_NEAR(list.ScrollPosition(), list.ScrollPositionOfIndex(count - 1, 0.5f) - 0.5f * list.ViewportSize(),
                  1e-3f);
      const float probe = list.ScrollPosition() + game::AbilityController::kLabelProbe;
      EXPECT_EQ(list.IndexAtPosition(probe), count - 1) << "the label's probe reads the cell on show";
    }
  }
}

TEST(AbilityReel, TheReelsStopLeftToRightAndTheLabelFlickersWithTheSpin) {
  ReelRig rig;
  rig.LoadAndSpin(11);
  std::vector<std::string> labels;
  std::vector<int> stopOrder;
  bool stopped[3] = {false, false, false};
  ASSERT_TRUE(rig.driver.StepUntil(
      [&] {
        const std::string& now = rig.Reel(2).nameText->Text();
        if (labels.empty() || labels.back() != now) {
          labels.push_back(now);
        }
        for (int i = 0; i < 3; ++i) {
          if (!stopped[i] && rig.Reel(i).IsStopped()) {
            stopped[i] = true;
            stopOrder.push_back(i);
          }
        }
        return rig.AllStopped();
      },
      10.0));
  EXPECT_EQ(stopOrder, (std::vector<int>{0, 1, 2}));
  EXPECT_GT(labels.size(), 10u) << "the label follows the icons passing under it";
  EXPECT_EQ(labels.back(), "Ability 10");
  EXPECT_FALSE(rig.scene.Tweens().IsActive("AbilityScrollSpin"));
}

TEST(AbilityReel, TheFrameUnderTheNameTakesTheStoppedAbilitysGroup) {
  ReelRig rig;
  rig.LoadAndSpin(5);  // the last entry is of group 4 % 3 = Boosts
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.AllStopped(); }, 10.0));
  const game::AbilityController& reel = rig.Reel(0);
  EXPECT_EQ(reel.borderImg->Sprite(), rig.abilities->registry.abilityBorder.For(game::AbilityGenType::Boosts));
  EXPECT_EQ(reel.borderImg->GetColor(), rig.values.groupColors[1]);
  EXPECT_NE(reel.borderImg->Sprite(), rig.abilities->registry.abilityBorder.For(game::AbilityGenType::Bullets));
}

TEST(AbilityReel, ButtonsStayOffUntilTheLastReelStopsAndTheResetsClearThem) {
  ReelRig rig;
  rig.LoadAndSpin(11);
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.Reel(0).IsStopped() && rig.Reel(1).IsStopped(); }, 10.0));
  ASSERT_FALSE(rig.Reel(2).IsStopped());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(rig.Reel(i).selectAbilityRepresentButton->IsInteractable()) << i;
  }
  // A stopped reel's button is armed already, but off: a tap does nothing.
  EXPECT_EQ(rig.Reel(0).selectAbilityRepresentButton->ListenerCount(), 1u);
  EXPECT_FALSE(rig.Reel(0).selectAbilityRepresentButton->Click());
  EXPECT_FALSE(rig.objects.popup->claimAllButton->Object().ActiveSelf());

  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.AllStopped(); }, 10.0));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(rig.Reel(i).selectAbilityRepresentButton->IsInteractable()) << i;
  }
  EXPECT_TRUE(rig.objects.popup->claimAllButton->Object().ActiveSelf());

  rig.Reel(1).ResetButton();
  EXPECT_FALSE(rig.Reel(1).selectAbilityRepresentButton->IsInteractable());
  EXPECT_EQ(rig.Reel(1).selectAbilityRepresentButton->ListenerCount(), 0u);
  rig.Reel(2).ResetScrollPosition();
  EXPECT_FLOAT_EQ(rig.Reel(2).scroller->ScrollPosition(), rig.Reel(2).scroller->ScrollPositionOfIndex(0));
  EXPECT_FALSE(rig.Reel(2).selectAbilityRepresentButton->IsInteractable());
}

TEST(AbilityReel, OnlyTheMiddleReelFadesTheRollSoundOutAndLeavesItReadyAtFullVolume) {
  ReelRig rig;
  engine::AudioSource& rollSound = rig.scene.CreateObject("RollSound").AddComponent<engine::AudioSource>();
  // Every reel is handed the sound, as the roll does; only the middle one may touch it.
  rig.LoadAndSpin(11, &rollSound);
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.Reel(0).IsStopped(); }, 10.0));
  EXPECT_FLOAT_EQ(rollSound.Volume(), 1.0f) << "the first reel's stop leaves the sound alone";
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.Reel(1).IsStopped(); }, 10.0));
  EXPECT_LT(rollSound.Volume(), 1.0f) << "the middle reel's spin ended: the fade is under way";
  rig.driver.StepSeconds(0.4);
  EXPECT_GT(rollSound.Volume(), 0.05f);
  EXPECT_LT(rollSound.Volume(), 0.7f);
  rig.driver.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(rollSound.Volume(), 1.0f);
  EXPECT_FALSE(rollSound.IsPlaying());
  EXPECT_TRUE(rig.AllStopped());
}

TEST(AbilityReel, TheMiddleReelLeavesTheRollSoundsSourceAloneOnceItPlaysSomethingElse) {
  // The roll sound's source comes from the sound pool and goes back when its
  // clip ends, which may be before the middle reel stops.
  const engine::AudioClip roll("RollAbility", 2.0f);
  const engine::AudioClip other("Tap", 0.25f);
  struct Case {
    const char* name;
    bool isHandedOutAgain;  // shown again for another sound, or still back in the pool
  };
  for (const Case& c : {Case{"handed out again", true}, Case{"back in the pool", false}}) {
    SCOPED_TRACE(c.name);
    ReelRig rig;
    engine::AudioSource& source = rig.scene.CreateObject("PooledSource").AddComponent<engine::AudioSource>();
    source.SetClip(&roll);
    rig.LoadAndSpin(11, &source);
    ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.Reel(0).IsStopped(); }, 10.0));
    source.Object().SetActive(false);
    if (c.isHandedOutAgain) {
      source.Object().SetActive(true);
      source.SetClip(&other);
    }
    ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.Reel(1).IsStopped(); }, 10.0));
    rig.driver.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_FALSE(rig.scene.Tweens().Kill(source.Object()) > 0) << "no fade was started on it";
  }
}

TEST(AbilityReel, ASpinRestartedMidWayStillEndsOnTheNewLastEntry) {
  ReelRig rig;
  rig.LoadAndSpin(11);
  rig.driver.StepSeconds(0.2);
  // The next roll arrives while the reels still spin (a reload cancels the spin and starts from the top).
  for (int i = 0; i < 3; ++i) {
    rig.Reel(i).Reload(rig.Made(7));
    EXPECT_FLOAT_EQ(rig.Reel(i).scroller->ScrollPosition(), 0.0f);
    rig.Reel(i).JumpToSpecifiedIndex(i == 1, i == 2, nullptr);
  }
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.AllStopped(); }, 10.0));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rig.Reel(i).currentAbility.name, "Ability 6") << i;
  }
}

}  // namespace
