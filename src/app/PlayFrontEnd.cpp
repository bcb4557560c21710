/*
 * Keeps the window runner registered for this process and, for a program that has none, hands the
 * process over to the window program in the same folder.
 */
#include "app/PlayFrontEnd.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "app/Cli.h"

namespace app {

namespace {

PlayRunner& Registered() {
  static PlayRunner runner = nullptr;
  return runner;
}

}  // namespace

PlayRunner InProcessPlay() { return Registered(); }

void SetInProcessPlay(PlayRunner runner) { Registered() = runner; }

std::string WindowProgramPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the path falls back to the current directory.
  const std::filesystem::path dir = ec ? std::filesystem::path(".") : self.parent_path();
  return (dir / "railguard-window").string();
}

int ExecWindowProgram(const std::vector<std::string>& args, std::ostream& err) {
  const std::string program = WindowProgramPath();
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::size_t i = 1; i < args.size(); ++i) {
    argv.push_back(const_cast<char*>(args[i].c_str()));
  }
  argv.push_back(nullptr);
  // A successful exec discards this process's stream buffers, so text still waiting in them would
  // be lost without these flushes.
  std::cout.flush();
  std::cerr.flush();
  ::execv(program.c_str(), argv.data());
  err << "railguard: play: cannot start the window program '" << program << "': " << std::strerror(errno)
      << " (build the 'railguard-window' target beside 'railguard')\n";
  return kExitInternal;
}

}  // namespace app
