// The notice is the confirm popup's one-button use (Popup::ShowConfirmToClose);
// this name stays for the window's code until it names Popup itself.
#pragma once

#include "game/ui/Popup.h"

namespace game {

using NoticePopup = Popup;

}  // namespace game
