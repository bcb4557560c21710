// Where the save goes by default, and how the `--store` setting picks a store.
#include "engine/store/StorePaths.h"

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace railguard_store_test {
namespace {

// Checks which file or store type the environment and a setting lead to. DefaultStorePath is asked
// with XDG_DATA_HOME and HOME set through an EnvGuard, while OpenStore gets ":memory:", an empty
// string or a path, and a dynamic_cast tells which concrete store came back. Tests that touch the
// disk work inside a TempFolder, and a failed open must return null and name the path in its
// message.
struct PathCase {
  const char* name;
  std::optional<std::string> xdgDataHome;  // nullopt: unset
  std::optional<std::string> home;
  fs::path expected;
};

TEST(DefaultStorePathTest, FollowsTheXdgRules) {
  const fs::path fromHome = "/home/ann/.local/share/railguard/railguard.db";
  const std::vector<PathCase> cases = {
      {"XDG_DATA_HOME wins over HOME", "/data/xdg", "/home/ann", "/data/xdg/railguard/railguard.db"},
      {"a trailing slash changes nothing", "/data/xdg/", "/home/ann", "/data/xdg/railguard/railguard.db"},
      {"unset XDG_DATA_HOME falls back to HOME", std::nullopt, "/home/ann", fromHome},
      {"empty XDG_DATA_HOME is ignored", "", "/home/ann", fromHome},
      {"relative XDG_DATA_HOME is ignored", "data/xdg", "/home/ann", fromHome},
      {"dot-relative XDG_DATA_HOME is ignored", "./xdg", "/home/ann", fromHome},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so its destructor puts both variables back before the next row
    // sets them.
    EnvGuard env;
    env.Set("XDG_DATA_HOME", c.xdgDataHome);
    env.Set("HOME", c.home);
    EXPECT_EQ(engine::DefaultStorePath(), c.expected);
  }
}

// With neither variable the home folder comes from the user database; all we
// can say here is that nothing breaks and the shape is right.
TEST(DefaultStorePathTest, CopesWithABareEnvironment) {
  for (const std::optional<std::string>& home : {std::optional<std::string>(), std::optional<std::string>("")}) {
    EnvGuard env;
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", home);
    const fs::path path = engine::DefaultStorePath();
    // An empty path is accepted too, so the shape is checked only when a path came back: it must
    // end in share/railguard/railguard.db.
    if (!path.empty()) {
      EXPECT_TRUE(path.is_absolute()) << path;
      EXPECT_EQ(path.filename(), "railguard.db");
      EXPECT_EQ(path.parent_path().filename(), "railguard");
      EXPECT_EQ(path.parent_path().parent_path().filename(), "share");
    }
  }
}

TEST(OpenStoreTest, MemorySettingGivesAStoreThatTouchesNoFile) {
  TempFolder folder;
  EnvGuard env;
  // Points the default location at the empty temp folder, so a store that ignored the setting and
  // opened the default file would leave something for the is_empty check to find.
  env.Set("XDG_DATA_HOME", folder.path().string());

  std::string error;
  auto store = engine::OpenStore(":memory:", &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_NE(dynamic_cast<engine::MemoryStore*>(store.get()), nullptr);
  store->SetInt("coins", 1);
  store->Flush();
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(OpenStoreTest, EmptySettingOpensTheDefaultPath) {
  TempFolder folder;
  EnvGuard env;
  env.Set("XDG_DATA_HOME", folder.path().string());

  std::string error;
  auto store = engine::OpenStore("", &error);
  ASSERT_NE(store, nullptr) << error;
  auto* sqlite = dynamic_cast<engine::SqliteStore*>(store.get());
  ASSERT_NE(sqlite, nullptr);
  EXPECT_EQ(sqlite->path(), folder.path() / "railguard" / "railguard.db");
  store->SetInt("coins", 2);
  // Read through a second connection while the store is still open, so the value must already be
  // committed to that file.
  EXPECT_EQ(RawDb(sqlite->path()).Value("coins"), 2);
}

TEST(OpenStoreTest, AnyOtherSettingIsAPath) {
  TempFolder folder;
  // The saves folder does not exist yet, so opening the store has to create it along with the
  // file.
  const fs::path file = folder.path() / "saves" / "slot1.db";
  std::string error;
  auto store = engine::OpenStore(file.string(), &error);
  ASSERT_NE(store, nullptr) << error;
  auto* sqlite = dynamic_cast<engine::SqliteStore*>(store.get());
  ASSERT_NE(sqlite, nullptr);
  EXPECT_EQ(sqlite->path(), file);
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST(OpenStoreTest, ReportsAPathThatCannotBeOpened) {
  TempFolder folder;
  const fs::path blocker = folder.path() / "blocker";
  { std::ofstream(blocker) << "a file, not a folder"; }
  const std::string setting = (blocker / "save.db").string();

  std::string error;
  EXPECT_EQ(engine::OpenStore(setting, &error), nullptr);
  EXPECT_NE(error.find(setting), std::string::npos) << error;
  // A null error pointer must be accepted; the failure then shows only in the null result.
  EXPECT_EQ(engine::OpenStore(setting, nullptr), nullptr);
}

}  // namespace
}  // namespace railguard_store_test
