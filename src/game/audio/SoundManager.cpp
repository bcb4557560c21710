/*
 * Plays effects through pooled audio sources, fades the music track and buzzes the device, each
 * under its own saved switch. A play by id passes through PlayById, which checks the id and
 * counts, then PlayRecord, which applies the effect switch and the repeat rule, then StartSource,
 * which takes a source and starts the routine that gives it back. The two music fades share one
 * tween id, so starting either ends the other. Configure has to run before clips can be found;
 * until then records play silently.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundSceneValues.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedStore.h"

namespace game {

namespace {

constexpr int kToggleOn = 1;

// An enum value can hold a number outside its named ids, so PlayById, PlayCount and ClipOf ask
// here before they index the records or the counts.
bool IsValidId(SingleSoundFx id) {
  const int index = static_cast<int>(id);
  return index >= 0 && index < kSingleSoundFxCount;
}

}  // namespace

SoundManager::SoundManager()
    : singleSounds(SoundSceneValues::DefaultSingleSounds()),
      sourceTemplate_{"SoundSource", [](engine::SceneObject& root) { root.AddComponent<engine::AudioSource>(); }} {
  // Points at a member of this object, so it holds only while the manager stays at its address.
  // Members are built after the base class, which is why it is set in the body.
  templateObj = &sourceTemplate_;
  pools.reserve(32);
}

void SoundManager::OnCreate() {
  SelfInstance<SoundManager>::Set(this);
  // The switches are part of the saved state the managers set themselves up
  // from when the scene loads; InitSound reads them again at the end of the
  // launch loading and decides about the music.
  ReadToggles();
}

void SoundManager::OnDestroy() { SelfInstance<SoundManager>::ClearIf(this); }

void SoundManager::Configure(const SoundSceneValues& values, const engine::AudioClipLibrary* clips) {
  singleSounds = values.singleSounds;
  // A short list is filled up with default records and a long one cut, so PlayById can index with
  // any valid id without looking at the size.
  singleSounds.resize(static_cast<std::size_t>(kSingleSoundFxCount));
  clips_ = clips;
  // bgMusic must be assigned before this call, or the track's clip is not set.
  if (bgMusic != nullptr) {
    bgMusic->SetClip(clips != nullptr ? clips->Find(values.bgMusic) : nullptr);
  }
}

void SoundManager::Prewarm(int count) {
  // A negative count is taken as 0, since cast to an unsigned size it would ask for an enormous
  // reserve. The loop below then makes nothing.
  pools.reserve(pools.size() + static_cast<std::size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    if (engine::AudioSource* source = CreateCopy()) {
      // SourcesInUse goes by the active state, so a fresh copy is hidden at once.
      source->Object().SetActive(false);
    }
  }
}

// ---- switches ----

void SoundManager::ReadToggles() {
  bgMusicValue = SavedStore::GetInt(SoundToggleKey(SoundToggleType::BgMusicValue), kToggleOn);
  soundFxValue = SavedStore::GetInt(SoundToggleKey(SoundToggleType::SoundFxValue), kToggleOn);
  vibrateValue = SavedStore::GetInt(SoundToggleKey(SoundToggleType::VibrateValue), kToggleOn);
}

void SoundManager::InitSound(bool isPlayBgSound) {
  ReadToggles();
  // The screen is not checked here as it is in TurnOnOffBgMusic: the caller answers for it through
  // isPlayBgSound.
  if (isPlayBgSound && bgMusicValue == kToggleOn) {
    FadeInBgMusic();
  }
}

void SoundManager::SetToggle(SoundToggleType type, int val) {
  switch (type) {
    case SoundToggleType::BgMusicValue:
      bgMusicValue = val;
      // Comes after the assignment, because TurnOnOffBgMusic reads bgMusicValue to choose the
      // direction of the fade.
      TurnOnOffBgMusic();
      break;
    case SoundToggleType::SoundFxValue:
      soundFxValue = val;
      break;
    case SoundToggleType::VibrateValue:
      vibrateValue = val;
      break;
  }
  const std::string_view key = SoundToggleKey(type);
  // A type outside the enumeration matches no case above and gets an empty key, so nothing is
  // stored for it.
  if (!key.empty()) {
    SavedStore::SetInt(key, val);
  }
}

int SoundManager::GetToggle(SoundToggleType type) const {
  switch (type) {
    case SoundToggleType::BgMusicValue:
      return bgMusicValue;
    case SoundToggleType::SoundFxValue:
      return soundFxValue;
    case SoundToggleType::VibrateValue:
      return vibrateValue;
  }
  return 0;
}

// ---- music ----

bool SoundManager::IsHomeScreenShowing() const {
  // A scene without a game manager runs no level, so nothing but the home screen could show.
  const GameManager* game = GameManager::InstanceIfAny();
  return game == nullptr || game->screenName == ScreenName::Home;
}

void SoundManager::TurnOnOffBgMusic() {
  // Any value but 1 counts as off. Switched on during a level, the music stays silent until
  // ChangeInGameToHome fades it in.
  if (bgMusicValue != kToggleOn) {
    FadeOutBgMusic();
  } else if (IsHomeScreenShowing()) {
    FadeInBgMusic();
  }
}

void SoundManager::FadeInBgMusic() {
  // Ends a fade-out still under way, whose completion would otherwise stop the music that is being
  // brought back.
  GetScene().Tweens().Kill(kBgMusicVolumeTween);
  if (bgMusic == nullptr) {
    return;
  }
  // A source caught halfway through its fade-out is still playing, so it is not started again;
  // only its volume climbs back.
  if (!bgMusic->IsPlaying() && bgMusic->Clip() != nullptr && bgMusic->IsActiveAndEnabled()) {
    bgMusic->Play();
  }
  bgMusic->FadeVolume(1.0f, kBgMusicFadeSeconds).SetUnscaledTime().SetId(kBgMusicVolumeTween);
}

void SoundManager::FadeOutBgMusic() {
  GetScene().Tweens().Kill(kBgMusicVolumeTween);
  if (bgMusic == nullptr) {
    return;
  }
  // The source stops only once the fade completes. A FadeInBgMusic within that half second kills
  // this tween, and the stop goes with it.
  bgMusic->FadeVolume(0.0f, kBgMusicFadeSeconds)
      .SetUnscaledTime()
      .SetId(kBgMusicVolumeTween)
      .OnComplete([this] { bgMusic->Stop(); });
}

void SoundManager::ChangeHomeToInGame() {
  if (bgMusicValue == kToggleOn) {
    FadeOutBgMusic();
  }
}

void SoundManager::ChangeInGameToHome() {
  if (bgMusicValue == kToggleOn) {
    FadeInBgMusic();
  }
}

// ---- effects ----

float SoundManager::Now() const { return static_cast<float>(GetScene().GetTime().TimeSinceStart()); }

engine::AudioSource* SoundManager::StartSource(const engine::AudioClip& clip) {
  engine::AudioSource* source = GetObjPossible();
  if (source == nullptr) {
    return nullptr;
  }
  // The source may have served another sound, so clip, loop and volume are all set before Play; a
  // volume left at 0 by a fade would mute this one.
  source->SetClip(&clip);
  source->SetLoop(false);
  source->SetVolume(1.0f);
  source->Play();
  // The return depends on the clip's length alone: a caller that stops a 2 s clip after 0.5 s does
  // not shorten the wait.
  StartRoutine(DelayReturnSource(source, clip.Length()));
  return source;
}

// The returned source is null both for a refused play and for a silent one; `played` tells them
// apart.
engine::AudioSource* SoundManager::PlayRecord(SingleSound& sound, const engine::AudioClip* clip, bool isVibrate,
                                              bool& played) {
  played = false;
  if (soundFxValue != kToggleOn) {
    return nullptr;
  }
  const float now = Now();
  if (!sound.CanPlay(now)) {
    return nullptr;
  }
  // Stamped before a source is asked for, so a play without a clip still holds back the next one
  // under the repeat rule.
  sound.SetLastPlayTime(now);
  played = true;
  engine::AudioSource* source = clip != nullptr ? StartSource(*clip) : nullptr;
  // Reached only past the switch and the repeat rule: with effects off there is no buzz from here,
  // even if vibration is on.
  if (isVibrate) {
    Vibrate();
  }
  return source;
}

engine::AudioSource* SoundManager::PlayById(SingleSoundFx id, bool isVibrate, bool& played) {
  played = false;
  if (!IsValidId(id)) {
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(id);
  engine::AudioSource* source = PlayRecord(singleSounds[index], ClipOf(id), isVibrate, played);
  // Refused plays are not counted. Records held by callers go straight to PlayRecord and so never
  // appear in these counts.
  if (played) {
    ++playCounts_[index];
  }
  return source;
}

bool SoundManager::PlaySingleSoundFx(SingleSoundFx id, bool isVibrate) {
  bool played = false;
  PlayById(id, isVibrate, played);
  return played;
}

bool SoundManager::PlaySingleSoundFx(SingleSound& sound, bool isVibrate) {
  bool played = false;
  PlayRecord(sound, clips_ != nullptr ? clips_->Find(sound.clip) : nullptr, isVibrate, played);
  return played;
}

bool SoundManager::PlaySingleSoundFx(const engine::AudioClip& clip, bool isVibrate) {
  if (soundFxValue != kToggleOn) {
    return false;
  }
  // No record is involved, so nothing is stamped or counted, and the result is true even if the
  // pool gave no source.
  StartSource(clip);
  if (isVibrate) {
    Vibrate();
  }
  return true;
}

engine::AudioSource* SoundManager::PlayAndReturnSingleSoundFx(SingleSoundFx id, bool isVibrate) {
  bool played = false;
  return PlayById(id, isVibrate, played);
}

engine::AudioSource* SoundManager::PlayAndReturnSingleSoundFx(SingleSound& sound, bool isVibrate) {
  bool played = false;
  return PlayRecord(sound, clips_ != nullptr ? clips_->Find(sound.clip) : nullptr, isVibrate, played);
}

void SoundManager::PlayTwoSingleSoundFx(SingleSoundFx id1, SingleSoundFx id2, bool isVibrate) {
  PlaySingleSoundFx(id1, isVibrate);
  const engine::AudioClip* first = ClipOf(id1);
  // The wait follows id1's clip even if id1 was refused: a 0.8 s clip puts id2 0.8 real seconds
  // later, no clip means no wait. The switches and id2's repeat rule are judged at that later
  // moment.
  StartRoutine(DelayPlaySecond(id2, first != nullptr ? first->Length() : 0.0f, isVibrate));
}

void SoundManager::ReturnToPool(engine::AudioSource* source) {
  if (source == nullptr) {
    return;
  }
  GetScene().Tweens().Kill(source->Object());
  GenericObjectActivePooling<engine::AudioSource>::ReturnToPool(source);
}

engine::Routine SoundManager::DelayReturnSource(engine::AudioSource* source, float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  ReturnToPool(source);
}

engine::Routine SoundManager::DelayPlaySecond(SingleSoundFx id, float seconds, bool isVibrate) {
  co_await engine::WaitRealSeconds{seconds};
  PlaySingleSoundFx(id, isVibrate);
}

void SoundManager::Vibrate(long milliseconds) {
  if (vibrateValue != kToggleOn || milliseconds <= 0) {
    return;
  }
  if (engine::PlatformServices* services = GetScene().FindObjectOfType<engine::PlatformServices>(true)) {
    // Capped before the cast, so a large long cannot overflow the int: 90,000 becomes 60,000.
    services->GetVibration().Vibrate(static_cast<int>(std::min<long>(milliseconds, 60'000)));
  }
}

// ---- queries ----

int SoundManager::PlayCount(SingleSoundFx id) const {
  return IsValidId(id) ? playCounts_[static_cast<std::size_t>(id)] : 0;
}

const engine::AudioClip* SoundManager::ClipOf(SingleSoundFx id) const {
  if (clips_ == nullptr || !IsValidId(id)) {
    return nullptr;
  }
  return clips_->Find(singleSounds[static_cast<std::size_t>(id)].clip);
}

int SoundManager::SourcesInUse() const {
  return static_cast<int>(std::count_if(pools.begin(), pools.end(), [](const engine::AudioSource* source) {
    return source->Object().ActiveInScene();
  }));
}

}  // namespace game
