// Logging for the whole program, a thin layer over spdlog.
//
// Everything logs through these functions so that a front end can choose the
// sink and the level once (the headless driver keeps the console quiet, the
// desktop build shows warnings). Formatting uses fmt's syntax: "{}".
#pragma once

#include <spdlog/spdlog.h>

#include <utility>

namespace engine::Log {

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  spdlog::debug(format, std::forward<Args>(args)...);
}

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  spdlog::info(format, std::forward<Args>(args)...);
}

template <typename... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
  spdlog::warn(format, std::forward<Args>(args)...);
}

template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  spdlog::error(format, std::forward<Args>(args)...);
}

// Sets the process-wide level from a name ("debug", "info", "warn", "error", "off").
// Unknown names leave the level unchanged and return false.
bool SetLevel(std::string_view name);

}  // namespace engine::Log
