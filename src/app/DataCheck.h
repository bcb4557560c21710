// `railguard check-data`: loads every data table the game knows and reports.
//
// Typed tables are read through the game's own loaders, so what passes here
// is exactly what the game accepts at start-up. Each typed check claims the
// files it reads; every other .json or .csv in the folder is at least parsed
// (well-formed JSON, readable text without NUL bytes) until its own typed
// check arrives. To add one, append an entry to the list in DataCheck.cpp:
// the files it claims and a function that prints one summary line per table
// to `out` and each problem (file, line or entry, field) to `err`. A check
// of tables against each other reads files others claim and claims none.
//
// Each table gets one summary line on success. Every file is checked even
// after a problem, so one run lists everything to fix; any problem makes the
// command exit with status 2.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkeletonLibrary;
}

namespace app {

struct DataCheckContext {
  std::string dataDir;
  std::string levelCsv;  // --level-csv, empty for DATA/LD.csv
  // The folder's skeletons, read once for the tables that name them; null
  // when skeletons.json does not load (its own check says why), and those
  // tables are then checked on their own fields.
  std::shared_ptr<const engine::SkeletonLibrary> skeletons;
};

// Returns true when every table it covers is good.
using TypedTableCheckFn = bool (*)(const DataCheckContext& context, std::ostream& out, std::ostream& err);

struct TypedTableCheck {
  std::vector<std::string> files;  // file names in the data folder this check reads
  TypedTableCheckFn check;
};

// The typed checks, in the order they run.
const std::vector<TypedTableCheck>& TypedTableChecks();

int RunCheckData(const std::string& dataDir, const std::string& levelCsv, std::ostream& out, std::ostream& err);

}  // namespace app
