// The experience table: at which total experience the train passes from one
// train level to the next.
//
// The designer types the thresholds as one comma-separated line (expInput,
// e.g. "10,25,45"); UpdateExp turns it into exps = [0, 0, 10, 25, 45], so
// exps[L + 1] is the total at which level L becomes L + 1 and the train,
// which starts every level at train level 1, has exps[L] and exps[L + 1] to
// draw its bar with for every L up to MaxLevel().
#pragma once

#include <string>
#include <vector>

namespace game {

class TrainExpData {
 public:
  std::string expInput;
  std::vector<int> exps;

  // Rebuilds exps from expInput: clears it, appends 0 twice, then each
  // comma-separated part as an integer, in order (spaces around a part are
  // allowed). A part that is not an integer leaves exps as it was, returns
  // false and, when asked, explains which item ("item 3 is \"4x\", not a whole number").
  bool UpdateExp(std::string* problem = nullptr);

  // The highest train level whose next threshold exists, so exps[level] and
  // exps[level + 1] can be read for every level up to it; 0 for an empty table.
  int MaxLevel() const { return exps.size() < 2 ? 0 : static_cast<int>(exps.size()) - 2; }
};

}  // namespace game
