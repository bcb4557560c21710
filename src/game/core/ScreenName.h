#pragma once

namespace game {

enum class ScreenName : int { Home = 0, InGame = 1 };

}  // namespace game
