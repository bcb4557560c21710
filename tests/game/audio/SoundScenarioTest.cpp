// The sound manager inside the real level flow: a level scene played through
// by a stand-in player, with the sound objects built the way the game builds
// them (a listener on a null backend, the shipped sounds.json, one
// timing-only clip per id). The music belongs to the home screen: the level
// set-up takes it away and the switch brings it back only at home.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/audio/SingleSound.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundObjects.h"
#include "game/audio/SoundSceneValues.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/ui/SelectAbilityPopup.h"
#include "support/OneTurnLevel.h"
#include "game/flow/SceneData.h"
#include "support/TestEnemy.h"

namespace {

using game::SingleSoundFx;
using game::SoundToggleType;

struct SoundLevel {
  SoundLevel() {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    std::string error;
    EXPECT_TRUE(sceneValues.LoadFromFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", error)) << error;
    refs = game::BuildLevelScene(scene, store, table, nullptr, &sceneValues);
    for (int i = 0; i < game::kSingleSoundFxCount; ++i) {
      clips.Add(engine::AudioClip(std::string(game::SingleSoundFxName(static_cast<SingleSoundFx>(i))), 0.4f));
    }
    clips.Add(engine::AudioClip("BgMusic", 4.0f));
    EXPECT_TRUE(values.LoadFromFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/sounds.json", error)) << error;
    sounds = game::BuildSoundObjects(scene, game::SoundSetup{&values, &clips, &backend}).soundManager;
    driver.Step();
  }

  void PlayFrame() {
    // Take an ability when the reels offer one; a scene without reels closes the popup and goes on.
    if (refs.selectAbilityPopup->IsShowing() && !refs.selectAbilityPopup->Choose()) {
      refs.selectAbilityPopup->Close();
    }
    if (refs.abilityGift->IsShowing()) {
      refs.abilityGift->NextCheckpoint();
    }
    while (!refs.enemyPooling->enemies.empty()) {
      game::BaseEnemy* enemy = refs.enemyPooling->enemies.back();
      enemy->TakeDamage(enemy->currentHp, false);
    }
    driver.Step();
  }

  // The device, the clips and the tables outlive the scene, as the front end's do.
  engine::NullAudioBackend backend;
  engine::AudioClipLibrary clips;
  game::SoundSceneValues values;
  game::SceneData sceneValues;
  game::LevelData table = testsupport::OneTurnLevel({.checkpoints = 2, .waves = 1, .groups = {{1, 3}}, .travelSeconds = 10});
  testsupport::TestEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{11};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
  game::SoundManager* sounds = nullptr;
};

TEST(SoundScenario, TheMusicFollowsTheScreensOfTheRealFlow) {
  SoundLevel run;
  ASSERT_EQ(game::SoundManager::Instance(), run.sounds);
  engine::AudioSource& music = *run.sounds->bgMusic;
  game::LevelManager& level = *run.refs.levelManager;

  // The launch ends on the home screen with the music on.
  run.sounds->InitSound(true);
  run.driver.StepSeconds(1.0);
  ASSERT_TRUE(music.IsPlaying());

  // Setting up a level starts the game's state afresh, which takes the music away.
  level.SetupNewLevel();
  run.driver.StepSeconds(1.0);
  EXPECT_FALSE(music.IsPlaying());

  // Inside the level, switching the music off and on again starts nothing.
  level.StartLevel();
  run.sounds->SetToggle(SoundToggleType::BgMusicValue, 0);
  run.sounds->SetToggle(SoundToggleType::BgMusicValue, 1);
  for (int frame = 0; frame < 120; ++frame) {
    run.PlayFrame();
  }
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(run.backend.PlayLog().CountOf("BgMusic"), 1) << "only the launch's pass of the track";
  EXPECT_EQ(run.store.GetInt("BgMusicValue", -1), 1);

  // Back on the home screen the same switch starts it.
  level.ChangeToHome();
  run.sounds->SetToggle(SoundToggleType::BgMusicValue, 1);
  run.driver.StepSeconds(1.0);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
  // Whatever the flow played meanwhile went back to the pool.
  EXPECT_EQ(run.sounds->SourcesInUse(), 0);
}

}  // namespace
