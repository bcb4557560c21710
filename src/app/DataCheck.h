// `railguard check-data`: loads every data table the game knows and reports.
//
// Each table gets one summary line on success; the first problem names the
// file, the line and the field, and the command exits with status 2 so a
// broken table never reaches a run half-loaded.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

int RunCheckData(const std::string& dataDir, const std::string& levelCsv, std::ostream& out, std::ostream& err);

}  // namespace app
