// One item of the pause screen's list of taken abilities: the group frame
// and the ability's icon over it.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class UiImage;
}

namespace game {

class AbilityUiBasic : public engine::Component {
 public:
  // Sets the frame, then the icon, sized to the icon's native size when the
  // sprite catalogue knows it.
  void SetIcon(std::string_view icon, std::string_view border);

  engine::UiImage* border = nullptr;
  engine::UiImage* icon = nullptr;
};

}  // namespace game
