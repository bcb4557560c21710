/*
 * Makes the scene's input router forget a handler that gets disabled.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void PointerHandler::OnDisable() {
  if (UiSystem* system = UiSystem::Find(GetScene())) {
    system->Input().Forget(*this);
  }
}

}  // namespace engine
