// Runs the command line in process, the way the binary's main() would, and
// keeps what it printed: for the tests of the subcommands' flags, output and
// exit statuses.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"

namespace testsupport {

struct CommandLineResult {
  int status;
  std::string out;
  std::string err;
};

// `args` without the program name, which is put in front.
inline CommandLineResult RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "railguard");
  std::ostringstream out;
  std::ostringstream err;
  const int status = app::RunCommandLine(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace testsupport
