// The command line: help, version, argument errors and data checks, run in
// process, plus one run of the real binary for its exit statuses.
#include "app/Cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/CommandLineRun.h"
#include "support/ScratchDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using Result = testsupport::CommandLineResult;
using testsupport::RunCli;

// A scratch folder of the test's own.
class TempDir : public testsupport::ScratchDir {
 public:
  TempDir() : ScratchDir("railguard-cli") {}
};

// A new subcommand or flag goes unnoticed here until its name joins these lists; a listed one that
// drops out of the help fails, and the streamed name says which.
TEST(CliTest, HelpListsEverySubcommand) {
  const Result r = RunCli({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  for (const char* sub : {"play", "sim", "check-data"}) {
    EXPECT_NE(r.out.find(sub), std::string::npos) << sub;
  }
  const Result simHelp = RunCli({"sim", "--help"});
  EXPECT_EQ(simHelp.status, kExitOk);
  for (const char* flag : {"--level", "--levels", "--seed", "--bot", "--data", "--level-csv", "--store",
                           "--remote-config", "--analytics-out", "--report", "--dt", "--quiet", "--ads"}) {
    EXPECT_NE(simHelp.out.find(flag), std::string::npos) << flag;
  }
}

TEST(CliTest, VersionPrintsTheVersion) {
  const Result r = RunCli({"--version"});
  EXPECT_EQ(r.status, kExitOk);
  // The whole of stdout is compared, so an extra line or a missing newline fails as much as a
  // wrong version.
  EXPECT_EQ(r.out, std::string("railguard ") + RAILGUARD_VERSION + "\n");
}

TEST(CliTest, BadArgumentsExitWithStatusTwoAndNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Each row pairs a command line with text that stderr has to mention. In the --screenshot row
  // that text is --quit-after, a flag absent from its command line, so the message must say what
  // is lacking and not just repeat the input.
  const Case cases[] = {
      {{"sim", "--bot", "clever"}, "--bot"},
      {{"sim", "--level", "0"}, "--level"},
      {{"sim", "--dt", "-1"}, "--dt"},
      {{"sim", "--seed", "banana"}, "--seed"},
      {{"sim", "--frobnicate"}, "--frobnicate"},
      {{"sim", "--data", "/nonexistent/railguard"}, "--data"},
      {{"sim", "--level-csv", "/nonexistent/LD.csv"}, "--level-csv"},
      {{"sim", "--remote-config", "ftp://example.invalid/x"}, "--remote-config"},
      {{"play", "--screenshot", "shot.png"}, "--quit-after"},
      {{"play", "--ads", "sometimes"}, "--ads"},
      {{"sim", "--ads", "yes"}, "--ads"},
      {{"launch"}, "launch"},
  };
  for (const Case& c : cases) {
    const Result r = RunCli(c.args);
    EXPECT_EQ(r.status, kExitBadInput) << c.args[0] << " " << c.args.back();
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

// A refused number gets one short sentence naming the flag and its rule.
TEST(CliTest, RefusedNumbersAreNamedWithTheirRuleInWords) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The long numbers sit one past their limits: 2147483648 is 2^31, one above the largest 32-bit
  // signed value, and 18446744073709551616 is 2^64, one above the largest seed. They must meet the
  // rule's sentence, not wrap round to a small value. nan compares false with both bounds, so a
  // check that asks whether the value lies below or above them would let it through.
  const Case cases[] = {
      {{"sim", "--level", "0"}, "--level must be 1 or more"},
      {{"sim", "--level", "-3"}, "--level must be 1 or more"},
      {{"sim", "--level", "2147483648"}, "--level must be 1 or more"},
      {{"sim", "--levels", "0"}, "--levels must be 1 or more"},
      {{"sim", "--levels", "two"}, "--levels must be 1 or more"},
      {{"sim", "--seed", "18446744073709551616"}, "--seed must be a whole number from 0 to 18446744073709551615"},
      {{"sim", "--seed", "-1"}, "--seed must be a whole number from 0 to 18446744073709551615"},
      {{"sim", "--seed", "7x"}, "--seed must be a whole number"},
      {{"play", "--seed", "1e5"}, "--seed must be a whole number"},
      {{"sim", "--dt", "0"}, "--dt must be a number of seconds from 0.0001 to 0.25"},
      {{"sim", "--dt", "nan"}, "--dt must be a number of seconds from 0.0001 to 0.25"},
      {{"play", "--quit-after", "-1"}, "--quit-after must be a number of seconds, 0 or more"},
  };
  for (const Case& c : cases) {
    // Subscripts 1 and 2 are read unchecked, so each row needs three arguments: subcommand, flag
    // and value.
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const Result r = RunCli(c.args);
    EXPECT_EQ(r.status, kExitBadInput);
    // The text is searched for, not compared whole, so a row may give just the start of the
    // sentence, as the 7x row does.
    EXPECT_NE(r.err.find("railguard: " + c.says), std::string::npos) << r.err;
    // The cap covers all of stderr, so a lengthy usage text after the sentence would fail.
    EXPECT_LT(r.err.size(), 200u) << r.err;
  }
  // The largest seed is a seed.
  EXPECT_EQ(RunCli({"sim", "--quiet", "--store", ":memory:", "--seed", "18446744073709551615", "--bot", "idle"})
                .status,
            kExitOk);
}

TEST(CliTest, StartUpRefusesABrokenLevelTableBeforeRunning) {
  TempDir dir;
  dir.Write("LD.csv", "h\nh\nh\nL1,C1,W1,T1,,,,1,x3,1,1,,,30\n");
  const Result r = RunCli({"sim", "--quiet", "--level-csv", (dir.path() / "LD.csv").string()});
  EXPECT_EQ(r.status, kExitBadInput);
  EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("x3"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}

// The simulator never draws the look tables, yet it refuses a folder whose
// look tables check-data refuses: one folder passes or fails alike everywhere.
TEST(CliTest, EveryFrontEndRefusesWhatCheckDataRefuses) {
  for (const char* table : {"looks.json", "ui_looks.json"}) {
    SCOPED_TRACE(table);
    TempDir dir;
    // The whole folder is copied so that the table overwritten next is its one difference from the
    // shipped data.
    fs::copy(RAILGUARD_SOURCE_DATA_DIR, dir.path() / "data", fs::copy_options::recursive);
    const fs::path broken = dir.Write(std::string("data/") + table, "{\"_about\": \"half a table\", \"x\": [}\n");
    const std::string data = (dir.path() / "data").string();
    const Result check = RunCli({"check-data", "--data", data});
    EXPECT_EQ(check.status, kExitBadInput);
    const Result sim = RunCli({"sim", "--quiet", "--store", ":memory:", "--data", data});
    EXPECT_EQ(sim.status, kExitBadInput) << sim.err;
    EXPECT_NE(sim.err.find(table), std::string::npos) << sim.err;
    EXPECT_TRUE(sim.out.empty());
  }
}

TEST(CliTest, CheckDataAcceptsTheShippedData) {
  const Result r = RunCli({"check-data"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
}

TEST(CliTest, CheckDataNamesFileAndLineOfBrokenJson) {
  TempDir dir;
  dir.Write("good.json", "{\"a\": 1}\n");
  // The stray bracket is on the third line of this text, and the expected line number counts from
  // 1.
  dir.Write("broken.json", "{\n  \"a\": 1,\n  \"b\": ]\n}\n");
  const Result r = RunCli({"check-data", "--data", dir.path().string()});
  EXPECT_EQ(r.status, kExitBadInput);
  EXPECT_NE(r.err.find("broken.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

TEST(CliTest, RealBinaryReportsStatusesToTheShell) {
  const std::string binary = RAILGUARD_BINARY;
  const auto status = [&](const std::string& args) {
    const int raw = std::system((binary + " " + args + " >/dev/null 2>&1").c_str());
    // system() returns a wait status that has to be decoded. A killed process gives -1, outside
    // the 0 to 255 that WEXITSTATUS yields, so it cannot pass for an exit status.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(status("--help"), kExitOk);
  EXPECT_EQ(status("--version"), kExitOk);
  EXPECT_EQ(status("sim --bot nobody"), kExitBadInput);
  EXPECT_EQ(status("check-data"), kExitOk);
}

}  // namespace
}  // namespace app
