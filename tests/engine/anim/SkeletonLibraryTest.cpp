// Loading data/skeletons.json: every broken input is refused with one line
// naming the place and the field, and leaves the library as it was; the
// shipped file holds what the game's components ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"

namespace engine {
namespace {

// Loads JSON text into a SkeletonLibrary and checks what a good load builds and what a bad one
// reports. The text below is loaded first in the broken-input test too, so a refused load always
// has earlier contents that it could damage. The broken inputs are rows of one table run through
// one test body, which compares the message and then looks the earlier contents up again. The last
// test loads the shipped file and looks up skeletons, animations and events by name.
constexpr const char* kGood = R"({
  "_about": "two skeletons",
  "skeletons": [
    { "name": "Gun_AF1", "animations": [
        { "name": "Idle", "duration": 1 },
        { "name": "Fire", "duration": 0.3, "events": [ { "name": "Fire", "time": 0.05 } ] } ] },
    { "name": "UiPopup", "_note": "animator clips", "animations": [
        { "name": "Active", "duration": 0.3, "loop": false },
        { "name": "Deactive", "duration": 0.25 } ] }
  ]
})";

// Two animations in each of the two skeletons make 4, and only "Fire" carries an event, which
// gives the 1 in the summary. The keys "_about" and "_note" must load without complaint, while
// "skeleton" and "duraton" in the broken inputs are refused as unknown fields.
TEST(SkeletonLibraryTest, LoadsSkeletonsAnimationsAndEventsInOrder) {
  SkeletonLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFromText(kGood, "skeletons.json", error)) << error;
  EXPECT_EQ(library.SkeletonCount(), 2u);
  EXPECT_EQ(library.AnimationCount(), 4u);
  const auto gun = library.Find("Gun_AF1");
  // ASSERT rather than EXPECT, because the pointer is dereferenced on the next line and a null one
  // would crash the whole test program.
  ASSERT_NE(gun, nullptr);
  const AnimationData* fire = gun->FindAnimation("Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_FLOAT_EQ(fire->duration, 0.3f);
  ASSERT_EQ(fire->events.size(), 1u);
  EXPECT_EQ(fire->events[0].name, "Fire");
  EXPECT_FLOAT_EQ(fire->events[0].time, 0.05f);
  // Index 1 holds only if the animations keep the order of the file.
  EXPECT_EQ(library.Find("UiPopup")->Animations()[1].name, "Deactive");
  // An unknown name is an ordinary answer, a null pointer, so callers have to check before they
  // use the result.
  EXPECT_EQ(library.Find("Nope"), nullptr);
  EXPECT_EQ(library.Summary(), "skeletons.json: 2 skeletons, 4 animations, 1 events");
}

// One row of the table. The name becomes the end of the test's name, so it must be unique and made
// of letters, digits or underscores, or googletest rejects it.
struct BrokenInput {
  const char* name;
  std::string text;
  std::string message;  // the whole line the loader must give
  bool isPrefix = false;  // the parser's own words follow
};

// Wraps a list of animations in a document with the single skeleton "Train". kGood has no skeleton
// of that name, so finding "Train" after a refused load would prove that part of the bad text got
// in. An empty argument gives "animations":[], which the NoAnimations row relies on.
std::string One(const std::string& animations) {
  return R"({"skeletons":[{"name":"Train","animations":[)" + animations + "]}]}";
}

class SkeletonLibraryBrokenTest : public ::testing::TestWithParam<BrokenInput> {};

TEST_P(SkeletonLibraryBrokenTest, IsRefusedWithItsPlaceAndLeavesTheLibraryAsItWas) {
  SkeletonLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFromText(kGood, "skeletons.json", error)) << error;
  // Kept to compare by address later: a library that rebuilt an equal "Gun_AF1" during the refused
  // load would still fail.
  const auto before = library.Find("Gun_AF1");

  // The same error string serves both loads, so the whole-line comparison also fails if older text
  // is left in front of the new message.
  EXPECT_FALSE(library.LoadFromText(GetParam().text, "skeletons.json", error));
  if (GetParam().isPrefix) {
    // substr stops at the end of a shorter error, so a message that is cut off fails the
    // comparison instead of throwing.
    EXPECT_EQ(error.substr(0, GetParam().message.size()), GetParam().message) << error;
  } else {
    EXPECT_EQ(error, GetParam().message);
  }
  // This counts for the prefix row, where the parser's part of the message is not compared. The
  // other rows already match a whole line without a break.
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // Catches partial loads that the "Train" lookup misses: in the DuplicateSkeleton row the first
  // "A" is valid, and keeping it would make the count 3.
  EXPECT_EQ(library.SkeletonCount(), 2u);
  EXPECT_EQ(library.Find("Gun_AF1"), before);
  EXPECT_EQ(library.Find("Train"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SkeletonLibraryBrokenTest,
    ::testing::Values(
        BrokenInput{"EventPastTheEnd",
                    One(R"({"name":"Idle","duration":1},)"
                        R"({"name":"run","duration":1.2,"events":[{"name":"a","time":0.1},{"name":"b","time":1.4}]})"),
                    R"(skeletons.json: skeleton "Train", animation "run", event 2: time 1.4 is past the duration 1.2)"},
        BrokenInput{"EventsOutOfOrder",
                    One(R"({"name":"run","duration":1,"events":[{"name":"a","time":0.5},{"name":"b","time":0.2}]})"),
                    R"(skeletons.json: skeleton "Train", animation "run", event 2: time 0.2 comes before the time 0.5 of event 1 (list events in time order))"},
        BrokenInput{"NegativeEventTime", One(R"({"name":"run","duration":1,"events":[{"name":"a","time":-0.1}]})"),
                    R"(skeletons.json: skeleton "Train", animation "run", event 1: time -0.1 is before the start)"},
        BrokenInput{"EventWithoutName", One(R"({"name":"run","duration":1,"events":[{"time":0.1}]})"),
                    R"(skeletons.json: skeleton "Train", animation "run", event 1: "name" is missing)"},
        BrokenInput{"EventTimeNotANumber", One(R"({"name":"run","duration":1,"events":[{"name":"a","time":"0.1"}]})"),
                    R"(skeletons.json: skeleton "Train", animation "run", event 1: "time" must be a number of seconds (got "0.1"))"},
        BrokenInput{"MisspeltField", One(R"({"name":"run","duraton":1})"),
                    R"(skeletons.json: skeleton "Train", animation "run": unknown field "duraton")"},
        BrokenInput{"MissingDuration", One(R"({"name":"run"})"),
                    R"(skeletons.json: skeleton "Train", animation "run": "duration" is missing)"},
        BrokenInput{"NegativeDuration", One(R"({"name":"run","duration":-1})"),
                    R"(skeletons.json: skeleton "Train", animation "run": "duration" must be a number of seconds, 0 or more (got -1))"},
        BrokenInput{"DurationBeyondAnyClock", One(R"({"name":"run","duration":1e39})"),
                    R"(skeletons.json: skeleton "Train", animation "run": "duration" is too large (got 1e+39))"},
        BrokenInput{"LoopNotABoolean", One(R"({"name":"run","duration":1,"loop":1})"),
                    R"(skeletons.json: skeleton "Train", animation "run": "loop" must be true or false (got 1))"},
        BrokenInput{"DuplicateAnimation", One(R"({"name":"run","duration":1},{"name":"run","duration":2})"),
                    R"(skeletons.json: skeleton "Train", animation 2 "run": the name is already used by animation 1)"},
        BrokenInput{"AnimationWithEmptyName", One(R"({"name":"","duration":1})"),
                    R"(skeletons.json: skeleton "Train", animation 1: "name" must be a non-empty text (got ""))"},
        BrokenInput{"NoAnimations", One(""),
                    R"(skeletons.json: skeleton "Train": "animations" must be a non-empty list (got []))"},
        BrokenInput{"DuplicateSkeleton",
                    R"({"skeletons":[{"name":"A","animations":[{"name":"x","duration":1}]},)"
                    R"({"name":"A","animations":[{"name":"x","duration":1}]}]})",
                    R"(skeletons.json: skeleton 2 "A": the name is already used by skeleton 1)"},
        BrokenInput{"SkeletonWithoutName", R"({"skeletons":[{"animations":[]}]})",
                    R"(skeletons.json: skeleton 1: "name" is missing)"},
        BrokenInput{"UnknownTopLevelField", R"({"skeletons":[],"skeleton":[]})",
                    R"(skeletons.json: unknown field "skeleton" at the top level)"},
        BrokenInput{"NoSkeletonsList", R"({})", R"(skeletons.json: "skeletons" is missing)"},
        BrokenInput{"TopLevelList", R"([])",
                    R"(skeletons.json: the top level must be an object with a "skeletons" list (got array))"},
        BrokenInput{"NotJson", "{\n  \"skeletons\": [\n    { \"name\": \"A\" \n  ]\n}",
                    "skeletons.json: line 4, column 3: not valid JSON", true}),
    [](const ::testing::TestParamInfo<BrokenInput>& info) { return std::string(info.param.name); });

TEST(SkeletonLibraryTest, MissingFileIsReportedAndChangesNothing) {
  SkeletonLibrary library;
  std::string error;
  EXPECT_FALSE(library.LoadFile("/nonexistent/skeletons.json", error));
  // rfind from position 0 equals 0 only when the text starts with these words. The message must
  // open with the bare file name, not the path that was passed, and whatever follows is left open.
  EXPECT_EQ(error.rfind("skeletons.json: cannot be read", 0), 0u) << error;
  EXPECT_EQ(library.SkeletonCount(), 0u);
}

// What the game's components name must be in the shipped file: the poses the
// code chooses by name, and the events that time shots, blows and steps.
TEST(SkeletonLibraryTest, ShippedFileHoldsWhatTheGameNames) {
  SkeletonLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/skeletons.json", error)) << error;
  EXPECT_EQ(library.Summary().rfind("skeletons.json: ", 0), 0u);

  struct Need {
    const char* skeleton;
    const char* animation;
    const char* event;  // nullptr: the animation alone
  };
  // A row asks for one event at most, so an animation that needs two is listed twice, as "Move" of
  // "Marrowick" is for "SoundFoot1" and "SoundFoot2".
  const std::vector<Need> needs = {
      {"Train_DefaultTrain", "Move_TrangThai1", nullptr}, {"Train_WarTrain", "Idle", nullptr},
      {"Train_HitechTrain", "Idle_TrangThai2", nullptr},  {"Gun_AF1", "Fire", "Fire"},
      {"Gun_Forsaken", "Fire", "Fire"},                   {"Gun_Gatlingun", "Idle", nullptr},
      {"SpiderCreep1", "Attack", "Attack"},               {"SpiderCreep1", "Attack_NotMove", "Attack"},
      {"SpiderCreep2", "Attack", "Attack"},               {"BatCreep", "Attack", "Attack"},
      {"Marrowick", "Move", "SoundFoot1"},                {"Marrowick", "Move", "SoundFoot2"},
      {"Boss_Plinket", "Attack1", "Attack"},              {"Boss_Gorvak", "Move", "SoundFoot"},
      {"GunnerYellow", "Fire", "Fire"},                   {"GunnerYellow", "Win2_Egg", nullptr},
      {"DriverBlue", "Throw_Grenade", "Throw_Grenade"},   {"DriverBlue", "Move_Nogun", "SoundFoot1"},
      {"GunHandler", "Move", "SoundFoot2"},               {"StaffWeld", "Fix", "Fix"},
      {"StationGate", "Open_Start", nullptr},             {"StationGate", "Close_Start", nullptr},
      {"MineCart", "Move_2", nullptr},                    {"MineCart", "Move_Normal", nullptr},
      {"TutorialHand", "Touch", nullptr},                 {"UiFigureBlue", "Win", nullptr},
      {"UiFigureYellow", "Lose", nullptr},                {"UiPopup", "Active", nullptr},
      {"UiPopup", "Deactive", nullptr},
  };
  for (const Need& need : needs) {
    const auto skeleton = library.Find(need.skeleton);
    // A missing skeleton or animation ends the test here, since the pointer is used next. A
    // missing event is only an EXPECT further down, so the remaining rows are still checked.
    ASSERT_NE(skeleton, nullptr) << need.skeleton;
    const AnimationData* animation = skeleton->FindAnimation(need.animation);
    ASSERT_NE(animation, nullptr) << need.skeleton << " " << need.animation;
    if (need.event != nullptr) {
      bool found = false;
      for (const auto& event : animation->events) {
        // The event may stand anywhere in the list, and once found it stays found.
        found = found || event.name == need.event;
      }
      EXPECT_TRUE(found) << need.skeleton << " " << need.animation << " " << need.event;
    }
  }
  // The train's standing poses are told apart from its driving ones by "Idle" alone.
  for (const auto& animation : library.Find("Train_DefaultTrain")->Animations()) {
    // "Idle" must be at the very start or absent. "Idle_TrangThai2" makes both sides true, while a
    // name such as "Move_Idle" would contain the word without starting with it and fail.
    const bool standing = animation.name.rfind("Idle", 0) == 0;
    EXPECT_EQ(animation.name.find("Idle") != std::string::npos, standing) << animation.name;
  }
  // Egg poses are told apart by "Egg".
  for (const auto& animation : library.Find("GunnerYellow")->Animations()) {
    // "Egg" may occur only as the ending "_Egg" after at least one other character: "Win2_Egg" has
    // 8 characters and its last 4 match. The size test has to come first, because size() - 4 is
    // unsigned and would wrap round for a shorter name, making substr throw.
    EXPECT_EQ(animation.name.find("Egg") != std::string::npos, animation.name.size() > 4 &&
                                                                   animation.name.substr(animation.name.size() - 4) == "_Egg")
        << animation.name;
  }
}

}  // namespace
}  // namespace engine
