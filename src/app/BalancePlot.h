// The balance table as a picture: win rate and median clear time per level,
// one line per bot, as PNG and SVG, drawn by PLplot (its cairo drivers).
//
// PLplot keeps its state in the process and leaves through exit() on an
// error of its own, so the drawing runs in a short-lived child process: a
// plot that fails is reported and the sweep's table and files still stand.
#pragma once

#include <string>

#include "app/BalanceTable.h"

namespace app {

class BalancePlot {
 public:
  // Writes `pngPath` and `svgPath`; false with `error` set when either failed.
  static bool Write(const BalanceTable& table, const std::string& pngPath, const std::string& svgPath,
                    std::string& error);
};

}  // namespace app
