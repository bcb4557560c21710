// The repair crew's scene values: the shipped section loads, a broken field
// is refused with its path and leaves the old values standing, and the
// skeleton check names a missing animation or work event.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "game/combat/StaffSceneValues.h"
#include "game/flow/SceneData.h"
#include "support/JsonEdit.h"
#include "support/ShippedGame.h"

namespace {

// The file is read again on each call, so an edit made for one case cannot reach the next. If it
// cannot be opened, the text stays empty and parse throws, which fails the calling test.
nlohmann::json ShippedScene() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

TEST(StaffSceneValues, TheShippedCrewHasOneOfEachKindWithSoundsAndSparks) {
  const std::vector<game::StaffSceneValues>& staffs = testsupport::ShippedGameData().scene.staffs;
  std::vector<game::StaffKind> kinds;
  for (const game::StaffSceneValues& s : staffs) {
    kinds.push_back(s.kind);
    EXPECT_FALSE(s.fixSound.clip.empty()) << game::StaffKindName(s.kind);
    EXPECT_FALSE(s.fixFx.empty()) << game::StaffKindName(s.kind);
    EXPECT_LE(s.speedMove.min, s.speedMove.max);
  }
  // Vector equality checks order as well as number, so swapping two members in the scene fails
  // here. The last test counts on that order: staffs[1] has to be the Wrench member and staffs[2]
  // the Weld one.
  EXPECT_EQ(kinds, (std::vector<game::StaffKind>{game::StaffKind::Hammer, game::StaffKind::Wrench,
                                                 game::StaffKind::Weld, game::StaffKind::FireFight}));
  std::vector<std::string> problems;
  game::CheckStaffSkeletons(staffs, testsupport::ShippedSkeletons(), problems);
  EXPECT_TRUE(problems.empty()) << testsupport::Joined(problems);
}

TEST(StaffSceneValues, BrokenFieldsAreRefusedWithTheirPathAndNothingIsHalfLoaded) {
  // One fault per row: the field at the JSON pointer gets the value, and the loader must answer
  // with the message. Pointers write an index as /members/1, messages as members[1]. A row may
  // give only part of the message, as the last one does by leaving the bounds out.
  struct Broken {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  const Broken cases[] = {
      {"/staffs/members/0/kind", "StaffBroom", "staffs.members[0].kind: \"StaffBroom\" is not a crew kind"},
      {"/staffs/members/1/dir", 0, "staffs.members[1].dir: must be 1"},
      {"/staffs/members/1/speedMove", nlohmann::json::array({5, 2}), "staffs.members[1].speedMove: must be [min, max]"},
      {"/staffs/members/2/targetJump", nullptr, "staffs.members[2].targetJump: missing"},
      {"/staffs/members/0/targetJump", nlohmann::json::array({1, 1}), "staffs.members[0].targetJump"},
      {"/staffs/members/3/fixSound/clip", "", "staffs.members[3].fixSound.clip: must name an audio clip"},
      {"/staffs/members/3/fixFx", "", "staffs.members[3].fixFx: must name an effect object"},
      {"/staffs/members/2/moveToTrainDelay", -1, "staffs.members[2].moveToTrainDelay: must lie between"},
  };
  for (const Broken& c : cases) {
    nlohmann::json scene = ShippedScene();
    testsupport::ApplyJsonEdit(scene, c.pointer, c.value);
    game::SceneData data;
    // Starting from an empty list gives the last check its meaning: a fault in member 3 must not
    // leave members 0 to 2 behind.
    data.staffs.clear();
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(scene.dump(), "scene.json", error)) << c.pointer;
    EXPECT_NE(error.find(std::string("scene.json: ") + c.message), std::string::npos) << c.pointer << "\n" << error;
    EXPECT_TRUE(data.staffs.empty()) << c.pointer;
  }
}

TEST(StaffSceneValues, TheSkeletonCheckNamesAMissingAnimationAndAMissingWorkEvent) {
  std::vector<game::StaffSceneValues> staffs = testsupport::ShippedGameData().scene.staffs;
  staffs[1].waveHandAnim = "Salute";
  // The work animation itself still exists here, so the check has to look among its events to find
  // what is missing.
  staffs[2].fixEvent = "Weld";
  std::vector<std::string> problems;
  game::CheckStaffSkeletons(staffs, testsupport::ShippedSkeletons(), problems);
  const std::string all = testsupport::Joined(problems);
  EXPECT_NE(all.find("scene.json: staffs.members[1].waveHandAnim: skeleton \"StaffWrench\" has no animation \"Salute\""),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("scene.json: staffs.members[2].fixEvent: animation \"Fix\" of skeleton \"StaffWeld\" has no event "
                     "\"Weld\""),
            std::string::npos)
      << all;
  // Exactly two shows that the check goes on after its first find and has nothing to say about the
  // untouched fields.
  EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
