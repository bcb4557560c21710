// Reading the game's data files: whole-file reads and JSON parsing with
// messages people can act on ("maps.json: line 7, column 12: not valid JSON
// (...)"). Every table loader goes through these, so every table reports its
// problems the same way.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Line and column (both 1-based) of a byte offset in a text.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset);

// The whole file; false with "<file name>: cannot be read (<path>)" when it is missing or unreadable.
bool ReadDataFile(const std::filesystem::path& path, std::string& text, std::string& error);

// Parses JSON; false with "<file name>: line L, column C: not valid JSON (...)" on a syntax error.
bool ParseJsonDocument(std::string_view text, std::string_view fileName, nlohmann::json& document,
                       std::string& error);

// A JSON value as a message shows it: its text, cut after 40 characters.
std::string ShownJson(const nlohmann::json& value);

}  // namespace engine
