// One sound effect with its repeat rule: the sound manager keeps one per
// SingleSoundFx id, and gun, boss, crew and booster records carry their own.
//
// The clip is referred to by name (the audio clip library resolves it when
// the sound plays), so a record is plain data that copies freely; each copy
// keeps its own lastPlayTime. A record that may not overlap itself
// (isCanOverride false) starts again only after delayNextPlay seconds of game
// time. "Now" is passed in by the caller (the scene's scaled time as a
// float), which keeps the rule a pure function of its inputs. The delay is
// met within kPlayTimeTolerance: two frame times rounded to floats can differ
// by a hair less than the frames between them, and without the tolerance a
// sound whose delay is a whole number of frames would mostly start one frame
// late. A never-played record (lastPlayTime -5) can start at once when its
// delay is at most 5 seconds; a longer one waits until the clock passes
// delayNextPlay - 5.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/audio/SingleSoundFx.h"

namespace game {

class JsonFields;

struct SingleSound {
  SingleSoundFx type = SingleSoundFx::Tap;  // informative: lookups go by list position
  std::string clip;                         // name of the audio clip
  bool isCanOverride = true;                // may start again while it is still playing
  float delayNextPlay = 0.0f;               // minimum game seconds between starts when it may not
  float lastPlayTime = -5.0f;               // game time of the last start; -5 lets a fresh record play at once

  // Far below a frame, above the rounding of float clock readings over hours of play.
  static constexpr float kPlayTimeTolerance = 1e-3f;

  bool CanPlay(float now) const {
    return isCanOverride || now - lastPlayTime + kPlayTimeTolerance >= delayNextPlay;
  }
  void SetLastPlayTime(float now) {
    if (!isCanOverride) {
      lastPlayTime = now;
    }
  }
};

// The id's name as the data files write it ("TrainBreak"); empty outside the enumeration.
std::string_view SingleSoundFxName(SingleSoundFx id);
std::optional<SingleSoundFx> SingleSoundFxFromName(std::string_view name);

// Reads a sound record from its JSON object:
//   { "clip": "gun_af1_shot", "type": "GunnerYellowShoot", "isCanOverride": false, "delayNextPlay": 0.1 }
// "clip" is required and not empty; "type" (a SingleSoundFx name, default Tap),
// "isCanOverride" (default true) and "delayNextPlay" (seconds >= 0, default 0)
// may be left out. lastPlayTime is play state, never data. Problems go to the
// reader's error list under its path; unknown keys are refused.
SingleSound ReadSingleSound(JsonFields& fields);

}  // namespace game
