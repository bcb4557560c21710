/*
 * Freezes the game and counts down in a routine, then hands back to the game manager.
 */
#include "game/ui/CountdownPause.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"

namespace game {

void CountdownPause::Show() {
  // Ends a count still under way, so two routines never step the same number.
  StopAllRoutines();
  GetScene().GetTime().SetTimeScale(0.0f);
  Object().SetActive(true);
  ShowNumber(maxCountdown);
  PlaySound(SingleSoundFx::CountdownNormal);
  StartRoutine(Count());
}

void CountdownPause::ShowNumber(int value) {
  current_ = value;
  if (countdownText != nullptr) {
    countdownText->SetTextFormatted("{}", value);
  }
}

engine::Routine CountdownPause::Count() {
  while (true) {
    // Real seconds, since scaled time stands still here. From 3, the waits end with 2, then 1,
    // then the resume.
    co_await engine::WaitRealSeconds{1.0};
    if (current_ <= 1) {
      break;
    }
    ShowNumber(current_ - 1);
    PlaySound(current_ <= 1 ? SingleSoundFx::CountdownLast : SingleSoundFx::CountdownNormal);
  }
  GameManager::Instance().ContinueGame();
  // Last: hiding ends this routine.
  Object().SetActive(false);
}

}  // namespace game
