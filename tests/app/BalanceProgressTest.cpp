// The progress line: runs done, the bar, and the time left from the pace so far.
#include "app/BalanceProgress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app {
namespace {

// Checks the text of the progress line for given counts and times, then what a sequence of updates
// writes to a stream.
TEST(BalanceProgress, TheLineShowsRunsBarAndTimeLeft) {
  struct Case {
    std::size_t done;
    std::size_t total;
    double elapsed;
    const char* expected;
  };
  // Time left is the remaining runs at the pace so far: 64 runs in 20 s is 3.2 a second, so 576
  // more take 180 s, shown as 3:00. The bar has 30 cells, of which 64 of 640 fill 3. With nothing
  // done there is no pace, hence the dashes.
  const Case cases[] = {
      {0, 640, 0.0, "  0/640 runs [------------------------------] --:-- left"},
      {320, 640, 10.0, "320/640 runs [###############---------------] 0:10 left"},
      {64, 640, 20.0, " 64/640 runs [###---------------------------] 3:00 left"},
      {640, 640, 65.4, "640/640 runs [##############################] 1:05 taken"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BalanceProgress::Line(c.done, c.total, c.elapsed), c.expected);
  }
}

TEST(BalanceProgress, RedrawsInPlaceAndEndsTheLine) {
  std::ostringstream terminal;
  BalanceProgress bar(terminal);
  bar.Update(1, 2);
  bar.Update(2, 2);
  bar.Finish();
  const std::string text = terminal.str();
  EXPECT_EQ(text.front(), '\r');
  EXPECT_NE(text.find("2/2 runs"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace app
