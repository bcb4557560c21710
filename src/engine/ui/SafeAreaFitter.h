// Fits a panel to the screen's safe area.
//
// Put it on a direct child of a screen-space root canvas (which covers the
// screen): it anchors the panel to the safe area's corners as fractions of
// the screen, with no margins, so everything laid out inside keeps clear of
// notches. It fits when enabled, and on the frame after the screen's size or
// safe area changed (checked every frame, a single comparison); Fit() fits at
// once for code that changes the screen and reads the layout straight away.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class SafeAreaFitter : public Component {
 public:
  SafeAreaFitter() = default;

  // Fits now.
  void Fit();

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  unsigned fittedVersion_ = 0;
  bool fitted_ = false;
};

}  // namespace engine
