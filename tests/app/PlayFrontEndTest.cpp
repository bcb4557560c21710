// The headless program starts without the window's libraries, and hands
// `play` to the window program beside it.
#include "app/PlayFrontEnd.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace app {
namespace {

std::string Output(const std::string& command) {
  std::string text;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) {
    return text;
  }
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
    text += buffer.data();
  }
  return text;
}

TEST(PlayFrontEnd, TheHeadlessProgramNeedsNoWindowLibraries) {
  const std::string libraries = Output("ldd '" + std::string(RAILGUARD_BINARY) + "' 2>&1");
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* window : {"libSDL2", "libSDL2_ttf", "libSDL2_mixer", "libX11", "libpulse"}) {
    EXPECT_EQ(libraries.find(window), std::string::npos) << window << " in:\n" << libraries;
  }
}

TEST(PlayFrontEnd, TheWindowProgramIsBuiltBesideThisOne) {
  const std::filesystem::path window = WindowProgramPath();
  EXPECT_EQ(window.filename(), "railguard-window");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RAILGUARD_BINARY).parent_path() / "railguard-window"));
  // The tests link the front end in: `play` runs in process here.
  EXPECT_NE(InProcessPlay(), nullptr);
}

}  // namespace
}  // namespace app
