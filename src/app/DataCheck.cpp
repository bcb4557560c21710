#include "app/DataCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/Cli.h"

namespace app {

namespace {

namespace fs = std::filesystem;

bool ReadWhole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Line and column (1-based) of a byte offset, for error messages people can follow.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// Until the typed tables arrive, a JSON table is checked for being well-formed JSON.
bool CheckJson(const fs::path& path, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadWhole(path, text)) {
    err << path.string() << ": cannot be read\n";
    return false;
  }
  try {
    const auto doc = nlohmann::json::parse(text);
    out << path.filename().string() << ": " << (doc.is_object() ? "object" : doc.type_name()) << " with "
        << doc.size() << " entries\n";
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    const auto [line, column] = LineAndColumn(text, at);
    err << path.string() << ": line " << line << ", column " << column << ": not valid JSON (" << e.what()
        << ")\n";
    return false;
  }
}

bool CheckCsv(const fs::path& path, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadWhole(path, text)) {
    err << path.string() << ": cannot be read\n";
    return false;
  }
  if (const auto nul = text.find('\0'); nul != std::string::npos) {
    err << path.string() << ": line " << LineAndColumn(text, nul).first << ": contains a NUL byte\n";
    return false;
  }
  const auto rows = std::count(text.begin(), text.end(), '\n') + (!text.empty() && text.back() != '\n' ? 1 : 0);
  out << path.filename().string() << ": " << rows << " rows\n";
  return true;
}

}  // namespace

int RunCheckData(const std::string& dataDir, const std::string& levelCsv, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    err << "check-data: data folder '" << dataDir << "' does not exist\n";
    return kExitBadInput;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    const auto ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".json" || ext == ".csv")) {
      files.push_back(entry.path());
    }
  }
  if (!levelCsv.empty()) {
    files.emplace_back(levelCsv);
  }
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const auto& file : files) {
    const bool good = file.extension() == ".json" ? CheckJson(file, out, err) : CheckCsv(file, out, err);
    ok = ok && good;
  }
  if (!ok) {
    return kExitBadInput;
  }
  out << "check-data: " << files.size() << " data files in " << dataDir
      << " read cleanly (typed validation comes with each table)\n";
  return kExitOk;
}

}  // namespace app
