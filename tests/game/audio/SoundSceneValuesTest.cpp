// The sound manager's data: the shipped file loads whole, and each kind of
// mistake is refused with a message naming the file, the record and the field,
// leaving the values that were there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/audio/SingleSound.h"
#include "game/audio/SoundSceneValues.h"
#include "support/JsonEdit.h"

namespace {

using game::SingleSoundFx;
using game::SoundSceneValues;

// Loads the shipped sounds file as it stands, then damaged copies of it, and checks what the
// loader accepts, what it reports and what it leaves alone. The text read here is parsed once and
// copied for each mistake, so the cases follow the shipped data and each copy differs from it in
// one place. A file that cannot be opened gives an empty text, on which the JSON parse throws and
// the test fails.
std::string ShippedText() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/sounds.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SoundSceneValues, TheShippedFileHasOneRecordPerIdInIdOrder) {
  SoundSceneValues values;
  std::string error;
  ASSERT_TRUE(values.LoadFromFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/sounds.json", error)) << error;
  // Must hold before the loop, which indexes up to the last id and would otherwise read past the
  // end.
  ASSERT_EQ(values.singleSounds.size(), static_cast<std::size_t>(game::kSingleSoundFxCount));
  for (int i = 0; i < game::kSingleSoundFxCount; ++i) {
    const game::SingleSound& sound = values.singleSounds[static_cast<std::size_t>(i)];
    // Other code finds a record by casting its id to an index, so a record out of order would play
    // another id's sound.
    EXPECT_EQ(static_cast<int>(sound.type), i);
    EXPECT_FALSE(sound.clip.empty()) << i;
    EXPECT_EQ(sound.lastPlayTime, -5.0f) << "play state is never data";
  }
  // The sounds that come in bursts are held apart; a button press never is.
  const auto& hit = values.singleSounds[static_cast<std::size_t>(SingleSoundFx::SpiderCreepTakeDamage)];
  EXPECT_FALSE(hit.isCanOverride);
  EXPECT_GT(hit.delayNextPlay, 0.0f);
  EXPECT_TRUE(values.singleSounds[static_cast<std::size_t>(SingleSoundFx::Tap)].isCanOverride);
}

TEST(SoundSceneValues, EachMistakeIsRefusedWithItsPlaceAndTheOldValuesStay) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  // A null value takes the entry out, which is why removing record 60, the last of 61, is reported
  // as a wrong count and not as a wrong type. The messages are matched as parts of the full text,
  // so some stop before the wording that may vary.
  const std::vector<Case> cases = {
      {"/singleSounds/60", nullptr, "sounds.json: singleSounds: must hold one record per sound id (61"},
      {"/singleSounds/3/type", "Win", "sounds.json: singleSounds[3].type: \"Win\" is out of place: record 3 belongs "
                                      "to \"Lose\""},
      {"/singleSounds/5/type", nullptr, "sounds.json: singleSounds[5].type: missing (this place belongs to "
                                        "\"GunnerYellowShoot\")"},
      {"/singleSounds/7/type", "Surprise", "sounds.json: singleSounds[7].type: \"Surprise\" is not a sound effect id"},
      {"/singleSounds/9/clip", nullptr, "sounds.json: singleSounds[9].clip: missing"},
      {"/singleSounds/10/delayNextPlay", -0.1, "sounds.json: singleSounds[10].delayNextPlay: must lie between 0"},
      {"/singleSounds/10/isCanOverride", "no", "sounds.json: singleSounds[10].isCanOverride:"},
      {"/singleSounds/11/volume", 0.5, "sounds.json: singleSounds[11].volume: is not a field"},
      {"/singleSounds/12", 7, "sounds.json: singleSounds[12]: must be an object"},
      {"/poolSize", 0, "sounds.json: poolSize: must lie between 1 and 64"},
      {"/bgMusic", "", "sounds.json: bgMusic: must name an audio clip"},
      {"/music", "BgMusic", "sounds.json: music: is not a field"},
  };
  const nlohmann::json shipped = nlohmann::json::parse(ShippedText());
  for (const Case& c : cases) {
    nlohmann::json doc = shipped;
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    SoundSceneValues values;
    // These two values mark the state before loading. A loader that filled its target while
    // reading would overwrite record 0 long before it met the mistake in record 12, and the last
    // two checks would catch it.
    values.poolSize = 3;
    values.singleSounds[0].clip = "kept";
    std::string error;
    EXPECT_FALSE(values.LoadFromJson(doc.dump(), "sounds.json", error)) << c.pointer;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << ": " << error;
    EXPECT_EQ(values.poolSize, 3) << c.pointer;
    EXPECT_EQ(values.singleSounds[0].clip, "kept") << c.pointer;
  }
}

TEST(SoundSceneValues, NotJsonNamesTheLine) {
  SoundSceneValues values;
  std::string error;
  EXPECT_FALSE(values.LoadFromJson("{\n  \"poolSize\": 4,,\n}", "sounds.json", error));
  EXPECT_NE(error.find("sounds.json: line 2"), std::string::npos) << error;
}

}  // namespace
