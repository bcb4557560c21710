/*
 * Holds the state of a run and ties together the save, the train, the level, the tweens and the
 * UI. Set-up reads the balances and calls ResetState, which StartGame calls again for each level.
 * During play, experience raises the train level and queues ability choices, which
 * ShowSelectAbility hands out one by one before movement resumes. Current values are kept beside
 * their saved copies, so a change to coins, eggs, gun or train has to update both.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseGun.h"
#include "game/combat/Egg.h"
#include "game/combat/GunData.h"
#include "game/combat/TextMeshActivePooling.h"
#include "game/core/Common.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/core/TweenID.h"
#include "game/level/LevelManager.h"
#include "game/level/ParallaxManager.h"
#include "game/rewards/RewardProcessData.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/train/TrainController.h"
#include "game/train/TrainData.h"
#include "game/train/TrainExpData.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainMovement.h"
#include "game/ui/ChangeGunUi.h"
#include "game/ui/ExpProcessUI.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TopUI.h"
#include "game/ui/UiManager.h"
#include "game/util/ListExtension.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// Belongs to the running scene, so a new scene starts with false, and setting it without a scene
// has no effect.
SceneStatic<bool> g_isPauseGame;

// The tweens the travel pause stops and resumes.
constexpr const char* kTravelTweens[] = {TweenID::TrainUIMoveToNextCheckpoint, TweenID::ExpMoveBackX,
                                         TweenID::TrainMoveToCheckpoint};


// A stored train or gun of 0 is read as 1 and written back as 1.
int ReadItemId(const char* key) {
  // A missing key gives 1 without writing anything; only a stored 0 leads to a write.
  int id = SavedStore::GetInt(key, 1);
  if (id == 0) {
    id = 1;
    SavedStore::SetInt(key, id);
  }
  return id;
}

}  // namespace

bool GameManager::IsPauseGame() { return g_isPauseGame.Get(); }

void GameManager::SetIsPauseGame(bool paused) { g_isPauseGame.Set(paused); }

void GameManager::OnCreate() {
  Singleton<GameManager>::OnCreate();
  // The base class marks the object for destruction when another manager is already established.
  // Stopping here keeps such a duplicate from touching the save or resetting the running game.
  if (Object().IsDestroyPending()) {
    return;
  }
  // Going through the setters also fills the displayed balances; the value just read is written
  // back unchanged.
  SetCurrentCoin(SavedStore::GetInt(SavedKeyName::CurrentCoin, 0));
  SetCurrentEgg(SavedStore::GetInt(SavedKeyName::CurrentEgg, 0));
  ResetState();
}

// ---------------------------------------------------------------- currencies

void GameManager::SetCurrentCoin(int value) {
  // Current, saved and displayed balance are brought to the same value here, which also ends any
  // difference left by IncreaseCoinWithoutDisplay.
  currentCoin = value;
  SavedStore::SetInt(SavedKeyName::CurrentCoin, value);
  displayedCoin_ = value;
  ShowBalances();
}

void GameManager::SetCurrentEgg(int value) {
  currentEgg = value;
  SavedStore::SetInt(SavedKeyName::CurrentEgg, value);
  displayedEgg_ = value;
  ShowBalances();
}

// The top bar shows the balances as displayed.
void GameManager::ShowBalances() const {
  // Uses InstanceIfAny so that a balance change does not create a UI manager in a scene that has
  // none.
  if (UiManager* ui = UiManager::InstanceIfAny(); ui != nullptr && ui->topUi != nullptr) {
    ui->topUi->UpdateCoinUi(displayedCoin_);
    ui->topUi->UpdateEggUi(displayedEgg_);
  }
}

bool GameManager::SpendAndUnlockGun(const GunInfo& gun) {
  const bool isCoin = gun.unlockType == UnlockType::Coin;
  // Refuses guns that are not sold for coins or eggs, prices of 0 or less, and guns already owned,
  // so nobody pays twice.
  if ((!isCoin && gun.unlockType != UnlockType::Egg) || gun.price <= 0 || gun.IsUnlocked()) {
    return false;
  }
  const int balance = isCoin ? currentCoin : currentEgg;
  // A balance equal to the price is enough and leaves 0.
  if (balance < gun.price) {
    return false;
  }
  // A named local, so the key still exists when SetInts reads the array.
  const NumberedKey unlockKey = SavedKeyName::UnlockGunId(gun.Id());
  const engine::KeyIntWrite writes[] = {
      {isCoin ? SavedKeyName::CurrentCoin : SavedKeyName::CurrentEgg, balance - gun.price}, {unlockKey, 1}};
  // Payment and unlock are stored as one write or not at all. With 500 coins and a price of 300
  // the save gets 200 and the unlock flag 1. The members change only afterwards, so a refused
  // write leaves memory and save in agreement.
  if (!SavedStore::SetInts(writes)) {
    return false;
  }
  if (isCoin) {
    currentCoin = displayedCoin_ = balance - gun.price;
  } else {
    currentEgg = displayedEgg_ = balance - gun.price;
  }
  ShowBalances();
  return true;
}

void GameManager::IncreaseCoinWithoutDisplay(int amount) {
  // The balance and the save grow at once while the displayed amount stays behind. From 100,
  // adding 20 saves 120 and the bar's value remains 100 until a setter or a purchase brings it
  // level.
  currentCoin += amount;
  SavedStore::SetInt(SavedKeyName::CurrentCoin, currentCoin);
}

void GameManager::IncreaseEggWithoutDisplay(int amount) {
  currentEgg += amount;
  SavedStore::SetInt(SavedKeyName::CurrentEgg, currentEgg);
}

void GameManager::InCreaseCoinInLevelEffectInLevel(const engine::Vector2& pos, int coin) {
  if (TextMeshActivePooling* texts = TextMeshActivePooling::Instance()) {
    texts->Show(engine::Vector3{pos.x, pos.y, 0.0f}, coin);
  }
  // Counts coins for this level only; the balance and the save are not changed here. The count
  // goes up even when there is no text pool to show it.
  coinLostInLevel += coin;
}

// ---------------------------------------------------------------- level state

int GameManager::ValidItemId(int id, int tableCount, const char* key, const char* what) {
  // A negative count means there is no table to check against, so the id passes unchanged. With a
  // count of 5, ids 1 to 5 are kept and 6 becomes 1, in the save as well.
  if (tableCount < 0 || (id >= 1 && id <= tableCount)) {
    return id;
  }
  // A saved id the table does not know (a newer save, a hand-edited store):
  // the free one, rather than reading past the table.
  engine::Log::Warn("game manager: saved {} {} is not in the {} table; using {} 1", what, id, what, what);
  SavedStore::SetInt(key, 1);
  return 1;
}

// Puts train, gun, experience and abilities back to the start of a level, reading the equipped ids
// from the save again. Train and tables may be missing, as this also runs from OnCreate; the parts
// that need them are then skipped.
void GameManager::ResetState() {
  AbilitesSystem::Instance().ResetAbilityChoosed();
  currentTrainIndex = ValidItemId(ReadItemId(SavedKeyName::CurrentTrain), trainData != nullptr ? trainData->Count() : -1,
                                  SavedKeyName::CurrentTrain, "train");
  TrainController* train = TrainController::InstanceIfAny();
  const TrainInfo* model = trainData != nullptr ? trainData->Find(currentTrainIndex) : nullptr;
  if (train != nullptr && model != nullptr) {
    train->InitInfo(*model, false);
  }
  currentGunIndex = ValidItemId(ReadItemId(SavedKeyName::CurrentGun), gunData != nullptr ? gunData->Count() : -1,
                                SavedKeyName::CurrentGun, "gun");
  // Must follow the assignment of currentGunIndex, which it uses to look up the gun.
  AssignCurrentGunInfo(false);
  levelTrainIncreased = 0;
  totalExp = 0.0f;
  currentTrainLevel = 1;
  // Comes after the level is set to 1, because the bar's span is computed from currentTrainLevel.
  RestartExpBar();
  if (train != nullptr) {
    train->ResetState(true);
  }
  ResetAllInGamePlaying();
  isReviveShown = false;
}

void GameManager::StartGame() {
  coinLostInLevel = 0;
  if (SoundManager* sounds = SoundManager::Instance()) {
    sounds->ChangeHomeToInGame();
  }
  ResetState();
  SetIsPauseGame(false);
  // Built before the test below, so the egg exists from the level's start and a boss drop has
  // nothing to create.
  BuildEgg();
  // The egg object, not the flag, says whether it lies on the field: the pull
  // clears the flag when it hands the egg to the driver.
  if (egg != nullptr && (isHasEgg || egg->Object().ActiveSelf())) {
    // Ends a jump or slide still running from the previous level, which would otherwise go on
    // moving the egg or hide it later.
    GetScene().Tweens().Kill(egg->Object());
    egg->Object().SetActive(false);
  }
  isHasEgg = false;
  eggLostCount = 0;
  // Purchases do not update gunUnlocked themselves, so the list is rebuilt here.
  SetupGunUnlocked();
}

void GameManager::ResetAllInGamePlaying() {
  if (ObjectPooling* pools = ObjectPooling::InstanceIfAny(); pools != nullptr && pools->expsPooling != nullptr) {
    pools->expsPooling->ClearExpSpawned();
  }
}

// ---------------------------------------------------------------- experience

int GameManager::ExpThreshold(int level) const {
  // Without a table, or for a negative level, the threshold is 0. Levels past the end use the last
  // entry: with 10 entries, level 12 reads index 9.
  if (trainExpData == nullptr || trainExpData->exps.empty() || level < 0) {
    return 0;
  }
  const std::size_t i = std::min(static_cast<std::size_t>(level), trainExpData->exps.size() - 1);
  return trainExpData->exps[i];
}

void GameManager::RestartExpBar() {
  if (expProcessUi == nullptr) {
    return;
  }
  // Thresholds are running totals, so the bar's span is the difference between two neighbours.
  // With {0, 0, 10, 25}, level 2 spans 25 - 10 = 15; level 3 has no next entry and gets span 0 and
  // a fill of 1.
  const bool hasNext = trainExpData != nullptr &&
                       static_cast<std::size_t>(currentTrainLevel + 1) < trainExpData->exps.size();
  const int span = hasNext ? ExpThreshold(currentTrainLevel + 1) - ExpThreshold(currentTrainLevel) : 0;
  expProcessUi->ResetFill(currentTrainLevel, span);
  if (!hasNext) {
    expProcessUi->UpdateFill(1.0f);
  }
}

// Adds to the level's running total and raises the train by at most one level per call. The bar
// receives the part above the current level's threshold: a total of 18 at a threshold of 10 sends
// 8.
void GameManager::IncreaseExp(float exp) {
  totalExp += exp;
  if (expProcessUi != nullptr) {
    expProcessUi->UpdateFill(totalExp - static_cast<float>(ExpThreshold(currentTrainLevel)));
  }
  if (trainExpData == nullptr || static_cast<std::size_t>(currentTrainLevel + 1) >= trainExpData->exps.size()) {
    return;  // the last level of the table: no more level-ups
  }
  if (totalExp < static_cast<float>(ExpThreshold(currentTrainLevel + 1))) {
    return;
  }
  currentTrainLevel += 1;
  // Counts ability choices still owed to the player; ShowSelectAbility takes them off again.
  levelTrainIncreased += 1;
  if (TrainController* train = TrainController::InstanceIfAny()) {
    train->ShowLevelUpfx();
  }
  RestartExpBar();
}

// ---------------------------------------------------------------- pauses

void GameManager::ApplyTravelPause(bool paused) {
  // Works by tween id, so it reaches the seeds and the egg sliding with the ground as well as the
  // travel timer. Tweens with other ids, such as the wait for the next wave, keep running.
  engine::TweenManager& tweens = GetScene().Tweens();
  for (const char* id : kTravelTweens) {
    if (paused) {
      tweens.Pause(id);
    } else {
      tweens.Play(id);
    }
  }
}

// Stops the train's travel but leaves the time scale alone, unlike PauseGame, which stops time
// itself.
void GameManager::PauseAll() {
  SetIsPauseGame(true);
  TrainController::Instance().PauseMove();
  ParallaxManager::Instance().StopMove();
  ApplyTravelPause(true);
}

void GameManager::ContinueAll() {
  SetIsPauseGame(false);
  // At the gate the pause flag is cleared but train, ground and travel tweens stay stopped, since
  // the train has already arrived.
  if (LevelManager::Instance().isTrainMovedToBeforeGate) {
    return;
  }
  TrainController::Instance().ContinueMove();
  ParallaxManager::Instance().StartMove();
  ApplyTravelPause(false);
}

void GameManager::PauseGame() {
  GetScene().GetTime().SetTimeScale(0.0f);
  UiManager::Instance().ShowPausePopup();
}

void GameManager::ContinueGame() { GetScene().GetTime().SetTimeScale(1.0f); }

void GameManager::OnApplicationPause(bool paused) {
  engine::Time& time = GetScene().GetTime();
  if (paused) {
    // A second pause must not look at the time scale again: it would find the 0 set by the first
    // one, forget that time had been running, and leave the game frozen on return.
    if (isChangeTimeScale) {
      return;
    }
    // Remembers whether time was running. If PauseGame had already set the scale to 0, the flag
    // stays false and returning to the application does not end the player's own pause.
    isChangeTimeScale = time.TimeScale() == 1.0f;
    time.SetTimeScale(0.0f);
    return;
  }
  if (isChangeTimeScale) {
    time.SetTimeScale(1.0f);
  }
  isChangeTimeScale = false;
}

// ---------------------------------------------------------------- choices and level end

void GameManager::ShowSelectAbility(float delayTimeShowPopup) {
  UiManager& ui = UiManager::Instance();
  // Each call uses up one owed choice. With 2 owed, the first call shows the popup with 1
  // remaining, the second with 0, and the third closes it and lets the train and the next wave go
  // on.
  if (levelTrainIncreased <= 0) {
    if (const RemoteConfig* config = RemoteConfig::InstanceIfAny();
        config != nullptr && config->InLevelShowInterChooseAbility()) {
      AdsManager::Instance().CheckAndShowInterstitial(InterAdType::AfterChooseAbility);
    }
    if (ui.selectAbilityPopup != nullptr) {
      ui.selectAbilityPopup->Close();
    }
    ContinueAll();
    LevelManager::Instance().DelayNextWaveOrCheckpoint();
    return;
  }
  levelTrainIncreased -= 1;
  // Copied now, so the popup gets the count from this call even if more experience arrives during
  // the delay.
  const int remaining = levelTrainIncreased;
  // On the manager's object, so the wait goes with the scene that asked for it.
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(delayTimeShowPopup)
      .AppendCallback([remaining] {
        if (SelectAbilityPopup* popup = UiManager::Instance().selectAbilityPopup) {
          popup->Show(false, remaining);
        }
      })
      .SetTarget(&Object());
}

void GameManager::ShowTrainGunProcess(int levelJustPassed) {
  // Stored before the branch, so it is set whichever screen follows.
  lastLevelPassed = levelJustPassed;
  // Past the last reward step (or with no reward table) the win popup comes straight away.
  const RewardProcess* step = rewardProcessData != nullptr ? rewardProcessData->FindNextReward(levelJustPassed) : nullptr;
  if (step == nullptr) {
    UiManager::Instance().ShowWinLosePopup(true);
    return;
  }
  UiManager::Instance().ShowTrainGunProcess(*step, levelJustPassed);
}

void GameManager::RevivalSuccess() {
  // Stays true until ResetState clears it at the next level start.
  isReviveShown = true;
  UiManager::Instance().ShowCountdown();
  TrainController& train = TrainController::Instance();
  train.Revival();
  ContinueAll();
  LevelManager::Instance().Revival();
  train.Movement().Revival();
}

// Drops the one egg object at `pos`, lets it jump to the ground and then drift off with it. The
// object is reused, so tweens from an earlier drop are killed before new ones start.
void GameManager::SpawnEgg(const engine::Vector3& pos) {
  isHasEgg = true;
  eggLostCount = 1;
  engine::Scene& scene = GetScene();
  BuildEgg();
  engine::Transform& t = egg->GetTransform();
  egg->Object().SetActive(true);
  t.SetPosition(pos);
  engine::TweenManager& tweens = scene.Tweens();
  tweens.Kill(egg->Object());
  // Lands one unit to the left at a random height between the two limits: dropped at x = 5, it
  // comes down at x = 4.
  const engine::Vector3 landing{pos.x - 1.0f, scene.GetRandom().Range(eggMinY, eggMaxY), 0.0f};
  tweens.Jump(t, landing, eggJumpPower, 1, eggJumpTime).SetEase(engine::Ease::OutSine).SetTarget(&egg->Object());
  const LevelManager* level = LevelManager::InstanceIfAny();
  // At the gate the ground no longer moves, so the egg stays where it lands.
  if (level != nullptr && level->isTrainMovedToBeforeGate) {
    return;
  }
  Egg* e = egg;
  // Shares the id of the sliding seeds, so ApplyTravelPause stops and resumes it with them. When
  // it reaches eggLeaveX the egg is hidden, not destroyed, ready for the next drop.
  tweens.MoveX(t, eggLeaveX, Common::BaseSpeedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(TweenID::ExpMoveBackX)
      .SetTarget(&egg->Object())
      .OnComplete([e] { e->Object().SetActive(false); });
}

void GameManager::BuildEgg() {
  if (egg != nullptr) {
    return;
  }
  // Hidden until a boss drops it; made at a level's set-up (or, without one,
  // at the first drop) and kept, so a boss dying in play builds nothing.
  engine::SceneObject& obj = GetScene().CreateObject("Egg", &Object());
  obj.SetActive(false);
  egg = &obj.AddComponent<Egg>();
}

// ---------------------------------------------------------------- guns and trains

const GunInfo* GameManager::CurrentGunInfo() const { return CurrentGunInfoBy(currentGunIndex); }

const GunInfo* GameManager::CurrentGunInfoBy(int id) const {
  // The id is used directly as the index, so the table must keep each gun at the position equal to
  // its id. An id outside the table gives null, which callers have to test.
  if (gunData == nullptr || id < 0 || id >= static_cast<int>(gunData->guns.size())) {
    return nullptr;
  }
  return &gunData->guns[static_cast<std::size_t>(id)];
}

void GameManager::SetupGunUnlocked() {
  gunUnlocked.clear();
  if (gunData == nullptr) {
    // Without a gun table the player is taken to own gun 1.
    gunUnlocked.push_back(1);
    return;
  }
  for (const GunInfo& gun : gunData->guns) {
    // Id 0 is left out, which lets RandomNewGun use 0 for "no gun".
    if (gun.Id() != 0 && gun.IsUnlocked()) {
      gunUnlocked.push_back(gun.Id());
    }
  }
}

void GameManager::AssignNewGun(int gunId) {
  SavedStore::SetInt(SavedKeyName::CurrentGun, gunId);
  currentGunIndex = gunId;
  // Reads currentGunIndex, so the index has to be set first.
  AssignCurrentGunInfo(true);
  if (TrainController* train = TrainController::InstanceIfAny()) {
    train->PlayUpdateGunFx();
  }
}

// Changes the save and the index but not the gun on the train, which follows at the next
// AssignCurrentGunInfo, for instance in ResetState.
void GameManager::AssignNewGunOnlyIndex(int gunId) {
  SavedStore::SetInt(SavedKeyName::CurrentGun, gunId);
  currentGunIndex = gunId;
}

void GameManager::AssignCurrentGunInfo(bool isChangeGun) {
  if (isChangeGun) {
    // Counted before the early return, so a change is recorded even without a train to carry the
    // gun.
    ++gunChangeCount;
  }
  const GunInfo* info = CurrentGunInfo();
  TrainController* train = TrainController::InstanceIfAny();
  if (info == nullptr || train == nullptr || train->Gun() == nullptr) {
    return;
  }
  train->Gun()->InitInfo(*info, isChangeGun);
}

void GameManager::AssignNewTrain(int trainId) {
  // The id is saved as given; ResetState later checks it against the table.
  SavedStore::SetInt(SavedKeyName::CurrentTrain, trainId);
  currentTrainIndex = trainId;
  TrainController* train = TrainController::InstanceIfAny();
  const TrainInfo* model = trainData != nullptr ? trainData->Find(trainId) : nullptr;
  if (train != nullptr && model != nullptr) {
    train->InitInfo(*model, true);
  }
}

bool GameManager::ChangeGun(int newGunId) {
  // Choosing the equipped gun again does nothing: no sound, no write and no change count.
  if (newGunId == currentGunIndex) {
    return false;
  }
  PlaySound(SingleSoundFx::ChangeGun);
  AssignNewGun(newGunId);
  return true;
}

void GameManager::ChangeGun(ChangeGunUi& ui) {
  PlaySound(SingleSoundFx::ChangeGun);
  AssignNewGun(ui.gunId);
  // Works on a copy, as gunUnlocked must stay complete. The pressed button still holds the gun
  // just equipped, so the loop removes that one too. Owning 1 to 4 with 1 equipped and buttons 2
  // and 3, pressing 2 leaves {1, 4} for the button.
  std::vector<int> candidates = gunUnlocked;
  for (const ChangeGunUi* button : changeGunUis) {
    if (button != nullptr && button->IsShown()) {
      candidates.erase(std::remove(candidates.begin(), candidates.end(), button->gunId), candidates.end());
    }
  }
  if (candidates.empty()) {
    // Every owned gun is equipped or shown: the button keeps the gun it had,
    // which is now the equipped one, and waits out its cooldown.
    return;
  }
  const int pick = ListExtension::GetRandom(candidates, GetScene().GetRandom());
  if (const GunInfo* info = CurrentGunInfoBy(pick)) {
    ui.SetupStartData(pick, info->dataAsset, info->name);
  }
}

void GameManager::SetupStartChangeGunButton() {
  SetupGunUnlocked();
  if (changeGunUis.size() > 1 && changeGunUis[1] != nullptr) {
    // Two buttons need two guns besides the equipped one, hence more than two owned. With {1, 2}
    // only the first button appears.
    changeGunUis[1]->SetShown(gunUnlocked.size() > 2);
  }
  std::vector<int> candidates = OwnedGunsOtherThanCurrent();
  if (!changeGunUis.empty() && changeGunUis[0] != nullptr) {
    changeGunUis[0]->SetShown(!candidates.empty());
  }
  engine::Random& random = GetScene().GetRandom();
  for (ChangeGunUi* button : changeGunUis) {
    if (button == nullptr || !button->IsShown() || candidates.empty()) {
      continue;
    }
    // The result is used as an index, so this depends on Range leaving out its upper bound. The
    // chosen gun is then removed, so two buttons cannot offer the same one.
    const std::size_t i = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
    const int id = candidates[i];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    if (const GunInfo* info = CurrentGunInfoBy(id)) {
      button->SetupStartData(id, info->dataAsset, info->name);
    }
  }
}

std::vector<int> GameManager::OwnedGunsOtherThanCurrent() const {
  std::vector<int> owned;
  for (int id : gunUnlocked) {
    if (id != currentGunIndex) {
      owned.push_back(id);
    }
  }
  return owned;
}

int GameManager::RandomNewGun() {
  // Refreshes the list first, so guns bought since the last set-up count as owned. The result is 0
  // when there is no other gun to offer.
  SetupGunUnlocked();
  const std::vector<int> candidates = OwnedGunsOtherThanCurrent();
  return candidates.empty() ? 0 : ListExtension::GetRandom(candidates, GetScene().GetRandom());
}

void GameManager::StartCooldown() {
  for (ChangeGunUi* button : changeGunUis) {
    if (button != nullptr && button->IsShown()) {
      button->StartCooldown();
    }
  }
}

void GameManager::SetUpChangeGunCooldown(int cooldownTime) {
  for (ChangeGunUi* button : changeGunUis) {
    // Hidden buttons get the time too, so it is right if they are shown later.
    if (button != nullptr) {
      button->cooldownTime = cooldownTime;
    }
  }
}

}  // namespace game
