/*
 * Small helpers over shared state: the saved store, the scene's random generator and the current
 * scene's tweens. An unlock is the integer 1 under a key built from the id, so the unlock writers
 * and readers must build that key the same way.
 */
#include "game/util/ZelvoUtility.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/util/MinMax.h"

namespace game::ZelvoUtility {

// The upper bound is exclusive, so this draws 0 or 1. Each call advances the shared generator and
// shifts the draws that follow.
int RandomDir() { return GameRandom().Range(0, 2) == 0 ? -1 : 1; }

// A key never written reads as 0, hence locked, and so does any stored number other than 1.
bool IsGunUnlocked(int id) { return SavedStore::GetInt(SavedKeyName::UnlockGunId(id), 0) == 1; }

bool IsTrainUnlocked(int id) { return SavedStore::GetInt(SavedKeyName::UnlockTrainId(id), 0) == 1; }

void UnlockGunBy(int gunId) { SavedStore::SetInt(SavedKeyName::UnlockGunId(gunId), 1); }

void UnlockTrainBy(int trainId) { SavedStore::SetInt(SavedKeyName::UnlockTrainId(trainId), 1); }

int CurrentAdsGun(int gunId) { return SavedStore::GetInt(SavedKeyName::CurrentAdsOfGun(gunId), 0); }

// An absent key compares defaultValue itself, so equal default and target give true with nothing
// stored.
bool IsPrefsEqualValue(std::string_view key, int defaultValue, int valueTarget) {
  return SavedStore::GetInt(key, defaultValue) == valueTarget;
}

int SetFlagPrefs(std::string_view key, int valueTarget) {
  SavedStore::SetInt(key, valueTarget);
  return valueTarget;
}

void PunchScale(engine::Transform& transform, std::function<void()> completeAction) {
  PunchScale(transform, std::string(), std::move(completeAction));
}

void PunchScale(engine::Transform& transform, const std::string& id, std::function<void()> completeAction) {
  engine::Scene* scene = engine::Scene::Current();
  // Without a current scene nothing is animated and completeAction is not run.
  if (scene == nullptr) {
    return;
  }
  // Ten swings over the punch's 0.2 s; the engine counts vibrato per second.
  auto tween = scene->Tweens().PunchScale(transform, {0.2f, 0.2f, 0.2f}, 0.2f, 10.0f / 0.2f, 1.0f);
  if (!id.empty()) {
    tween.SetId(id);
  }
  if (completeAction) {
    // Moved into the tween's own callback room: no shared copy on the heap.
    tween.OnComplete([action = std::move(completeAction)] { action(); });
  }
}

}  // namespace game::ZelvoUtility
