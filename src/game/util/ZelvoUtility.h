// Game shortcuts shared by many features: a random facing, the unlock flags
// of guns and trains, flag reads and writes in the saved store, and the
// punch-scale effect of buttons and cards.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Transform;
}

namespace game::ZelvoUtility {

// +1 or -1 with equal chance.
int RandomDir();

bool IsGunUnlocked(int id);
bool IsTrainUnlocked(int id);
void UnlockGunBy(int gunId);
void UnlockTrainBy(int trainId);
// Rewarded videos watched towards a gun.
int CurrentAdsGun(int gunId);

template <typename E>
  requires std::is_enum_v<E>
bool IsGunUnlocked(E gunType) {
  return IsGunUnlocked(static_cast<int>(gunType));
}
template <typename E>
  requires std::is_enum_v<E>
bool IsTrainUnlocked(E trainType) {
  return IsTrainUnlocked(static_cast<int>(trainType));
}
template <typename E>
  requires std::is_enum_v<E>
void UnlockGunBy(E gunType) {
  UnlockGunBy(static_cast<int>(gunType));
}
template <typename E>
  requires std::is_enum_v<E>
void UnlockTrainBy(E trainType) {
  UnlockTrainBy(static_cast<int>(trainType));
}

// The stored value (or defaultValue) equals valueTarget.
bool IsPrefsEqualValue(std::string_view key, int defaultValue, int valueTarget);
// Stores valueTarget and returns it.
int SetFlagPrefs(std::string_view key, int valueTarget);

// A punch of the scale by 0.2 for 0.2 s, 10 vibrations, elasticity 1; the
// action runs when it completes. With an id the tween carries it.
void PunchScale(engine::Transform& transform, std::function<void()> completeAction = nullptr);
void PunchScale(engine::Transform& transform, const std::string& id, std::function<void()> completeAction);

}  // namespace game::ZelvoUtility
