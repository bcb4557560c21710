/*
 * Loads data files and parses them as JSON, reporting failures through a bool and an error string
 * that starts with the file name. The output text or document is assigned only on success.
 */
#include "engine/core/DataFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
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

bool ReadDataFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::error_code ec;
  std::ifstream in;
  // The error_code overload reports failure without throwing, and directories are turned away
  // before the open.
  if (std::filesystem::is_regular_file(path, ec)) {
    in.open(path, std::ios::binary);
  }
  if (!in.is_open()) {
    error = path.filename().string() + ": cannot be read (" + path.string() + ")";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

bool ParseJsonDocument(std::string_view text, std::string_view fileName, nlohmann::json& document,
                       std::string& error) {
  try {
    document = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1, with 0 for no position, so byte 5 becomes offset 4.
    const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    error = std::string(fileName) + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
            ": not valid JSON (" + e.what() + ")";
    return false;
  } catch (const std::exception& e) {
    error = std::string(fileName) + ": cannot be read as JSON (" + e.what() + ")";
    return false;
  }
}

std::string ShownJson(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > 40) {
    // 37 bytes plus three dots make 40.
    text = text.substr(0, 37) + "...";
  }
  return text;
}

}  // namespace engine
