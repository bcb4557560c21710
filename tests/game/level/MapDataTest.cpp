// The map table: which map a level gets (including the fallback to the last
// entry when no range matches), the background of a map, and the loader's
// rules and messages.
#include "game/level/MapData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// Maps as (index, levelStart) pairs, without layers.
MapData Maps(const std::vector<std::pair<int, int>>& maps, std::vector<std::string> bgs) {
  // Nothing is checked here, unlike in LoadFromJson, so tests can also build tables that the
  // loader would refuse, such as starts out of order.
  MapData data;
  for (const auto& [index, levelStart] : maps) {
    MapInfo map;
    map.index = index;
    map.levelStart = levelStart;
    data.maps.push_back(map);
  }
  data.bgs = std::move(bgs);
  return data;
}

// A map's range runs from its own start up to, but not including, the next map's start: with
// starts 1, 6 and 11, level 5 is still map 1 and level 6 is map 2. The last map has no upper end,
// so level 40 gets map 3.
TEST(MapDataTest, CurrentMapPicksTheRangeTheLevelFallsIn) {
  const MapData data = Maps({{1, 1}, {2, 6}, {3, 11}}, {"a", "b", "c"});
  struct Case {
    int level;
    int map;
  };
  const Case cases[] = {
      {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {40, 3},
      // No range holds a level below the first start: the last entry is used.
      {0, 3}, {-4, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data.CurrentMap(c.level).index, c.map) << "level " << c.level;
  }
  // The whole entry comes back, not just its number: level 7 lies in [6, 11), so the start is 6.
  EXPECT_EQ(data.CurrentMap(7).levelStart, 6);
}

TEST(MapDataTest, CurrentMapFallsBackToTheLastEntryWhenNothingMatches) {
  // One entry has no next start to compare with: every level gets it.
  const MapData single = Maps({{1, 1}}, {"a"});
  for (const int level : {0, 1, 2, 99}) {
    EXPECT_EQ(single.CurrentMap(level).index, 1) << level;
  }
  // Starts out of order (a table built in code, never one that loads): the
  // scan still returns the first matching range, else the last entry.
  const MapData unordered = Maps({{1, 5}, {2, 1}, {3, 9}}, {"a", "b", "c"});
  // Level 3 is outside the empty range [5, 1) and inside [1, 9), which gives map 2. Level 12 is in
  // neither, so it falls through to the last entry.
  EXPECT_EQ(unordered.CurrentMap(3).index, 2);
  EXPECT_EQ(unordered.CurrentMap(5).index, 2) << "map 1's range [5, 1) is empty; map 2's [1, 9) holds 5";
  EXPECT_EQ(unordered.CurrentMap(12).index, 3);
  EXPECT_EQ(MapData{}.CurrentMap(1).index, 0) << "an empty table names no map";
}

// Map numbers start at 1 and the list at 0, so Bg(1) reads bgs[0]. A number outside the list, 0 or
// 3 here, gives empty text, so a caller can pass on whatever index CurrentMap returns, even the 0
// of an empty table.
TEST(MapDataTest, BgIsTheBackgroundOfMapNumberN) {
  const MapData data = Maps({{1, 1}, {2, 5}}, {"Bg_One", "Bg_Two"});
  EXPECT_EQ(data.Bg(1), "Bg_One");
  EXPECT_EQ(data.Bg(2), "Bg_Two");
  EXPECT_EQ(data.Bg(0), "");
  EXPECT_EQ(data.Bg(3), "");
  EXPECT_EQ(data.Bg(data.CurrentMap(7).index), "Bg_Two");
}

TEST(MapDataTest, LoadsMapsAndBackgrounds) {
  MapData data;
  std::string error;
  // Keys that start with an underscore are accepted as notes at both levels of the file, while
  // other unknown keys are errors. A background more than there are maps is allowed, and a map may
  // leave out its layers.
  ASSERT_TRUE(data.LoadFromJson(R"({ "_about": "x", "maps": [ { "index": 1, "levelStart": 1 },
                                     { "index": 2, "levelStart": 6, "_note": "desert" } ],
                                     "bgs": ["A", "B", "spare"] })",
                                "maps.json", error))
      << error;
  ASSERT_EQ(data.maps.size(), 2u);
  EXPECT_EQ(data.maps[1].levelStart, 6);
  EXPECT_EQ(data.bgs.size(), 3u);
  EXPECT_EQ(data.Bg(2), "B");
}

TEST(MapDataTest, BadTablesNameFileEntryAndFieldAndKeepTheOldTable) {
  struct Case {
    std::string json;
    std::string says;
  };
  // An index must match its place in the list, counted from 1, since Bg finds the background by
  // that number. The case with "extra" also has an empty map list, yet the unknown key is expected
  // in the message, so keys are checked before contents. The last case is not valid JSON, so it is
  // located by line and column instead of by entry.
  const Case cases[] = {
      {R"({ "maps": [ { "index": 1, "levelStart": 2 } ], "bgs": ["A"] })",
       "map 1 (maps[0]), field \"levelStart\": the first map must start at level 1, got 2"},
      {R"({ "maps": [ { "index": 1, "levelStart": 1 }, { "index": 2, "levelStart": 1 } ], "bgs": ["A", "B"] })",
       "map 2 (maps[1]), field \"levelStart\": 1 must be above the previous map's start 1"},
      {R"({ "maps": [ { "index": 1, "levelStart": 1 }, { "index": 3, "levelStart": 4 } ], "bgs": ["A", "B", "C"] })",
       "map 2 (maps[1]), field \"index\": is 3"},
      {R"({ "maps": [ { "index": 1, "levelStart": 1 }, { "index": 2, "levelStart": 4 } ], "bgs": ["A"] })",
       "map 2 has no background (bgs[1] is missing)"},
      {R"({ "maps": [ { "index": 1, "levelStart": 1 } ], "bgs": [""] })", "map 1 has no background (bgs[0] is empty)"},
      {R"({ "maps": [], "bgs": [] })", "\"maps\" must list at least one map"},
      {R"({ "maps": [ { "index": 1, "levelStart": "1" } ], "bgs": ["A"] })",
       "map 1 (maps[0]), field \"levelStart\": must be a whole number, got \"1\""},
      {R"({ "maps": [ { "index": 1 } ], "bgs": ["A"] })", "field \"levelStart\": missing"},
      {R"({ "maps": [ { "index": 1, "levelStart": 1, "level": 3 } ], "bgs": ["A"] })", "field \"level\": unknown key"},
      {R"({ "maps": [ { "index": 1, "levelStart": 1 } ], "bgs": [7] })", "bgs[0] must be a background name"},
      {R"({ "maps": [ { "index": 1, "levelStart": 1 } ] })", "\"bgs\" must be a list"},
      {R"({ "maps": {}, "bgs": [] })", "\"maps\" must be a list"},
      {R"({ "maps": [], "bgs": [], "extra": 1 })", "unknown key \"extra\""},
      {"{\n  \"maps\": [\n  ]]\n}", "line 3, column"},
  };
  for (const Case& c : cases) {
    // The old table has two maps and names that appear in no case, so even a partial overwrite by
    // a failed load would show.
    MapData data = Maps({{1, 1}, {2, 5}}, {"Old1", "Old2"});
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(c.json, "maps.json", error)) << c.says;
    // Each message must start with the name passed to the loader, which is how a reader knows
    // which file to open.
    EXPECT_EQ(error.rfind("maps.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(data.maps.size(), 2u) << "a failed load keeps the old table";
    EXPECT_EQ(data.Bg(2), "Old2");
  }
}

TEST(MapDataTest, MissingFileIsReportedByName) {
  MapData data;
  std::string error;
  // Only the end of the path is matched, so the test does not depend on whether the message gives
  // the folder too.
  EXPECT_FALSE(data.LoadFromFile("/nonexistent/railguard/maps.json", error));
  EXPECT_NE(error.find("maps.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
