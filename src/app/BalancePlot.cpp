/*
 * Draws two panels, win rate above and median clear time below, once for each output format, with
 * one line per bot. Write forks; the child runs Draw for the PNG and then for the SVG, and Draw
 * calls Panel twice on a single page. Panel pulls its points through SeriesOf with the getter it
 * is handed, so the panels differ only in getter, place, range and labels. Nothing comes back from
 * the child but its exit status and the two files, which Write looks at after the wait.
 */
#include "app/BalancePlot.h"

#include <plplot.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr SimBotKind kBots[] = {SimBotKind::Smart, SimBotKind::Idle};

// Colour map 0 entries this plot sets: paper, ink, and one per bot.
constexpr PLINT kPaper = 0;
constexpr PLINT kInk = 1;
// Runs parallel to kBots: entry b colours kBots[b], so both arrays must keep the same order and
// length.
constexpr PLINT kBotColour[] = {2, 3};
// The mark at each level, in the lines and in the legend (the cairo drivers draw any UTF-8).
constexpr const char* kMark = "\u25CF";

struct Series {
  std::vector<PLFLT> levels;
  std::vector<PLFLT> values;
};

// The row values of one bot; rows without a value (a level never won has no
// clear time) are left out, so the line joins the levels that have one.
template <typename Get>
Series SeriesOf(const BalanceTable& table, SimBotKind bot, Get get) {
  Series s;
  for (const BalanceRow& row : table.Rows()) {
    if (row.bot != bot) {
      continue;
    }
    if (const auto value = get(row)) {
      s.levels.push_back(row.level);
      s.values.push_back(*value);
    }
  }
  return s;
}

bool HasBot(const BalanceTable& table, SimBotKind bot) {
  return std::any_of(table.Rows().begin(), table.Rows().end(), [bot](const BalanceRow& r) { return r.bot == bot; });
}

// Needs at least one row, because front() on an empty table is undefined; Write returns early for
// that case.
template <typename Get>
void Panel(const BalanceTable& table, PLFLT yTop, PLFLT yBottom, PLFLT yMax, const char* yLabel,
           const char* title, Get get) {
  int firstLevel = table.Rows().front().level;
  int lastLevel = table.Rows().front().level;
  for (const BalanceRow& row : table.Rows()) {
    firstLevel = std::min(firstLevel, row.level);
    lastLevel = std::max(lastLevel, row.level);
  }
  plvpor(0.09, 0.80, yBottom, yTop);
  // Half a level of margin keeps the end marks off the frame, and gives a table with a single
  // level a window of width 1 instead of 0. Levels 3 to 7 span 2.5 to 7.5.
  plwind(firstLevel - 0.5, lastLevel + 0.5, 0.0, yMax);
  plcol0(kInk);
  plbox("bcnst", 1.0, 0, "bcnstv", 0.0, 0);
  pllab("level", yLabel, title);

  std::vector<const char*> names;
  std::vector<PLINT> options, colours, styles, symbolColours, symbolNumbers;
  std::vector<PLFLT> widths, symbolScales;
  std::vector<const char*> symbols;
  for (std::size_t b = 0; b < std::size(kBots); ++b) {
    // A bot without rows gets neither line nor legend entry. One with rows but no values still
    // gets its entry, only no points.
    if (!HasBot(table, kBots[b])) {
      continue;
    }
    Series s = SeriesOf(table, kBots[b], get);
    plcol0(kBotColour[b]);
    plwidth(2.0);
    if (s.levels.size() > 1) {
      plline(static_cast<PLINT>(s.levels.size()), s.levels.data(), s.values.data());
    }
    if (!s.levels.empty()) {
      plschr(0.0, 0.6);
      plstring(static_cast<PLINT>(s.levels.size()), s.levels.data(), s.values.data(), kMark);
      plschr(0.0, 0.9);
    }
    plwidth(1.0);
    // PLplot reads this as a C string. That works because BalanceBotName returns views of whole
    // string literals, which end in a zero.
    names.push_back(BalanceBotName(kBots[b]).data());
    options.push_back(PL_LEGEND_LINE | PL_LEGEND_SYMBOL);
    colours.push_back(kBotColour[b]);
    styles.push_back(1);
    widths.push_back(2.0);
    symbolColours.push_back(kBotColour[b]);
    symbolScales.push_back(0.6);
    symbolNumbers.push_back(1);
    symbols.push_back(kMark);
  }
  PLFLT legendWidth = 0.0;
  PLFLT legendHeight = 0.0;
  const auto n = static_cast<PLINT>(names.size());
  std::vector<PLINT> textColours(names.size(), kInk);
  pllegend(&legendWidth, &legendHeight, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, 0.02, 0.0, 0.08, kPaper, kInk, 1, 0, 0, n,
           options.data(), 1.0, 1.0, 2.0, 0.0, textColours.data(), names.data(), nullptr, nullptr, nullptr, nullptr,
           colours.data(), styles.data(), widths.data(), symbolColours.data(), symbolScales.data(),
           symbolNumbers.data(), symbols.data());
}

// Draws the whole figure on one device; runs in the child.
void Draw(const BalanceTable& table, const char* device, const std::string& path) {
  // Device, file name and page size only take effect when set before plinit. The colours are set
  // there too, so the page opens on white paper.
  plsdev(device);
  plsfnam(path.c_str());
  plspage(0.0, 0.0, 1000, 720, 0, 0);
  plscol0(kPaper, 255, 255, 255);
  plscol0(kInk, 30, 30, 30);
  plscol0(kBotColour[0], 31, 119, 180);
  plscol0(kBotColour[1], 214, 96, 39);
  plinit();
  pladv(0);
  plschr(0.0, 0.9);
  Panel(table, 0.93, 0.58, 1.05, "win rate", "Balance: win rate per level",
        [](const BalanceRow& r) -> std::optional<PLFLT> { return r.WinRate(); });
  // Starting at 1 keeps the axis from collapsing to zero height when no level was won: it then
  // runs from 0 to 1.1. A longest median of 90000 ms gives 90 s and a top of 99.
  PLFLT longest = 1.0;
  for (const BalanceRow& row : table.Rows()) {
    if (row.medianClearMilliseconds) {
      longest = std::max(longest, static_cast<PLFLT>(*row.medianClearMilliseconds) / 1000.0);
    }
  }
  Panel(table, 0.43, 0.08, longest * 1.1, "game seconds", "Median clear time of the wins",
        [](const BalanceRow& r) -> std::optional<PLFLT> {
          if (!r.medianClearMilliseconds) {
            return std::nullopt;
          }
          return static_cast<PLFLT>(*r.medianClearMilliseconds) / 1000.0;
        });
  // Closes the output file and ends the PLplot session, so the next Draw in the same child can
  // choose another device.
  plend();
}

}  // namespace

bool BalancePlot::Write(const BalanceTable& table, const std::string& pngPath, const std::string& svgPath,
                        std::string& error) {
  if (table.Rows().empty()) {
    error = "nothing to plot";
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    error = std::string("cannot start the plot: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // PLplot's warnings are for its own developers; the parent says what failed.
    Draw(table, "pngcairo", pngPath);
    Draw(table, "svgcairo", svgPath);
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code ec;
  // On failure file_size returns the largest possible value, which passes the test against 0, so
  // each call needs its own look at ec.
  const bool written = std::filesystem::file_size(pngPath, ec) > 0 && !ec &&
                       std::filesystem::file_size(svgPath, ec) > 0 && !ec;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !written) {
    error = "PLplot could not draw " + pngPath + " and " + svgPath;
    return false;
  }
  return true;
}

}  // namespace app
