// The ability choice popup: opened for the start-of-level roll and once per
// train level gained at a wave's end. While the ability rolls are being built
// the popup offers the choice itself; taking it (Choose) hands on to the
// ability system's continuation, as a press on a reel will.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SelectAbilityPopup : public engine::Component {
 public:
  // isStartSelect: the start-of-level roll; remaining: choices still waiting after this one.
  void Show(bool isStartSelect, int levelTrainIncreased);
  // Close and let the level go on (the caller resumes the travel).
  void Close();
  // Close without resuming anything.
  void CloseOnly();
  // The player takes the offer.
  void Choose();

  bool IsShowing() const { return isShowing; }
  bool IsStartSelect() const { return isStartSelect; }
  int Remaining() const { return remaining; }
  int ShownCount() const { return shownCount; }

 private:
  bool isShowing = false;
  // One choice per opening: the barrier swallows presses until the popup closes.
  bool isChosen = false;
  bool isStartSelect = false;
  int remaining = 0;
  int shownCount = 0;
};

}  // namespace game
