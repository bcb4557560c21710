// The sound manager in a small scene of its own: a listener on a null
// backend (which keeps every voice's clock and logs it), timing-only clips,
// a memory store and the platform services for the vibration. Frames are
// eighth-seconds, exact in binary, so clip ends and fades land on frames
// that can be counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/LoggedVibration.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundObjects.h"
#include "game/audio/SoundSceneValues.h"
#include "game/core/SavedStore.h"
#include "support/AllocationCounter.h"

namespace {

using game::SingleSound;
using game::SingleSoundFx;
using game::SoundManager;
using game::SoundToggleType;

// Asks a real sound manager to play, refuse, fade and stop sounds, then checks the outcome from
// two sides: the manager's own counts and pooled sources, and the backend's log of voices started
// and ended. A test makes a rig, sets switches or records, asks for sounds, steps the driver by
// whole frames and reads both sides. Two clocks matter: the repeat rule runs on game time, which
// the time scale can stop, while clip lengths, source returns and music fades run on real time.
constexpr float kFrame = 0.125f;

// Making a rig rebinds the saved store for the whole program, so a test keeps one rig alive at a
// time and makes a new one for each case that needs untouched switches and records.
struct SoundRig {
  explicit SoundRig(game::SoundSceneValues values = {}) : values(std::move(values)) {
    game::SavedStore::Bind(store);
    // Clip lengths are whole numbers of frames: 0.25 s is 2, 0.5 s is 4, 2 s is 16 and 4 s is 32.
    // A new clip should keep to this, or its end falls between two frames and the step counts
    // below no longer hold.
    clips.Add(engine::AudioClip("Tap", 0.25f));
    clips.Add(engine::AudioClip("RollAbility", 2.0f));
    clips.Add(engine::AudioClip("CountdownNormal", 0.5f));
    clips.Add(engine::AudioClip("GunShot", 0.25f));
    clips.Add(engine::AudioClip("BgMusic", 4.0f));
    services = &scene.CreateObject("PlatformServices").AddComponent<engine::PlatformServices>();
    // The parameter hides the member of the same name and has already been moved from, so the
    // set-up must be given the member through this.
    built = game::BuildSoundObjects(scene, game::SoundSetup{&this->values, &clips, &backend});
    // One frame runs before a test begins, so the game clock already stands past zero. Tests that
    // need a time measure it from a reading of their own.
    driver.Step();
  }

  SoundManager& Sounds() const { return *built.soundManager; }
  engine::AudioSource& Music() const { return *built.soundManager->bgMusic; }
  // Counts voices the backend really started. The manager's PlayCount can be higher, since a
  // record without a clip counts as played but starts no voice.
  int Voices(std::string_view clip) const { return backend.PlayLog().CountOf(clip); }

  // The device and the clips outlive the scene, as the front end's do.
  engine::NullAudioBackend backend;
  engine::AudioClipLibrary clips;
  // Members are destroyed in reverse order, so the values and the store, like the device, must
  // stay above the scene whose objects use them.
  game::SoundSceneValues values;
  engine::MemoryStore store;
  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene, kFrame};
  engine::PlatformServices* services = nullptr;
  game::SoundObjects built;
};

// Goes through the different ways to ask for a sound, by id, by record and by clip, with and
// without a returned source, because each has to respect the switch.
TEST(SoundManager, WithTheEffectSwitchOffNothingPlaysAndTheMusicGoesOn) {
  SoundRig rig;
  rig.Sounds().InitSound(true);
  rig.Sounds().SetToggle(SoundToggleType::SoundFxValue, 0);
  SingleSound shot;
  shot.clip = "GunShot";

  EXPECT_FALSE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::Tap, true));
  EXPECT_EQ(rig.Sounds().PlayAndReturnSingleSoundFx(SingleSoundFx::RollAbility, false), nullptr);
  EXPECT_FALSE(rig.Sounds().PlaySingleSoundFx(shot, false));
  EXPECT_EQ(rig.Sounds().PlayAndReturnSingleSoundFx(shot, false), nullptr);
  EXPECT_FALSE(rig.Sounds().PlaySingleSoundFx(*rig.clips.Find("Tap"), false));
  rig.Sounds().PlayTwoSingleSoundFx(SingleSoundFx::Tap, SingleSoundFx::CountdownNormal, false);
  // Eight frames are longer than the 0.5 s first sound of the pair, so a second sound wrongly left
  // waiting would have started by now. They also outlast the music's fade-in, which is why full
  // volume can be expected below.
  rig.driver.StepSeconds(1.0);

  EXPECT_EQ(rig.Sounds().PlayCount(SingleSoundFx::Tap), 0);
  EXPECT_EQ(rig.Voices("Tap") + rig.Voices("RollAbility") + rig.Voices("GunShot") + rig.Voices("CountdownNormal"), 0);
  EXPECT_EQ(rig.Sounds().SourcesInUse(), 0);
  // A play asked for with vibration does not buzz either: it did not play.
  EXPECT_EQ(rig.services->DefaultVibration().Count(), 0);
  EXPECT_TRUE(rig.Music().IsPlaying());
  EXPECT_FLOAT_EQ(rig.Music().Volume(), 1.0f);
}

// The repeat rule on game time, through a record held by the caller (a gun's
// shot) and the manager's own record of an id.
TEST(SoundManager, ARecordThatMayNotOverlapItselfWaitsItsDelayOfGameTime) {
  struct Case {
    const char* what;
    bool isCanOverride;
    float delayNextPlay;
    std::vector<float> askAt;  // game seconds
    std::vector<bool> played;
  };
  // The fourth case tells the last start from the last ask. With a delay of 0.5 s, the ask at
  // 0.375 is refused; at 0.75 the last start is 0.75 s back, so it plays, though the last ask is
  // only 0.375 s back. At 1.0 the start at 0.75 is too near. The second and third cases land
  // exactly on the delay, 4.0 and 0.5, and fix that a full delay is enough.
  const std::vector<Case> cases = {
      {"never played: plays at the very start", false, 0.5f, {0.0f}, {true}},
      {"never played, a long delay: plays at once, then waits", false, 4.0f, {0.0f, 2.0f, 4.0f}, {true, false, true}},
      {"twice within 0.3 s plays once, again at 0.5 s", false, 0.5f, {0.0f, 0.25f, 0.5f}, {true, false, true}},
      {"the delay runs from the last start, not the last ask", false, 0.5f, {0.0f, 0.375f, 0.75f, 1.0f},
       {true, false, true, false}},
      {"a record that may overlap ignores its delay", true, 0.5f, {0.0f, 0.125f, 0.25f}, {true, true, true}},
  };
  for (const Case& c : cases) {
    for (const bool isManagersOwn : {false, true}) {
      // A new rig for each run keeps the start time and play count of one case from reaching the
      // next.
      SoundRig rig;
      SingleSound own;
      own.clip = "CountdownNormal";
      own.isCanOverride = c.isCanOverride;
      own.delayNextPlay = c.delayNextPlay;
      SingleSound& record = isManagersOwn
                                ? rig.Sounds().singleSounds[static_cast<std::size_t>(SingleSoundFx::CountdownNormal)]
                                : own;
      // Copies the case's rule into the manager's record. For the caller's record this assigns it
      // to itself and changes nothing.
      record = own;
      // Start the clock at zero game seconds whatever the rig stepped.
      const double offset = rig.scene.GetTime().TimeSinceStart();
      std::vector<bool> played;
      for (const float at : c.askAt) {
        // The small margin keeps a clock reading a hair under the target from costing one more
        // frame, which would move the ask past its time.
        while (rig.scene.GetTime().TimeSinceStart() - offset < at - 1e-6) {
          rig.driver.Step();
        }
        played.push_back(isManagersOwn ? rig.Sounds().PlaySingleSoundFx(SingleSoundFx::CountdownNormal, false)
                                       : rig.Sounds().PlaySingleSoundFx(record, false));
      }
      EXPECT_EQ(played, c.played) << c.what << (isManagersOwn ? " (manager's record)" : " (caller's record)");
    }
  }
}

TEST(SoundManager, TheRepeatRuleFollowsGameTimeSoAStoppedGameDoesNotRearmASound) {
  SoundRig rig;
  SingleSound& countdown = rig.Sounds().singleSounds[static_cast<std::size_t>(SingleSoundFx::CountdownNormal)];
  countdown.isCanOverride = false;
  countdown.delayNextPlay = 0.5f;
  ASSERT_TRUE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::CountdownNormal, false));
  rig.scene.GetTime().SetTimeScale(0.0f);
  // Sixteen real frames pass, four times the delay, but the game clock stands still, so the next
  // ask is still zero game seconds after the first.
  rig.driver.StepSeconds(2.0);
  EXPECT_FALSE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::CountdownNormal, false));
  rig.scene.GetTime().SetTimeScale(1.0f);
  // Half a second of running game time is exactly the delay. The stopped seconds add nothing to it
  // and take nothing from it.
  rig.driver.StepSeconds(0.5);
  EXPECT_TRUE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::CountdownNormal, false));
  EXPECT_EQ(rig.Sounds().PlayCount(SingleSoundFx::CountdownNormal), 2);
}

TEST(SoundManager, ASourceGoesBackToThePoolAfterItsClipsLengthOfRealTime) {
  SoundRig rig;
  // The pool size before any play is the measure for the end of the test: a source that failed to
  // return would force the pool to grow.
  const std::size_t made = rig.Sounds().pools.size();
  rig.scene.GetTime().SetTimeScale(0.0f);  // the revival countdown beeps while the game stands still
  engine::AudioSource* beep = rig.Sounds().PlayAndReturnSingleSoundFx(SingleSoundFx::CountdownNormal, false);
  ASSERT_NE(beep, nullptr);
  EXPECT_TRUE(beep->IsPlaying());
  EXPECT_EQ(beep->Clip(), rig.clips.Find("CountdownNormal"));
  EXPECT_EQ(rig.Sounds().SourcesInUse(), 1);

  rig.driver.Step(3);  // 0.375 s of the 0.5 s clip
  EXPECT_EQ(rig.Sounds().SourcesInUse(), 1);
  // The fourth frame brings real time to 0.5 s, the clip's full length. The source's object is
  // switched off rather than destroyed, so the pointer can still be read afterwards.
  rig.driver.Step();
  EXPECT_EQ(rig.Sounds().SourcesInUse(), 0);
  EXPECT_FALSE(beep->Object().ActiveSelf());
  EXPECT_EQ(rig.backend.PlayLog().LastOf("CountdownNormal")->end, engine::VoiceEnd::Finished);

  // A countdown's worth of beeps, one a second, reuses the same few sources.
  for (int i = 0; i < 10; ++i) {
    rig.Sounds().PlaySingleSoundFx(SingleSoundFx::CountdownNormal, false);
    rig.driver.StepSeconds(1.0);
  }
  EXPECT_EQ(rig.Sounds().pools.size(), made);
  // The first beep and ten more make 11. All start while game time is frozen, so this also shows
  // that the record used here does not hold itself back.
  EXPECT_EQ(rig.Voices("CountdownNormal"), 11);
}

TEST(SoundManager, AHandedBackSourceCanBeStoppedEarlyAndStillReturnsOnTime) {
  SoundRig rig;
  engine::AudioSource* roll = rig.Sounds().PlayAndReturnSingleSoundFx(SingleSoundFx::RollAbility, false);
  ASSERT_NE(roll, nullptr);
  rig.driver.StepSeconds(0.5);
  // Stopping ends the voice but does not free the source. It stays reserved until the clip's 2 s
  // are over, so the holder's pointer cannot meanwhile refer to another sound, and the tap must
  // get a different source.
  roll->Stop();
  EXPECT_EQ(rig.backend.PlayLog().LastOf("RollAbility")->end, engine::VoiceEnd::Stopped);
  // Overlapping sounds take other sources meanwhile.
  engine::AudioSource* tap = rig.Sounds().PlayAndReturnSingleSoundFx(SingleSoundFx::Tap, false);
  EXPECT_NE(tap, roll);
  // 0.5 s and 1.5 s add up to the full 2 s of the roll, the moment its source is due back even
  // though it fell silent early.
  rig.driver.StepSeconds(1.5);
  EXPECT_EQ(rig.Sounds().SourcesInUse(), 0);
}

TEST(SoundManager, AFadeLeftOnASourceEndsWithItsReturnAndSparesItsNextSound) {
  SoundRig rig;
  engine::AudioSource* roll = rig.Sounds().PlayAndReturnSingleSoundFx(SingleSoundFx::RollAbility, false);
  ASSERT_NE(roll, nullptr);
  rig.driver.StepSeconds(1.5);
  // The holder fades its long sound out and means to stop it at the end, a
  // second from now; the 2 s clip has run out (and its source gone back) by then.
  roll->FadeVolume(0.0f, 1.0f).OnComplete([roll] { roll->Stop(); });
  // The clock is now 2.0 s after the start: the clip is over, but the fade begun at 1.5 s would
  // run until 2.5 s.
  rig.driver.StepSeconds(0.5);
  ASSERT_FALSE(roll->Object().ActiveSelf());
  engine::AudioSource* tap = rig.Sounds().PlayAndReturnSingleSoundFx(SingleSoundFx::Tap, false);
  ASSERT_EQ(tap, roll) << "the freed source is the one handed out next";
  // One frame is enough to show a fade that survived: it would lower the tap's volume here, on a
  // source that now belongs to another sound.
  rig.driver.Step();
  EXPECT_FLOAT_EQ(tap->Volume(), 1.0f);
  EXPECT_TRUE(tap->IsPlaying());
  // Runs past 2.5 s, when the old fade's completion would have called Stop. The tap must have
  // ended by running out, not by being stopped.
  rig.driver.StepSeconds(1.0);
  EXPECT_EQ(rig.backend.PlayLog().LastOf("Tap")->end, engine::VoiceEnd::Finished);
}

// With no clip there is no source to return, so a null result does not by itself mean that the ask
// was refused. The play count, 2 after three asks, tells the accepted ones from the refused one.
TEST(SoundManager, ARecordWithoutAClipPlaysSilentlyButCountsAndKeepsItsRule) {
  SoundRig rig;
  SingleSound& seed = rig.Sounds().singleSounds[static_cast<std::size_t>(SingleSoundFx::ExpSeedMoveToTrain)];
  seed.isCanOverride = false;
  seed.delayNextPlay = 0.25f;
  ASSERT_EQ(rig.Sounds().ClipOf(SingleSoundFx::ExpSeedMoveToTrain), nullptr);

  EXPECT_TRUE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain, false));
  EXPECT_FALSE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain, false));
  rig.driver.StepSeconds(0.25);
  EXPECT_EQ(rig.Sounds().PlayAndReturnSingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain, false), nullptr);
  EXPECT_EQ(rig.Sounds().PlayCount(SingleSoundFx::ExpSeedMoveToTrain), 2);
  EXPECT_EQ(rig.backend.PlayLog().TotalStarted(), 0u);
  EXPECT_EQ(rig.Sounds().SourcesInUse(), 0);
}

TEST(SoundManager, TheSecondOfTwoSoundsStartsWhenTheFirstHasHadItsLength) {
  SoundRig rig;
  rig.Sounds().PlayTwoSingleSoundFx(SingleSoundFx::CountdownNormal, SingleSoundFx::Tap, false);
  // Three frames make 0.375 s, still inside the 0.5 s first sound. The fourth frame ends it and
  // must start the second in the same step, with no gap between the two logged times.
  rig.driver.Step(3);
  EXPECT_EQ(rig.Voices("Tap"), 0);
  rig.driver.Step();
  ASSERT_EQ(rig.Voices("Tap"), 1);
  EXPECT_DOUBLE_EQ(rig.backend.PlayLog().LastOf("Tap")->startTime,
                   rig.backend.PlayLog().LastOf("CountdownNormal")->endTime);
}

TEST(SoundManager, TheSwitchesAreStoredUnderTheirNamesAndReadBackByTheNextScene) {
  struct Case {
    SoundToggleType type;
    const char* key;
  };
  for (const Case c : {Case{SoundToggleType::BgMusicValue, "BgMusicValue"},
                       Case{SoundToggleType::SoundFxValue, "SoundFxValue"},
                       Case{SoundToggleType::VibrateValue, "VibrateValue"}}) {
    // The rig's store dies with the rig, so the switch is carried over in a store that outlives
    // both scenes. It stands above the next scene so that it is destroyed after it.
    engine::MemoryStore saved;
    {
      SoundRig rig;
      EXPECT_EQ(rig.Sounds().GetToggle(c.type), 1) << c.key << " is on for a new player";
      rig.Sounds().SetToggle(c.type, 0);
      // The fallback of -1 tells a stored 0 from a key that was never written.
      EXPECT_EQ(rig.store.GetInt(c.key, -1), 0) << c.key;
      saved.SetInt(c.key, rig.store.GetInt(c.key, -1));
    }
    engine::Scene next{9};
    // The store must be bound again before the sound objects are built, because the previous
    // binding refers to the rig's store, which is gone.
    game::SavedStore::Bind(saved);
    SoundManager& sounds = *game::BuildSoundObjects(next).soundManager;
    engine::HeadlessDriver(next).Step();
    EXPECT_EQ(sounds.GetToggle(c.type), 0) << c.key;
    for (const SoundToggleType other :
         {SoundToggleType::BgMusicValue, SoundToggleType::SoundFxValue, SoundToggleType::VibrateValue}) {
      if (other != c.type) {
        EXPECT_EQ(sounds.GetToggle(other), 1) << c.key << " changed another switch";
      }
    }
  }
}

TEST(SoundManager, TheMusicFadesInAndOutOverHalfASecondOfRealTimeAndLoops) {
  SoundRig rig;
  rig.scene.GetTime().SetTimeScale(0.0f);  // a paused game still fades
  rig.Sounds().InitSound(true);
  rig.driver.Step(2);
  EXPECT_TRUE(rig.Music().IsPlaying());
  // Two of the fade's four frames have run. The loose bounds accept different easing curves and
  // rule out only a jump to full volume or a fade that never started.
  EXPECT_GT(rig.Music().Volume(), 0.2f);
  EXPECT_LT(rig.Music().Volume(), 1.0f);
  EXPECT_TRUE(rig.scene.Tweens().IsActive(SoundManager::kBgMusicVolumeTween));
  rig.driver.Step(2);
  EXPECT_FLOAT_EQ(rig.Music().Volume(), 1.0f);

  rig.driver.StepSeconds(9.0);  // past two lengths of the 4 s track
  EXPECT_TRUE(rig.Music().IsPlaying());
  // A looping track stays one voice in the log. A restart at the end of each 4 s pass would have
  // counted more.
  EXPECT_EQ(rig.Voices("BgMusic"), 1);

  rig.Sounds().SetToggle(SoundToggleType::BgMusicValue, 0);
  rig.driver.Step(3);
  EXPECT_TRUE(rig.Music().IsPlaying());
  // The fourth frame completes the 0.5 s fade-out. The track stops only then, so it is not cut off
  // while it can still be heard.
  rig.driver.Step();
  EXPECT_FLOAT_EQ(rig.Music().Volume(), 0.0f);
  EXPECT_FALSE(rig.Music().IsPlaying());
  EXPECT_EQ(rig.backend.PlayLog().LastOf("BgMusic")->end, engine::VoiceEnd::Stopped);
}

TEST(SoundManager, AFadeInDuringAFadeOutKeepsTheTrackPlaying) {
  SoundRig rig;
  rig.Sounds().InitSound(true);
  rig.driver.StepSeconds(1.0);
  rig.Sounds().ChangeHomeToInGame();
  // Two frames leave the fade-out half done. Going home now must also drop the stop waiting at its
  // end, or the music would fall silent a moment after fading back in.
  rig.driver.Step(2);
  rig.Sounds().ChangeInGameToHome();
  rig.driver.StepSeconds(1.0);
  EXPECT_TRUE(rig.Music().IsPlaying());
  EXPECT_FLOAT_EQ(rig.Music().Volume(), 1.0f);
  EXPECT_EQ(rig.Voices("BgMusic"), 1);  // the same pass of the track, never restarted
}

TEST(SoundManager, TheLaunchStartsTheMusicOnlyWhenAskedAndSwitchedOn) {
  struct Case {
    bool isPlayBgSound;
    int storedMusic;  // -1: nothing stored
    bool playing;
  };
  for (const Case c : {Case{true, -1, true}, {true, 1, true}, {true, 0, false}, {false, 1, false}}) {
    SoundRig rig;
    if (c.storedMusic >= 0) {
      // The switch is stored after the rig was built and stepped, so these cases hold only if the
      // launch reads it no earlier than InitSound.
      rig.store.SetInt("BgMusicValue", c.storedMusic);
    }
    rig.Sounds().InitSound(c.isPlayBgSound);
    rig.driver.StepSeconds(1.0);
    EXPECT_EQ(rig.Music().IsPlaying(), c.playing) << c.isPlayBgSound << " " << c.storedMusic;
  }
}

TEST(SoundManager, VibratesOnlyWithTheSwitchOn) {
  SoundRig rig;
  engine::LoggedVibration& motor = rig.services->DefaultVibration();
  EXPECT_TRUE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::Tap, true));
  rig.Sounds().Vibrate(40);
  EXPECT_EQ(motor.Count(), 2);
  // The tap's own buzz lasts 15 ms and the direct call asks for 40, so the total also shows that
  // the requested length reaches the motor.
  EXPECT_EQ(motor.TotalMilliseconds(), 15 + 40);

  rig.Sounds().SetToggle(SoundToggleType::VibrateValue, 0);
  rig.Sounds().Vibrate();
  EXPECT_TRUE(rig.Sounds().PlaySingleSoundFx(SingleSoundFx::Tap, true));
  EXPECT_EQ(motor.Count(), 2);
}

TEST(SoundManager, AShotEveryThreeTenthsOfASecondAllocatesNothing) {
  SoundRig rig;
  SingleSound shot;
  shot.clip = "GunShot";
  shot.isCanOverride = false;
  shot.delayNextPlay = 0.1f;
  rig.Sounds().InitSound(true);
  // Asks fall on the first frame at or after each multiple of 0.3 s, for example 0, 0.375, 0.625
  // and 1.0. The gaps are at least 0.25 s, so the shot's 0.1 s delay does not refuse them. Adding
  // to next, instead of restarting from the current time, keeps the rounding from piling up.
  auto playFor = [&](double seconds) {
    double next = rig.scene.GetTime().TimeSinceStart();
    const double end = next + seconds;
    while (rig.scene.GetTime().TimeSinceStart() < end) {
      if (rig.scene.GetTime().TimeSinceStart() >= next) {
        rig.Sounds().PlaySingleSoundFx(shot, false);
        rig.Sounds().PlaySingleSoundFx(SingleSoundFx::Tap, false);
        next += 0.3;
      }
      rig.driver.Step();
    }
  };
  playFor(3.0);  // warm-up: the routine frames and tween slots exist
  const int before = rig.Voices("GunShot");
  // Made after the warm-up and after the voice count is read, so that only the steady run is
  // measured.
  testsupport::AllocationCounter counter;
  playFor(10.0);
  EXPECT_EQ(counter.Count(), 0u);
  // Guards against an empty pass: a run that played no shots would allocate nothing either.
  EXPECT_GT(rig.Voices("GunShot"), before);
}

}  // namespace
