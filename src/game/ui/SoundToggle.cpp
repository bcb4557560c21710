/*
 * Draws a two-state switch from the saved store, which is read again on enabling and on pressing,
 * so shown_ never decides the next value.
 */
#include "game/ui/SoundToggle.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/audio/SoundManager.h"
#include "game/core/SavedStore.h"

namespace game {

void SoundToggle::OnCreate() {
  if (myButton != nullptr) {
    myButton->AddListener([this] { OnPress(); });
  }
}

void SoundToggle::OnEnable() { ShowValue(StoredValue()); }

int SoundToggle::StoredValue() const { return SavedStore::GetInt(SoundToggleKey(soundToggleType), 1); }

void SoundToggle::ShowValue(int value) {
  // Anything stored but 0 reads as on, as the sound manager reads it.
  shown_ = value == 0 ? 0 : 1;
  const auto index = static_cast<std::size_t>(shown_);
  if (handleObj != nullptr) {
    handleObj->SetAnchoredPosition(onOffTrans[index]);
  }
  if (bg != nullptr) {
    bg->SetSprite(onOffSprite[index]);
  }
}

void SoundToggle::OnPress() {
  PlaySound(SingleSoundFx::Tap);
  // Flips between 0 and 1 whatever was stored: 0 becomes 1, and a stray 5 becomes 0.
  const int value = StoredValue() == 0 ? 1 : 0;
  ShowValue(value);
  if (SoundManager* sounds = SoundManager::Instance()) {
    sounds->SetToggle(soundToggleType, value);
  } else {
    // With no sound manager the value goes straight to the key StoredValue reads, so the press
    // isn't lost.
    SavedStore::SetInt(SoundToggleKey(soundToggleType), value);
  }
}

}  // namespace game
