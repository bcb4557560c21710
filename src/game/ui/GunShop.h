// The gun shop: a grid of gun cards (rows of numberOfCellsPerRow in a
// recycling list) above a large animated view of the gun shown, opened from
// the home screen between levels.
//
//   open (StopImmediateFix, banner, muzzle pool drawn above the UI, show the
//   gun in use) -> tap a card: preview it in the large view
//               -> tap its button: buy (coins, eggs), watch a video, equip
//   close -> the train mounts the equipped gun (not the one previewed last),
//            the station crew fixes on (ContinueFix), the banner goes
//
// A coin or egg purchase pays and unlocks as one write to the store
// (GameManager::SpendAndUnlockGun), so a stop between the two can leave
// neither half. While a video for a card is under way the shop takes no
// other purchase or video press, and a video that ends counts once for the
// gun it was asked for, whichever card shows that gun by then.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/ListViewDelegate.h"
#include "game/core/Singleton.h"
#include "game/ui/ButtonShopType.h"

namespace engine {
class ParticleEffect;
class RecyclingListView;
class SceneObject;
class SortingGroup;
class UiButton;
class UiImage;
class UiSkeleton;
class UiText;
}  // namespace engine

namespace game {

class GunUICellView;
struct GunInfo;

class GunShop : public Singleton<GunShop>, public engine::ListViewDelegate {
 public:
  // Fills the list and opens it on the row of the gun in use (the screen
  // manager's ShowGunShop makes the shop visible first).
  // Room for the game manager's gun table and the list's rows to show it,
  // and the muzzle pool's sorting group made (a set-up step).
  void Prepare();
  void Show();
  // Shows gun gunId in the large view; with isWithEffect also equips it
  // (and, when isNotStart, plays the change's sound, burst and punch).
  void AssignCurrentGun(int gunId, bool isNotStart, bool isWithEffect);
  // Pay and unlock, then equip; nothing when it cannot be paid.
  void BuyByCoin(const GunInfo& gun);
  void BuyByEgg(const GunInfo& gun);
  // One more rewarded video towards the card's gun (nothing while one is under way).
  void WatchVideo(GunUICellView& card);
  // The close button's press.
  void Close();

  const std::string& ButtonSprite(ButtonShopType type) const { return buttonSprites[static_cast<int>(type)]; }

  // The two markers, moved between cards.
  void AssignSelectedPanel(engine::SceneObject& parent);
  void DisableSelected();
  void ReturnSelectedToParent();
  void AssignSelectingPanel(engine::SceneObject& parent, int gunId);
  void DisableSelecting();
  void ReturnSelectingToParent();

  // The cards' guns: the gun table without entry 0 (gun k at k - 1).
  const std::vector<const GunInfo*>& Datas() const { return datas; }
  int RowCount() const;
  // The row the list opens on: that of the gun in use.
  int StartRow() const;
  bool IsVideoPending() const { return videoGunId_ != 0; }
  bool IsShowing() const;

  // ListViewDelegate: rows of cards.
  int CellCount(engine::RecyclingListView& list) override;
  float CellSize(engine::RecyclingListView& list, int dataIndex) override;
  void FillCell(engine::RecyclingListView& list, engine::ListCellView& cell, int dataIndex) override;

  engine::RecyclingListView* scroller = nullptr;
  engine::Prefab rowViewTemplate;
  int numberOfCellsPerRow = 3;
  float height = 300.0f;
  std::array<std::string, kButtonShopTypeCount> buttonSprites{"button_blue", "button_yellow", "button_green",
                                                              "button_gray"};
  engine::UiSkeleton* currentGunGraphic = nullptr;
  engine::UiButton* closeButton = nullptr;
  engine::SceneObject* selectedPannel = nullptr;
  engine::SceneObject* selectingPannel = nullptr;
  engine::SceneObject* muzzleFxPos = nullptr;
  engine::UiText* currentGunNameText = nullptr;
  engine::ParticleEffect* changeGunFx = nullptr;
  int currentGunSelecting = 0;
  // The large view's picture (the gun's icon, for front ends that draw no
  // skeletons) and the flash it shows on each "Fire" beside the pool's.
  engine::UiImage* currentGunImage = nullptr;
  engine::SceneObject* muzzleFlash = nullptr;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<const GunInfo*> datas;
  void RefreshVisibleCards();
  void AfterPurchase(const GunInfo& gun);
  void OnVideoDone(int gunId);
  engine::SortingGroup* MuzzleSortingGroup(bool isCreated);

  int videoGunId_ = 0;   // the gun whose video is under way, 0 for none
  int fireListener_ = 0; // the large view's "Fire" subscription
};

}  // namespace game
