// The confirm popup runs only the action of its latest showing, whichever
// button is pressed, and hides before it runs it (an action that opens the
// popup again leaves it open). The home screen's skin shop says "coming soon".
#include "game/ui/Popup.h"

#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/GunShopRig.h"
#include "game/ui/Home.h"
#include "game/ui/PopupMessages.h"

namespace game {
namespace {

struct PopupRig {
  PopupRig() : rig(store) {}
  Popup& Confirm() { return *rig.refs.noticePopup; }
  engine::MemoryStore store;
  testsupport::GunShopRig rig;
};

TEST(Popup, ShownTwiceOnlyTheSecondCallersActionRuns) {
  struct Case {
    const char* name;
    bool isTwoButtons;
    bool pressYes;
  };
  for (const Case& c : {Case{"notice, its one button", false, true}, Case{"confirm, yes", true, true},
                        Case{"confirm, no", true, false}}) {
    SCOPED_TRACE(c.name);
    PopupRig p;
    Popup& popup = p.Confirm();
    int first = 0;
    int second = 0;
    auto show = [&](int& counter) {
      if (c.isTwoButtons) {
        popup.ShowConfirmWithAction("Title", "Text", "Yes", "No", [&counter] { ++counter; }, [&counter] { ++counter; });
      } else {
        popup.ShowConfirmToClose("", "Text", "OK", [&counter] { ++counter; });
      }
    };
    show(first);
    show(second);
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.noButton->Object().ActiveSelf(), c.isTwoButtons);
    ASSERT_TRUE((c.pressYes ? popup.yesButton : popup.noButton)->Click());
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A second press of a closed popup runs nothing.
    EXPECT_FALSE(popup.yesButton->Click());
    EXPECT_EQ(second, 1);
  }
}

TEST(Popup, AnEmptyTitleReadsNoticeAndAnActionMayOpenThePopupAgain) {
  PopupRig p;
  Popup& popup = p.Confirm();
  int again = 0;
  popup.ShowConfirmToClose("", "First", "OK", [&] { popup.ShowConfirmToClose("Again", "Second", "OK", [&] { ++again; }); });
  EXPECT_EQ(popup.titleText->Text(), "Notice");
  ASSERT_TRUE(popup.yesButton->Click());
  ASSERT_TRUE(popup.IsShowing()) << "the action's own showing stays up";
  EXPECT_EQ(popup.Message(), "Second");
  ASSERT_TRUE(popup.yesButton->Click());
  EXPECT_EQ(again, 1);
  EXPECT_FALSE(popup.IsShowing());
}

TEST(Popup, TheSkinShopSaysComingSoon) {
  PopupRig p;
  ASSERT_TRUE(p.rig.refs.home->skinShopButton->Click());
  Popup& popup = p.Confirm();
  ASSERT_TRUE(popup.IsShowing());
  EXPECT_EQ(popup.Title(), "Notice");
  EXPECT_EQ(popup.Message(), PopupMessages::ComingSoon);
  EXPECT_EQ(popup.yesText->Text(), "OK");
  EXPECT_TRUE(popup.yesButton->Click());
  EXPECT_FALSE(popup.IsShowing());
  EXPECT_TRUE(p.rig.refs.uiManager->IsHomeShown());
}

}  // namespace
}  // namespace game
