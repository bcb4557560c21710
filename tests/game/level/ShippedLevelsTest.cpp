// The game's own levels: they load through the same path as the game, pass
// every content rule, and keep the shape the game is designed around (a
// gentle first level, growth in length and strength, every enemy kind used,
// bosses from level 3 on, one boss at most per checkpoint).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/level/LevelTables.h"

namespace game {
namespace {

// Loads the level tables once for the whole suite and shares them through static members, so the
// tests read one copy and none of them may change it. SetUpTestSuite stores the outcome, SetUp
// turns a failed load into a failure of each test, and the bodies reach the data through Levels()
// or tables_.
class ShippedLevelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables_ = new LevelTables;
    std::string error;
    // The result is kept, not checked, at this point. SetUp reports it, so each test shows the
    // loader's own message.
    isLoaded_ = LoadLevelTables(RAILGUARD_SOURCE_DATA_DIR, "", *tables_, error);
    loadError_ = error;
  }
  static void TearDownTestSuite() {
    delete tables_;
    tables_ = nullptr;
  }
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs on tables that did
  // not load.
  void SetUp() override { ASSERT_TRUE(isLoaded_) << loadError_; }

  // Dereferences tables_, so it may be called only between the suite's set-up and tear-down.
  static const LevelData& Levels() { return tables_->levelData; }

  static LevelTables* tables_;
  static bool isLoaded_;
  static std::string loadError_;
};

LevelTables* ShippedLevelsTest::tables_ = nullptr;
bool ShippedLevelsTest::isLoaded_ = false;
std::string ShippedLevelsTest::loadError_;

// Adds up heads, not groups: a turn with groups of 3 and 5 counts 8. A boss sits in turn.boss and
// is not included.
int LevelEnemies(const Level& level) {
  int enemies = 0;
  for (const CheckpointStation& checkpoint : level.checkpointStations) {
    for (const Wave& wave : checkpoint.waves) {
      for (const Turn& turn : wave.turns) {
        for (const Enemy& group : turn.enemies) {
          enemies += group.count;
        }
      }
    }
  }
  return enemies;
}

int LevelTurns(const Level& level) {
  int turns = 0;
  for (const CheckpointStation& checkpoint : level.checkpointStations) {
    for (const Wave& wave : checkpoint.waves) {
      turns += static_cast<int>(wave.turns.size());
    }
  }
  return turns;
}

TEST_F(ShippedLevelsTest, HasAtLeastTwelveLevelsThatGrowInLengthAndStrength) {
  ASSERT_GE(Levels().MaxLevel(), 12);
  // Starts at 2 because each level is compared with the one before it. Level numbers index the
  // vector directly, so level 1 is levels[1].
  for (int l = 2; l <= Levels().MaxLevel(); ++l) {
    const Level& previous = Levels().levels[static_cast<std::size_t>(l - 1)];
    const Level& level = Levels().levels[static_cast<std::size_t>(l)];
    // Only the enemy count must rise at every step. Turns and checkpoints may stay equal from one
    // level to the next, but may not drop.
    EXPECT_GT(LevelEnemies(level), LevelEnemies(previous)) << "level " << l;
    EXPECT_GE(LevelTurns(level), LevelTurns(previous)) << "level " << l;
    EXPECT_GE(level.checkpointStations.size(), previous.checkpointStations.size()) << "level " << l;
  }
}

TEST_F(ShippedLevelsTest, LevelOneIsShortAndGentle) {
  const Level& first = Levels().levels[1];
  // Two checkpoints of two waves with two or three turns each give the first level 8 to 12 turns
  // in all.
  ASSERT_EQ(first.checkpointStations.size(), 2u);
  for (const CheckpointStation& checkpoint : first.checkpointStations) {
    EXPECT_GE(checkpoint.moveToCheckpointDuration, 25);
    EXPECT_LE(checkpoint.moveToCheckpointDuration, 40);
    ASSERT_EQ(checkpoint.waves.size(), 2u);
    for (const Wave& wave : checkpoint.waves) {
      EXPECT_GE(wave.turns.size(), 2u);
      EXPECT_LE(wave.turns.size(), 3u);
      for (const Turn& turn : wave.turns) {
        EXPECT_FALSE(turn.HasBoss());
        for (const Enemy& group : turn.enemies) {
          // A rate of exactly 1.0 passes here, while the last levels must be strictly above it.
          EXPECT_LE(group.damageRate, 1.0f);
          EXPECT_LE(group.hpRate, 1.0f);
        }
      }
    }
  }
}

TEST_F(ShippedLevelsTest, LastLevelsAreLongAndStrong) {
  const int last = Levels().MaxLevel();
  // Covers the last two levels. Three checkpoints of three waves make nine waves the least each
  // can have.
  for (int l = last - 1; l <= last; ++l) {
    const Level& level = Levels().levels[static_cast<std::size_t>(l)];
    EXPECT_GE(level.checkpointStations.size(), 3u) << "level " << l;
    EXPECT_LE(level.checkpointStations.size(), 4u) << "level " << l;
    for (const CheckpointStation& checkpoint : level.checkpointStations) {
      EXPECT_GE(checkpoint.waves.size(), 3u) << "level " << l;
      for (const Wave& wave : checkpoint.waves) {
        for (const Turn& turn : wave.turns) {
          for (const Enemy& group : turn.enemies) {
            EXPECT_GT(group.damageRate, 1.0f) << "level " << l;
            EXPECT_GT(group.hpRate, 1.0f) << "level " << l;
          }
        }
      }
    }
  }
}

TEST_F(ShippedLevelsTest, EveryEnemyKindAppearsAndEveryTurnHasFourToFourteenEnemies) {
  std::set<int> kinds;
  for (int l = 1; l <= Levels().MaxLevel(); ++l) {
    for (const CheckpointStation& checkpoint : Levels().levels[static_cast<std::size_t>(l)].checkpointStations) {
      for (const Wave& wave : checkpoint.waves) {
        for (const Turn& turn : wave.turns) {
          int enemies = 0;
          for (const Enemy& group : turn.enemies) {
            kinds.insert(group.index);
            enemies += group.count;
          }
          // The limits apply to the sum over the turn's groups, so groups of 2 and 3 pass as 5. A
          // boss adds nothing, so a turn with a boss and no groups would fail.
          EXPECT_GE(enemies, 4) << "level " << l;
          EXPECT_LE(enemies, 14) << "level " << l;
        }
      }
    }
  }
  // Exact equality works both ways: a kind that no level uses fails, and so does a kind outside
  // these four.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 5}));
}

TEST_F(ShippedLevelsTest, BossesComeFromLevelThreeOnAtMostOnePerCheckpoint) {
  // Collected over all levels. Being a set, it counts a boss that returns in a later level once.
  std::set<int> bossesUsed;
  for (int l = 1; l <= Levels().MaxLevel(); ++l) {
    int levelBosses = 0;
    for (const CheckpointStation& checkpoint : Levels().levels[static_cast<std::size_t>(l)].checkpointStations) {
      // Starts again at each checkpoint, so a level may hold several bosses as long as they stand
      // at different checkpoints.
      int checkpointBosses = 0;
      for (const Wave& wave : checkpoint.waves) {
        for (const Turn& turn : wave.turns) {
          if (turn.HasBoss()) {
            ++checkpointBosses;
            bossesUsed.insert(turn.boss.index);
            EXPECT_NE(tables_->bossData.Find(turn.boss.index), nullptr);
          }
        }
      }
      EXPECT_LE(checkpointBosses, 1) << "level " << l;
      levelBosses += checkpointBosses;
    }
    if (l < 3) {
      EXPECT_EQ(levelBosses, 0) << "level " << l;
    } else {
      EXPECT_GE(levelBosses, 1) << "level " << l;
    }
  }
  // Each index was looked up in the boss table above, so as many distinct indices as templates
  // means none is left out.
  EXPECT_EQ(static_cast<int>(bossesUsed.size()), tables_->bossData.Count()) << "every boss template is played";
}

TEST_F(ShippedLevelsTest, EveryLevelHasAMapWithABackgroundAndMapsChangeEveryFewLevels) {
  const MapData& maps = tables_->mapData;
  // Fatal because back() below must not be called on an empty list.
  ASSERT_GE(maps.maps.size(), 3u);
  // Compares neighbours: starts at levels 1, 5 and 10 would give spans of 4 and 5, and both pass.
  for (std::size_t i = 1; i < maps.maps.size(); ++i) {
    const int span = maps.maps[i].levelStart - maps.maps[i - 1].levelStart;
    EXPECT_GE(span, 4);
    EXPECT_LE(span, 5);
  }
  // The starts rise from map to map, so checking the last one covers them all.
  EXPECT_LE(maps.maps.back().levelStart, Levels().MaxLevel()) << "every map is reached";
  for (int l = 1; l <= Levels().MaxLevel(); ++l) {
    EXPECT_FALSE(maps.Bg(maps.CurrentMap(l).index).empty()) << "level " << l;
  }
}

TEST_F(ShippedLevelsTest, HeadingRowsExplainTheColumns) {
  // Only the first line is read. If the file cannot be opened, the heading stays empty and every
  // column below is reported.
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/LD.csv", std::ios::binary);
  std::string heading;
  std::getline(in, heading);
  for (const char* column : {"LEVEL", "CHECKPOINT", "WAVE", "TURN", "BOSS", "ENEMY KIND", "COUNT", "TRAVEL SECONDS"}) {
    EXPECT_NE(heading.find(column), std::string::npos) << column;
  }
}

}  // namespace
}  // namespace game
