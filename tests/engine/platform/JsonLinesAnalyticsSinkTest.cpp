// The analytics file: one JSON object a line, on disk as each event is
// logged, texts and numbers in forms any JSON reader takes back exactly, and
// write failures reported once without stopping the game.
#include "engine/platform/JsonLinesAnalyticsSink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

// Logs events through the sink and reads the file back with a separate JSON parser, so the checks
// hold for what a consumer of the file would get. ReadLines parses the file line by line, while
// ReadText gives the raw bytes where the exact form matters. Tests that call LogEvent read the
// path while the sink is still open; those about escaping and number forms call the static
// FormatLine and need no file. Two tests make real writes fail, one through a full device and one
// through a process-wide file-size limit that has to be put back afterwards.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<nlohmann::json> lines;
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(nlohmann::json::parse(line));  // throws (and fails the test) on a line that is not JSON
  }
  return lines;
}

// Binary mode leaves newlines untranslated, so the result can be compared byte for byte. A missing
// or empty file gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JsonLinesAnalyticsSink, EachEventIsOneObjectLineOnDiskBeforeLogEventReturns) {
  testsupport::ScratchDir dir;
  std::string error;
  auto sink = JsonLinesAnalyticsSink::Open(dir.path() / "events.jsonl", error);
  // An ASSERT rather than an EXPECT, because the test must stop here before a null sink is used;
  // the error text goes into the failure message.
  ASSERT_NE(sink, nullptr) << error;
  sink->LogEvent("LEVEL_PLAY_");
  // Read back while the sink is still open and unflushed by the caller.
  EXPECT_EQ(ReadText(dir.path() / "events.jsonl"), "{\"seq\":1,\"event\":\"LEVEL_PLAY_\",\"params\":{}}\n");

  const AnalyticsParameter params[] = {{"ad_platform", "local"}, {"value", 0.0125}, {"count", 3}};
  sink->LogEvent("ad_impression", params);
  const std::vector<nlohmann::json> lines = ReadLines(dir.path() / "events.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["seq"], 2);
  EXPECT_EQ(lines[1]["event"], "ad_impression");
  // The parameters keep the order they were given in.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(ReadText(dir.path() / "events.jsonl").substr(
      ReadText(dir.path() / "events.jsonl").find('\n') + 1));
  // The plain json type sorts object keys, which would give ad_platform, count, value whatever was
  // written. Only ordered_json shows the written order, so the second line is cut out after the
  // first newline and parsed again.
  std::vector<std::string> keys;
  for (const auto& item : ordered["params"].items()) {
    keys.push_back(item.key());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "value", "count"}));
  EXPECT_EQ(ordered["params"]["value"].get<double>(), 0.0125);
  EXPECT_TRUE(ordered["params"]["count"].is_number_integer());
  EXPECT_EQ(sink->WrittenCount(), 2);
  EXPECT_EQ(sink->LostCount(), 0);
}

TEST(JsonLinesAnalyticsSink, ValuesComeBackExactlyThroughAJsonReader) {
  struct Case {
    const char* what;
    AnalyticsParameter parameter;
    nlohmann::json expected;
  };
  // The sum is 0.30000000000000004. Written with fewer digits it would read back as the double
  // 0.3, which is a different value.
  const double tricky = 0.1 + 0.2;  // needs all 17 digits
  // In the invalid UTF-8 rows each bad byte becomes one U+FFFD (ef bf bd): the cut-off e2 82 gives
  // two, the surrogate ed a0 80 three. The control-character row passes its length, 13, with every
  // escape counted as one byte. Negative zero compares equal to zero, so that row checks for a
  // number and not for the sign.
  const Case cases[] = {
      {"plain text", {"k", "USD"}, "USD"},
      {"quote and backslash", {"k", "a\"b\\c"}, "a\"b\\c"},
      {"control characters", {"k", std::string_view("tab\tnl\ncr\r\x01\x1f\x7f", 13)}, "tab\tnl\ncr\r\x01\x1f\x7f"},
      {"valid UTF-8 kept", {"k", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x82"}, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x82"},
      {"stray continuation byte", {"k", "a\x80z"}, "a\xef\xbf\xbdz"},
      {"cut-off sequence", {"k", "a\xe2\x82"}, "a\xef\xbf\xbd\xef\xbf\xbd"},
      {"overlong form", {"k", "\xc0\xaf"}, "\xef\xbf\xbd\xef\xbf\xbd"},
      {"surrogate", {"k", "\xed\xa0\x80"}, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"double needing 17 digits", {"k", tricky}, tricky},
      {"negative zero stays a number", {"k", -0.0}, -0.0},
      {"largest integer", {"k", std::numeric_limits<std::int64_t>::max()}, std::numeric_limits<std::int64_t>::max()},
      {"smallest integer", {"k", std::numeric_limits<std::int64_t>::min()}, std::numeric_limits<std::int64_t>::min()},
      {"infinity has no JSON form", {"k", std::numeric_limits<double>::infinity()}, nullptr},
      {"NaN has no JSON form", {"k", std::numeric_limits<double>::quiet_NaN()}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string line;
    JsonLinesAnalyticsSink::FormatLine(7, "e", std::span(&c.parameter, 1), line);
    // Calling back() on an empty string is undefined, so emptiness has to end the test first.
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    // The first newline must also be the last character. A raw newline from the control-character
    // row would be found earlier and split the event over two lines.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per event";
    const nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["params"]["k"], c.expected) << line;
  }
  // A whole double reads back as a float, an integer as an integer.
  const AnalyticsParameter kinds[] = {{"whole", 3.0}, {"int", 3}};
  // The parser picks the type from the text: digits alone make an integer, a fraction or exponent
  // makes a float. The double 3.0 therefore must not be written as a bare 3.
  std::string kindLine;
  JsonLinesAnalyticsSink::FormatLine(1, "e", kinds, kindLine);
  const nlohmann::json kindParsed = nlohmann::json::parse(kindLine);
  EXPECT_TRUE(kindParsed["params"]["whole"].is_number_float()) << kindLine;
  EXPECT_TRUE(kindParsed["params"]["int"].is_number_integer()) << kindLine;
  // Names are texts too.
  std::string line;
  JsonLinesAnalyticsSink::FormatLine(1, "LV_\"x\"\n", {}, line);
  EXPECT_EQ(nlohmann::json::parse(line)["event"], "LV_\"x\"\n");
}

TEST(JsonLinesAnalyticsSink, OpeningAnUnwritablePathSaysWhichAndWhy) {
  std::string error;
  // The parent directory does not exist, so this also shows that Open reports a missing directory
  // instead of creating it.
  auto sink = JsonLinesAnalyticsSink::Open("/nonexistent-railguard/dir/events.jsonl", error);
  EXPECT_EQ(sink, nullptr);
  EXPECT_NE(error.find("/nonexistent-railguard/dir/events.jsonl"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(JsonLinesAnalyticsSink, AFullDiskIsLoggedOnceAndTheGameGoesOn) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full on this machine";
  }
  testsupport::LogCapture log;
  std::string error;
  // On Linux this device opens normally and then fails each write with "no space left", so the
  // failure appears in LogEvent and not in Open.
  auto sink = JsonLinesAnalyticsSink::Open("/dev/full", error);
  ASSERT_NE(sink, nullptr) << error;
  for (int i = 0; i < 5; ++i) {
    sink->LogEvent("LEVEL_P_");
  }
  sink->Flush();
  EXPECT_EQ(sink->WrittenCount(), 0);
  EXPECT_EQ(sink->LostCount(), 5);
  const std::string text = log.Text();
  // The path serves as the marker of a report. A second search starting one character further on
  // must find nothing, though five events were lost.
  const auto first = text.find("/dev/full");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("/dev/full", first + 1), std::string::npos) << "reported once: " << text;
  EXPECT_NE(text.find("No space left"), std::string::npos) << text;
}

// A write the disk cuts short (here: the file-size limit, which lets part of
// the line through and then refuses) must not leave half a line in the file
// for the next event to be glued onto.
TEST(JsonLinesAnalyticsSink, ALineCutShortLeavesNoHalfLineForTheNextOneToJoin) {
  testsupport::LogCapture log;
  testsupport::ScratchDir dir;
  const std::filesystem::path path = dir.path() / "events.jsonl";
  std::string error;
  auto sink = JsonLinesAnalyticsSink::Open(path, error);
  ASSERT_NE(sink, nullptr) << error;
  sink->LogEvent("LEVEL_PLAY_");
  // The size is exact here because the event is on disk when LogEvent returns: 44 bytes for this
  // line.
  const auto whole = std::filesystem::file_size(path);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again. The next line is 50 bytes long, so it starts at 44 and is cut at 54.
  tight.rlim_cur = whole + 10;  // ten bytes of the next line fit, the rest does not
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error instead, so this must come before the limit is lowered, and the
  // handler goes back only after the limit is raised.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  sink->LogEvent("LEVEL_P__CP_1_1_1");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(sink->LostCount(), 1);

  sink->LogEvent("LEVEL_P__CP_1_1_2");
  // Leftover bytes of the cut line would sit in front of this event and make the parse throw.
  const std::vector<nlohmann::json> lines = ReadLines(path);  // every line parses
  ASSERT_EQ(lines.size(), 2u) << ReadText(path);
  EXPECT_EQ(lines[0]["event"], "LEVEL_PLAY_");
  EXPECT_EQ(lines[1]["event"], "LEVEL_P__CP_1_1_2");
  EXPECT_EQ(lines[1]["seq"], 3) << "the lost event keeps its number";
}

TEST(JsonLinesAnalyticsSink, TheDependencyCheckAnswersAvailableOnTheNextPump) {
  testsupport::ScratchDir dir;
  std::string error;
  auto sink = JsonLinesAnalyticsSink::Open(dir.path() / "a.jsonl", error);
  ASSERT_NE(sink, nullptr) << error;
  int answers = 0;
  bool available = false;
  // The callback holds references to the two locals above, so both must live until the Pump that
  // answers it.
  sink->Initialize([&](bool isAvailable, std::string_view) {
    ++answers;
    available = isAvailable;
  });
  EXPECT_EQ(answers, 0) << "never inside the call that asked";
  sink->Pump(0.0);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(available);
  EXPECT_TRUE(sink->IsAvailable());
}

TEST(JsonLinesAnalyticsSink, LoggingAllocatesNothingOnceTheLineBufferHasGrown) {
  testsupport::ScratchDir dir;
  std::string error;
  auto sink = JsonLinesAnalyticsSink::Open(dir.path() / "a.jsonl", error);
  ASSERT_NE(sink, nullptr) << error;
  const AnalyticsParameter params[] = {{"ad_source", "local network"}, {"value", 1.5}};
  // This first call may grow the buffer, so it is made before the counter starts. The parameters
  // are built beforehand for the same reason.
  sink->LogEvent("ad_impression", params);
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 50; ++i) {
    sink->LogEvent("ad_impression", params);
  }
  EXPECT_EQ(counter.Count(), 0u);
  // One warm-up event and 50 counted ones. Reading the file allocates, so it comes after the count
  // has been checked.
  EXPECT_EQ(ReadLines(dir.path() / "a.jsonl").size(), 51u);
}

}  // namespace
}  // namespace engine
