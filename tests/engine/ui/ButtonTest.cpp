// Buttons: when a click runs the listeners, how listeners may change the
// list while it runs, and presses routed from screen points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using UiButtonTest = testing::UiSceneTest;

// Each row changes one aspect of the button, its panel or the group, then expects Click's return
// value and the counter to agree: true with exactly one run, or false with none.
TEST_F(UiButtonTest, ClickRunsListenersOnlyWhenActiveEnabledAndInteractable) {
  Canvas& canvas = MakeCanvas();
  SceneObject& panel = MakeRect(canvas.Object(), "Panel", {}, {500.0f, 500.0f}).Object();
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  int clicks = 0;
  UiButton& button = MakeButton(panel, "Button", {}, {100.0f, 100.0f}, &clicks);

  struct Case {
    const char* what;
    // A lambda without captures converts to a plain function pointer, so the rows take the button
    // and the group as arguments instead of capturing them.
    void (*arrange)(UiButton&, CanvasGroup&);
    bool runs;
  };
  const Case cases[] = {
      {"plain", [](UiButton&, CanvasGroup&) {}, true},
      {"not interactable", [](UiButton& b, CanvasGroup&) { b.SetInteractable(false); }, false},
      {"group not interactable", [](UiButton&, CanvasGroup& g) { g.SetInteractable(false); }, false},
      {"group disabled",
       [](UiButton&, CanvasGroup& g) {
         // The interactable flag stays false while the group is disabled, so a click that gets
         // through shows that a disabled group's flag is ignored, not that the flag was put back.
         g.SetInteractable(false);
         g.SetEnabled(false);
       },
       true},
      {"object hidden", [](UiButton& b, CanvasGroup&) { b.Object().SetActive(false); }, false},
      {"parent hidden", [](UiButton& b, CanvasGroup&) { b.Object().Parent()->SetActive(false); }, false},
      {"component disabled", [](UiButton& b, CanvasGroup&) { b.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one scene, so every switch a row may touch is put back first, the panel
    // included because "parent hidden" reaches it through Parent(). Otherwise the button's flag
    // from "not interactable" would carry over and "group disabled", which expects a run, would
    // fail.
    button.SetInteractable(true);
    button.SetEnabled(true);
    button.Object().SetActive(true);
    panel.SetActive(true);
    group.SetEnabled(true);
    group.SetInteractable(true);
    clicks = 0;
    c.arrange(button, group);
    EXPECT_EQ(button.Click(), c.runs);
    EXPECT_EQ(clicks, c.runs ? 1 : 0);
  }
}

TEST_F(UiButtonTest, ListenersRunInOrderAndCanBeRemovedById) {
  Canvas& canvas = MakeCanvas();
  UiButton& button = MakeButton(canvas.Object(), "Button", {}, {100.0f, 100.0f}, nullptr);
  std::string log;
  button.AddListener([&log] { log += "a"; });
  // Only the middle listener's id is kept: removing it must leave the other two in their order, so
  // the second click appends "ac" to "abc".
  const int b = button.AddListener([&log] { log += "b"; });
  button.AddListener([&log] { log += "c"; });
  button.Click();
  EXPECT_EQ(log, "abc");
  button.RemoveListener(b);
  EXPECT_EQ(button.ListenerCount(), 2u);
  button.Click();
  EXPECT_EQ(log, "abcac");
  button.RemoveAllListeners();
  EXPECT_EQ(button.ListenerCount(), 0u);
  // With no listeners left Click still returns true: the result says that the button accepted the
  // click, not that something ran.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(log, "abcac");
}

TEST_F(UiButtonTest, AListenerReplacingTheListenersTakesEffectFromTheNextClick) {
  Canvas& canvas = MakeCanvas();
  UiButton& button = MakeButton(canvas.Object(), "Button", {}, {100.0f, 100.0f}, nullptr);
  std::vector<std::string> log;
  // The game's "every listener first replaces the button's listeners".
  button.AddListener([&] {
    log.push_back("old");
    // This listener removes itself and then goes on using its captures to add the next one, so the
    // button has to keep the running callable alive until it returns.
    button.RemoveAllListeners();
    button.AddListener([&] { log.push_back("new"); });
  });
  button.AddListener([&] { log.push_back("old-second"); });  // removed by the first before its turn
  button.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"old"}));
  button.Click();
  button.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"old", "new", "new"}));
  EXPECT_EQ(button.ListenerCount(), 1u);
}

TEST_F(UiButtonTest, ReplacingTheListenersAllocatesNothingFromTheFirstTime) {
  Canvas& canvas = MakeCanvas();
  UiButton& button = MakeButton(canvas.Object(), "Button", {}, {100.0f, 100.0f}, nullptr);
  int clicks = 0;
  // Counting starts after the button is made but before the first listener is added, so the very
  // first pass gets no warm-up.
  testsupport::AllocationCounter counter;
  // A popup's "replace this button's listener" when it shows, and a listener doing it from its click.
  for (int shown = 0; shown < 3; ++shown) {
    button.RemoveAllListeners();
    button.AddListener([&] {
      ++clicks;
      button.RemoveAllListeners();
      button.AddListener([&clicks] { ++clicks; });
    });
    button.AddListener([&clicks] { ++clicks; });
    // The first click runs the replacing listener and the second its replacement: 2 runs a pass, 6
    // over three passes.
    button.Click();
    button.Click();
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(clicks, 6) << "each showing: the replacing listener, then its replacement (the second is removed unrun)";
  // The loop holds two listeners at most, so the zero count above says nothing about longer lists;
  // this line separately caps the room at four.
  EXPECT_LE(UiButton::kListenerRoom, 4u) << "room for the listeners the game's buttons hold";
}

TEST_F(UiButtonTest, APressClicksWhenReleasedOverTheSameButton) {
  Canvas& canvas = MakeCanvas();
  int left = 0;
  int right = 0;
  MakeButton(canvas.Object(), "Left", {-200.0f, 0.0f}, {100.0f, 100.0f}, &left);
  UiButton& rightButton = MakeButton(canvas.Object(), "Right", {200.0f, 0.0f}, {100.0f, 100.0f}, &right);
  const Vector2 onLeft = Center({-200.0f, 0.0f});
  const Vector2 onRight = Center({200.0f, 0.0f});

  input.Tap(onLeft);
  EXPECT_EQ(left, 1);

  input.PointerDown(onLeft);
  input.PointerMove(onRight);
  input.PointerUp(onRight);  // slid off: neither clicks
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 0);

  input.PointerDown(onRight);
  EXPECT_TRUE(rightButton.IsPressed());
  // The button is 100 wide, so 30 to the right of its centre is still inside its half-width of 50.
  input.PointerMove(onRight + Vector2{30.0f, 0.0f});  // wandering within the button is fine
  input.PointerUp(onRight + Vector2{30.0f, 0.0f});
  EXPECT_FALSE(rightButton.IsPressed());
  EXPECT_EQ(right, 1);

  input.Tap(Center({0.0f, 300.0f}));  // empty space
  // One click on each side has been counted by now, so a sum still at 2 means that the tap on
  // empty space reached neither button.
  EXPECT_EQ(left + right, 2);
}

TEST_F(UiButtonTest, ATextOnAButtonPassesThePressToTheButton) {
  Canvas& canvas = MakeCanvas();
  int clicks = 0;
  UiButton& button = MakeButton(canvas.Object(), "Button", {}, {200.0f, 80.0f}, &clicks);
  // The label is centred and smaller than the button, 180 by 60 inside 200 by 80, so a tap at the
  // centre lands on both.
  RectTransform& label = MakeRect(button.Object(), "Label", {}, {180.0f, 60.0f});
  UiText& text = label.Object().AddComponent<UiText>("Exit level");
  text.SetRaycastTarget(true);  // the hit is the label; the button above it takes the press
  input.Tap(Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, ADisabledButtonSwallowsThePressAndAButtonHiddenMidPressNeverClicks) {
  Canvas& canvas = MakeCanvas();
  int below = 0;
  int above = 0;
  MakeButton(canvas.Object(), "Below", {}, {300.0f, 300.0f}, &below);
  // Made after "Below" under the same parent, this button lies on top of it at the centre, where
  // both could be hit.
  UiButton& top = MakeButton(canvas.Object(), "Above", {}, {100.0f, 100.0f}, &above);
  top.SetInteractable(false);
  // Neither counter may move: the button that is not interactable still takes the press, so it
  // does not fall through to the larger one beneath.
  input.Tap(Center());
  EXPECT_EQ(below, 0);
  EXPECT_EQ(above, 0);

  top.SetInteractable(true);
  input.PointerDown(Center());
  EXPECT_EQ(input.PressTarget(), &top);
  // Hiding the object drops the press target at once, before the release. The release then must
  // not click the hidden button, nor "Below", which is now the one under the pointer but did not
  // receive the press.
  top.Object().SetActive(false);
  EXPECT_EQ(input.PressTarget(), nullptr);
  input.PointerUp(Center());
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 0);
  EXPECT_FALSE(input.IsPointerDown());
}

TEST_F(UiButtonTest, OnlyOnePointerAtATime) {
  Canvas& canvas = MakeCanvas();
  int first = 0;
  int second = 0;
  MakeButton(canvas.Object(), "First", {-200.0f, 0.0f}, {100.0f, 100.0f}, &first);
  MakeButton(canvas.Object(), "Second", {200.0f, 0.0f}, {100.0f, 100.0f}, &second);
  input.PointerDown(Center({-200.0f, 0.0f}), 0);
  // Pointer 1 comes down while pointer 0 is still held, so it is ignored. Its release must neither
  // click "Second" nor end the first press, which still clicks "First" when pointer 0 lifts.
  input.PointerDown(Center({200.0f, 0.0f}), 1);
  input.PointerUp(Center({200.0f, 0.0f}), 1);
  EXPECT_EQ(second, 0);
  input.PointerUp(Center({-200.0f, 0.0f}), 0);
  EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace engine
