/*
 * Runs the shop screen in which the player previews, buys and equips guns. Becoming active puts
 * the gun in use in the large view through OnEnable, and Show then rebuilds the list of guns and
 * scrolls to that gun's row. Card taps come back as calls to AssignCurrentGun, which serves both
 * preview and equip, or to the purchase and video calls, which meet in AfterPurchase once the gun
 * is owned. The gun previewed last and the gun whose video is pending are kept by id, because the
 * cards are reused while the list scrolls.
 */
#include "game/ui/GunShop.h"

#include <algorithm>

#include "engine/anim/UiSkeleton.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/routine/Delayed.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/SortingGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/combat/GunData.h"
#include "game/combat/GunInfo.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/Station.h"
#include "game/services/AdsManager.h"
#include "game/ui/GunUICellView.h"
#include "game/ui/TopUI.h"
#include "game/ui/UiManager.h"
#include "game/ui/GunUIRowView.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"
#include "game/util/ZelvoUtility.h"

namespace game {

namespace {

// Shared id of the delayed shot, so a new preview or equip, or hiding the shop, can cancel a shot
// that has not started yet.
constexpr const char* kGunSelectedTween = "GunSelected";
// The large view fires for a second after an equip, then idles.
constexpr float kFireDelay = 0.1f;
constexpr float kIdleAfterFire = 1.0f;
// Above the shop's own drawing order, so its muzzle flashes show over it.
constexpr int kMuzzleSortingOrder = 60;
constexpr double kFlashSeconds = 0.06;

// Null when there is no level manager or it has no station, so both callers test the result.
Station* CurrentStation() {
  LevelManager* level = LevelManager::InstanceIfAny();
  return level != nullptr ? level->station : nullptr;
}

}  // namespace

void GunShop::OnCreate() {
  Singleton<GunShop>::OnCreate();
  if (closeButton != nullptr) {
    // Cleared first, so one press closes the shop once even if the button already had listeners.
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] { Close(); });
  }
}

bool GunShop::IsShowing() const { return Object().ActiveInScene(); }

// Rounds up so that a part-filled last row counts: 7 guns at 3 per row give (7 + 2) / 3 = 3 rows.
// The lower bound of 1 keeps a zero setting from dividing by zero.
int GunShop::RowCount() const {
  const int perRow = std::max(1, numberOfCellsPerRow);
  return (static_cast<int>(datas.size()) + perRow - 1) / perRow;
}

// Gun ids start at 1 and rows at 0, hence the minus one: gun 4 at 3 per row gives 3 / 3 = row 1,
// the second row. Id 0 would give -1 and is held at row 0.
int GunShop::StartRow() const {
  const int perRow = std::max(1, numberOfCellsPerRow);
  return std::max(0, GameManager::Instance().currentGunIndex - 1) / perRow;
}

void GunShop::Prepare() {
  const GameManager* gm = GameManager::InstanceIfAny();
  if (gm == nullptr || gm->gunData == nullptr) {
    return;
  }
  // The muzzle pool's sorting group, off until the shop shows (as after a visit).
  if (engine::SortingGroup* group = MuzzleSortingGroup(true)) {
    group->SetEnabled(false);
  }
  // Counts the placeholder too, so this is one more than Show will push and filling the list does
  // not reallocate.
  const std::size_t guns = gm->gunData->guns.size();
  datas.reserve(guns);
  if (scroller != nullptr) {
    // The size is unsigned, so subtracting from an empty table would wrap to a huge count.
    const std::size_t listed = guns > 0 ? guns - 1 : 0;  // entry 0 is the placeholder
    const std::size_t perRow = static_cast<std::size_t>(std::max(1, numberOfCellsPerRow));
    // The same rounding as RowCount, worked out from the table because datas is still empty before
    // the first Show: 10 entries list 9 guns, which is 3 rows.
    scroller->PrepareFor(static_cast<int>((listed + perRow - 1) / perRow), height);
  }
}

void GunShop::Show() {
  if (scroller != nullptr && scroller->Delegate() == nullptr) {
    scroller->SetDelegate(this);
  }
  // Rebuilt on each opening. The entries point into the game manager's gun table, so that table
  // must not be resized or replaced while the list uses them.
  datas.clear();
  if (const GunData* table = GameManager::Instance().gunData) {
    for (std::size_t id = 1; id < table->guns.size(); ++id) {
      datas.push_back(&table->guns[id]);
    }
  }
  // Starting on the gun in use means nothing is being previewed, which is why the preview marker
  // is hidden next.
  currentGunSelecting = GameManager::Instance().currentGunIndex;
  DisableSelecting();
  if (scroller != nullptr) {
    scroller->ReloadData();
  }
  // A frame later, when the list has laid out its rows for the viewport.
  engine::StartDelayed(*this, 0.0, [this] {
    if (scroller != nullptr && RowCount() > 0) {
      // The bound keeps the jump inside the list if the gun in use has an id beyond the table.
      scroller->JumpToIndex(std::min(StartRow(), RowCount() - 1));
    }
  });
}

void GunShop::OnEnable() {
  if (Station* station = CurrentStation()) {
    station->StopImmediateFix();
  }
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->ShowBanner();
  }
  // Asks for creation, so the flashes are ordered correctly even if Prepare has not made the
  // group.
  if (engine::SortingGroup* group = MuzzleSortingGroup(true)) {
    group->SetEnabled(true);
  }
  // Both flags are off: the view is loaded with the gun in use, but nothing is equipped and no
  // change effects play.
  AssignCurrentGun(GameManager::Instance().currentGunIndex, false, false);
  PlaySound(SingleSoundFx::OpenShopGun);
}

// Undoes OnEnable however the shop comes to be hidden, so Close needs no cleanup of its own for
// the station, the banner or the sorting group.
void GunShop::OnDisable() {
  GetScene().Tweens().Kill(kGunSelectedTween);
  if (currentGunGraphic != nullptr && currentGunGraphic->GetSkeletonData() != nullptr) {
    currentGunGraphic->SetAnimation(0, "Idle", false);
  }
  if (Station* station = CurrentStation()) {
    station->ContinueFix();
  }
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->VisibleBanner();
  }
  // Passes false so that hiding the shop does not add a group just to switch it off.
  if (engine::SortingGroup* group = MuzzleSortingGroup(false)) {
    group->SetEnabled(false);
  }
}

// Finds the sorting group on the pool's own object and, when isCreated is set, adds a missing one
// with its layer and order. Returns null without a pool, or when the group is missing and creation
// was not asked for.
engine::SortingGroup* GunShop::MuzzleSortingGroup(bool isCreated) {
  ObjectPooling* pools = ObjectPooling::InstanceIfAny();
  if (pools == nullptr || pools->playerMuzzlePooling == nullptr) {
    return nullptr;
  }
  engine::SceneObject& pool = pools->playerMuzzlePooling->Object();
  engine::SortingGroup* group = pool.GetComponent<engine::SortingGroup>();
  if (group == nullptr && isCreated) {
    group = &pool.AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName("FXUI");
    group->SetSortingOrder(kMuzzleSortingOrder);
  }
  return group;
}

void GunShop::Close() {
  PlaySound(SingleSoundFx::Tap);
  // No gun id is passed: a preview leaves the equipped index alone, so the last gun equipped is
  // the one that counts here.
  GameManager::Instance().AssignCurrentGunInfo(false);
  StopAllRoutines();
  // Deactivating the object leads to OnDisable, where the station crew resumes.
  Object().SetActive(false);
  if (UiManager* ui = UiManager::InstanceIfAny(); ui != nullptr && ui->topUi != nullptr) {
    ui->topUi->SetUpperOrDownBothCoinAndEgg(false);
  }
  if (ObjectPooling* pools = ObjectPooling::InstanceIfAny(); pools != nullptr && pools->playerMuzzlePooling) {
    pools->playerMuzzlePooling->ChangeScaleFxAfterChangeGun();
  }
}

void GunShop::AssignCurrentGun(int gunId, bool isNotStart, bool isWithEffect) {
  GameManager& gm = GameManager::Instance();
  const GunInfo* gun = gm.CurrentGunInfoBy(gunId);
  // Leaves before the barrier goes up, so an unknown id changes nothing and cannot leave the
  // screen blocked.
  if (gun == nullptr) {
    return;
  }
  UiManager* ui = UiManager::InstanceIfAny();
  if (ui != nullptr) {
    ui->ShowBarrier();
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(kGunSelectedTween);
  // Before the first gun is loaded there is nothing to idle; the load below starts it.
  if (currentGunGraphic != nullptr && currentGunGraphic->GetSkeletonData() != nullptr) {
    currentGunGraphic->SetAnimation(0, "Idle", false);
  }
  // The index has to change before RefreshVisibleCards below, because the cards compare their gun
  // with it to decide between "Using" and "Use".
  if (isWithEffect) {
    gm.AssignNewGunOnlyIndex(gunId);
  }
  if (currentGunNameText != nullptr) {
    currentGunNameText->SetText(gun->name);
  }
  if (currentGunImage != nullptr) {
    currentGunImage->SetSprite(gun->iconSelect);
  }
  if (currentGunGraphic != nullptr) {
    currentGunGraphic->SetSkeletonData(gun->dataAsset);
    currentGunGraphic->Initialize();
    if (currentGunGraphic->CurrentAnimationName().empty()) {
      currentGunGraphic->SetAnimation(0, "Idle", false);
    }
    engine::AnimationState& state = currentGunGraphic->State();
    // Zero means no subscription yet. Without removing the old one, each gun shown would add
    // another handler and a single "Fire" event would flash several times.
    if (fireListener_ != 0) {
      state.RemoveListener(fireListener_);
    }
    fireListener_ = state.AddEventListener([this](engine::TrackEntry&, const engine::EventData& event) {
      if (event.name != "Fire" || muzzleFxPos == nullptr) {
        return;
      }
      if (muzzleFlash != nullptr) {
        muzzleFlash->SetActive(true);
        engine::StartDelayedRealtime(*this, kFlashSeconds, [this] { muzzleFlash->SetActive(false); });
      }
      ObjectPooling* pools = ObjectPooling::InstanceIfAny();
      // The flash is chosen by the equipped index, which matches the gun in view because "Fire" is
      // started only after an equip.
      if (pools != nullptr && pools->playerMuzzlePooling != nullptr) {
        const engine::Transform& at = muzzleFxPos->GetTransform();
        pools->playerMuzzlePooling->Show(GameManager::Instance().currentGunIndex, at.Position(), at.EulerAngles(), -1);
      }
    });
  }
  if (isWithEffect) {
    // The tweened value is ignored; the tween serves as a 0.1 second timer that can be cancelled
    // by id. When it completes, "Fire" loops until the queued "Idle" takes over.
    tweens.FloatValue(0.0f, 1.0f, kFireDelay, [](float) {})
        .SetId(kGunSelectedTween)
        .SetTarget(&Object())
        .OnComplete([this] {
          if (currentGunGraphic != nullptr) {
            currentGunGraphic->SetAnimation(0, "Fire", true);
            currentGunGraphic->AddAnimation(0, "Idle", false, kIdleAfterFire);
          }
        });
    if (isNotStart) {
      PlaySound(SingleSoundFx::ChangeGun);
      if (changeGunFx != nullptr) {
        changeGunFx->Play();
      }
      if (currentGunGraphic != nullptr) {
        ZelvoUtility::PunchScale(currentGunGraphic->GetTransform());
      }
    }
    // All visible cards are refreshed, not just the tapped one, since the card of the gun used
    // before must go back to "Use".
    RefreshVisibleCards();
  }
  if (ui != nullptr) {
    ui->DisableBarrier();
  }
}

void GunShop::RefreshVisibleCards() {
  if (scroller != nullptr) {
    scroller->RefreshVisibleCells();
  }
}

// Expects a gun that is already unlocked. Once it is equipped it carries the in-use marker, so the
// preview marker is hidden.
void GunShop::AfterPurchase(const GunInfo& gun) {
  AssignCurrentGun(gun.Id(), true, true);
  DisableSelecting();
}

void GunShop::BuyByCoin(const GunInfo& gun) {
  // A gun priced in another currency is refused here, as is any purchase while a video is pending.
  if (gun.unlockType != UnlockType::Coin || IsVideoPending()) {
    return;
  }
  if (!GameManager::Instance().SpendAndUnlockGun(gun)) {
    return;  // too few coins, already owned, or the save refused it: nothing changed
  }
  AfterPurchase(gun);
}

void GunShop::BuyByEgg(const GunInfo& gun) {
  if (gun.unlockType != UnlockType::Egg || IsVideoPending()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  if (!GameManager::Instance().SpendAndUnlockGun(gun)) {
    return;
  }
  AfterPurchase(gun);
}

void GunShop::WatchVideo(GunUICellView& card) {
  if (card.gunInfo == nullptr || card.gunInfo->unlockType != UnlockType::AdsReward || IsVideoPending() ||
      card.gunInfo->IsUnlocked()) {
    return;
  }
  AdsManager* ads = AdsManager::InstanceIfAny();
  if (ads == nullptr) {
    return;
  }
  // The callbacks keep the id, not the card, because the card may show another gun by the time the
  // video ends.
  const int gunId = card.gunInfo->Id();
  // Set before the request, so that an answer arriving within the call itself is still recognised.
  videoGunId_ = gunId;
  ads->CheckAndShowVideoReward([this, gunId] { OnVideoDone(gunId); }, [this, gunId] {
    if (videoGunId_ == gunId) {
      videoGunId_ = 0;  // no video: nothing counted, the card stays as it was
    }
  });
}

void GunShop::OnVideoDone(int gunId) {
  if (videoGunId_ != gunId) {
    return;  // an answer to a request this shop no longer waits for
  }
  // Cleared before the lookup, so the shop accepts purchases again even if the gun is no longer
  // found.
  videoGunId_ = 0;
  const GunInfo* gun = GameManager::Instance().CurrentGunInfoBy(gunId);
  if (gun == nullptr) {
    return;
  }
  // Called once for each accepted answer. A true result is treated as the gun being unlocked, a
  // false one only as progress to redraw.
  const bool isDone = gun->UpdateCurrentAdsWatchedToUnlock();
  // The card that shows the gun now (the list may have been scrolled meanwhile).
  GunUICellView* card = nullptr;
  if (scroller != nullptr) {
    for (engine::ListCellView* row : scroller->VisibleCells()) {
      // The cast relies on the list holding only rows built from the shop's row template, whose
      // root carries a GunUIRowView.
      for (GunUICellView* slot : static_cast<GunUIRowView*>(row)->cellviews) {
        if (slot != nullptr && slot->gunInfo == gun) {
          card = slot;
        }
      }
    }
  }
  // May run after the punch has ended, so it looks the gun up again and checks that the shop is
  // still open. If it was closed meanwhile, the gun stays unlocked but is not equipped.
  const auto settle = [this, gunId, isDone] {
    const GunInfo* settled = GameManager::Instance().CurrentGunInfoBy(gunId);
    if (isDone && settled != nullptr && IsShowing()) {
      AfterPurchase(*settled);
    } else {
      RefreshVisibleCards();
    }
  };
  // With no card to animate, or the shop hidden, there is no punch to wait for, so the result is
  // settled at once.
  if (card == nullptr || card->actionButton == nullptr || !IsShowing()) {
    settle();
    return;
  }
  if (card->containerButton != nullptr) {
    card->containerButton->RemoveAllListeners();
  }
  ZelvoUtility::PunchScale(card->actionButton->GetTransform(), settle);
}

void GunShop::AssignSelectedPanel(engine::SceneObject& parent) {
  if (selectedPannel == nullptr) {
    return;
  }
  selectedPannel->SetParent(&parent, false);
  // As first child the marker comes before the card's icon, name and action button.
  selectedPannel->SetAsFirstSibling();
  selectedPannel->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  selectedPannel->GetTransform().SetLocalPosition({});
  selectedPannel->SetActive(true);
}

void GunShop::DisableSelected() {
  if (selectedPannel != nullptr) {
    selectedPannel->SetActive(false);
  }
}

// Takes the marker off a card that is being emptied, given another gun or destroyed. Left as that
// card's child, it would be destroyed along with it.
void GunShop::ReturnSelectedToParent() {
  if (selectedPannel == nullptr) {
    return;
  }
  if (IsShowing()) {
    selectedPannel->SetActive(false);
  }
  selectedPannel->SetParent(&Object(), false);
}

void GunShop::AssignSelectingPanel(engine::SceneObject& parent, int gunId) {
  // Recorded even without a marker object, since the cards compare their gun with it when they
  // give markers back.
  currentGunSelecting = gunId;
  if (selectingPannel == nullptr) {
    return;
  }
  // The gun in use already has its own marker, so after an equip the preview marker is hidden
  // instead of moved.
  if (gunId == GameManager::Instance().currentGunIndex) {
    selectingPannel->SetActive(false);
    return;
  }
  selectingPannel->SetParent(&parent, false);
  selectingPannel->SetAsFirstSibling();
  selectingPannel->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  selectingPannel->GetTransform().SetLocalPosition({});
  selectingPannel->SetActive(true);
}

void GunShop::DisableSelecting() {
  if (selectingPannel != nullptr) {
    selectingPannel->SetActive(false);
  }
}

void GunShop::ReturnSelectingToParent() {
  if (selectingPannel == nullptr) {
    return;
  }
  if (IsShowing()) {
    selectingPannel->SetActive(false);
  }
  selectingPannel->SetParent(&Object(), false);
}

int GunShop::CellCount(engine::RecyclingListView&) { return RowCount(); }

float GunShop::CellSize(engine::RecyclingListView&, int) { return height; }

void GunShop::FillCell(engine::RecyclingListView&, engine::ListCellView& cell, int dataIndex) {
  // Turns a row into the index of its first gun: row 2 at 3 per row starts at datas[6], which is
  // gun 7.
  static_cast<GunUIRowView&>(cell).SetData(datas, dataIndex * std::max(1, numberOfCellsPerRow));
}

}  // namespace game
