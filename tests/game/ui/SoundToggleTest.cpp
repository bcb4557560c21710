// The settings popup's switches show what is stored (a missing switch is on)
// and a press flips, stores and applies it; the popup names the version.
#include "game/ui/SoundToggle.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/GunShopRig.h"
#include "game/ui/Home.h"
#include "game/ui/SettingPopup.h"

namespace game {
namespace {

TEST(SoundToggle, ASwitchStoredOffShowsOffAndAPressTurnsItOn) {
  engine::MemoryStore store;
  // Stored before the rig is built, so the game starts with the effects off. The music key is left
  // unset to exercise the default.
  store.SetInt(SoundToggleKey(SoundToggleType::SoundFxValue), 0);
  testsupport::GunShopRig rig(store);
  ASSERT_TRUE(rig.refs.home->settingButton->Click());
  SettingPopup& setting = *rig.refs.settingPopup;
  ASSERT_TRUE(setting.IsShowing());
  EXPECT_EQ(setting.versionText->Text(), "Ver " + std::string(AnalyticsEvents::BuildVersion()));

  // The switches are held in a fixed order, music then effects, and each one's sprites and handle
  // places are indexed by the stored value: 0 for off, 1 for on.
  SoundToggle& music = *setting.soundToggles[0];
  SoundToggle& effects = *setting.soundToggles[1];
  EXPECT_EQ(music.ShownValue(), 1) << "never stored: on";
  EXPECT_EQ(music.bg->Sprite(), music.onOffSprite[1]);
  ASSERT_EQ(effects.ShownValue(), 0);
  EXPECT_EQ(effects.bg->Sprite(), effects.onOffSprite[0]);
  EXPECT_EQ(effects.handleObj->AnchoredPosition().x, effects.onOffTrans[0].x);

  ASSERT_TRUE(effects.myButton->Click());
  EXPECT_EQ(effects.ShownValue(), 1);
  EXPECT_EQ(effects.bg->Sprite(), effects.onOffSprite[1]);
  EXPECT_EQ(effects.handleObj->AnchoredPosition().x, effects.onOffTrans[1].x);
  // The fallback of -1 is neither switch value, so a key that was never written cannot pass for a
  // stored one.
  EXPECT_EQ(store.GetInt(SoundToggleKey(SoundToggleType::SoundFxValue), -1), 1);
  EXPECT_EQ(rig.refs.soundManager->soundFxValue, 1);

  // The music was on only by default, so this first press has to write a 0 where no key existed.
  ASSERT_TRUE(music.myButton->Click());
  EXPECT_EQ(store.GetInt(SoundToggleKey(SoundToggleType::BgMusicValue), -1), 0);
  EXPECT_EQ(rig.refs.soundManager->bgMusicValue, 0);

  // Closed and opened again, the switches read the store afresh.
  ASSERT_TRUE(setting.closeButton->Click());
  // Closing takes some time, so the popup is given a second before it is expected to be gone.
  rig.Step(1.0);
  EXPECT_FALSE(setting.IsShowing());
  ASSERT_TRUE(rig.refs.home->settingButton->Click());
  EXPECT_EQ(music.ShownValue(), 0);
  EXPECT_EQ(effects.ShownValue(), 1);
}

}  // namespace
}  // namespace game
