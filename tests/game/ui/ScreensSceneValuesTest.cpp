// The "screens" section of scene.json: the shipped section reads, and each
// kind of mistake (a missing or ill-typed field, a barrier drawn below a
// screen it must cover, switches without their two places) is named by file,
// path and field with nothing half-loaded.
#include "game/ui/ScreensSceneValues.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "game/util/JsonFields.h"
#include "support/JsonEdit.h"
#include "support/SceneSection.h"

namespace {

nlohmann::json ShippedSection() { return testsupport::ShippedSceneSection("screens"); }

struct Read {
  game::ScreensSceneValues values;
  std::vector<std::string> errors;
};

Read ReadFrom(const nlohmann::json& doc) {
  Read read;
  read.values.maxCountdown = 9;  // a marker: a refused section leaves it as it was
  game::JsonFields root(doc, "scene.json", "", read.errors);
  game::ReadScreensSceneValues(root, read.errors, read.values);
  return read;
}

TEST(ScreensSceneValues, TheShippedSectionReads) {
  const Read read = ReadFrom(ShippedSection());
  ASSERT_TRUE(read.errors.empty()) << testsupport::Joined(read.errors);
  EXPECT_EQ(read.values.maxCountdown, 3);
  EXPECT_GT(read.values.barrierSortingOrder, read.values.confirmSortingOrder);
  EXPECT_EQ(read.values.toggleSprites[0], "toggle_off");
}

TEST(ScreensSceneValues, MistakesAreNamedAndNothingIsHalfLoaded) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  const Case cases[] = {
      {"/screens", nullptr, "scene.json: screens"},
      {"/screens/maxCountdown", "three", "screens.maxCountdown"},
      {"/screens/maxCountdown", 0, "screens.maxCountdown"},
      {"/screens/popupDeactiveSeconds", nullptr, "screens.popupDeactiveSeconds"},
      {"/screens/barrierSortingOrder", 40, "screens.barrierSortingOrder: must be above"},
      {"/screens/topBarOnTopSortingOrder", 5, "screens.topBarOnTopSortingOrder"},
      {"/screens/confirmSortingOrder", 30, "screens.confirmSortingOrder"},
      {"/screens/toggleHandleX", nlohmann::json::array({1.0}), "screens.toggleHandleX"},
      {"/screens/toggleSprites/on", "", "screens.toggleSprites.on"},
      {"/screens/colour", "red", "screens.colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    nlohmann::json doc = ShippedSection();
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const Read read = ReadFrom(doc);
    ASSERT_FALSE(read.errors.empty());
    EXPECT_NE(testsupport::Joined(read.errors).find(c.message), std::string::npos) << testsupport::Joined(read.errors);
    EXPECT_EQ(read.values.maxCountdown, 9) << "a refused section must leave the old values";
  }
}

}  // namespace
