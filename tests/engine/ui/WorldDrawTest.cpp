// The world draw model: sorting layers and orders, sorting groups, the
// height rule, sprite sizes, world texts, and a draw list that stays
// consistent and allocation-free while pools switch renderers on and off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/SortingGroup.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using testing::ExpectNear;

// Builds world renderers in a scene and checks the order and contents of the draw list, along with
// sprite sizes, text runs and image fills. The fixture sets up three layers from back to front,
// and Sprite places a renderer in one of them. DrawOrderNames rebuilds the list on each call, so a
// change to a layer, order or active state shows in the next call. The list is kept in the
// fixture, which lets the churn test reuse its storage.
class UiWorldDrawTest : public testing::UiSceneTest {
 protected:
  UiWorldDrawTest() { ui.Layers().SetLayers({"Background", "GamePlay", "FXUI"}); }

  SpriteRenderer& Sprite(std::string_view name, std::string_view layer, int order, SceneObject* parent = nullptr) {
    SpriteRenderer& sprite = scene.CreateObject(name, parent).AddComponent<SpriteRenderer>("enemy");
    sprite.SetSortingLayerName(layer);
    sprite.SetSortingOrder(order);
    return sprite;
  }

  // Returns the names from back to front. The pointers left in drawList belong to the scene and
  // are valid only while their renderers live.
  std::vector<std::string> DrawOrderNames() {
    ui.BuildWorldDrawList(drawList);
    std::vector<std::string> names;
    for (const Renderer2D* renderer : drawList) {
      names.push_back(renderer->Object().Name());
    }
    return names;
  }

  std::vector<Renderer2D*> drawList;
};

TEST(UiSortingOrderTest, HeightGivesTheOrderTruncatedTowardZero) {
  struct Case {
    float y;
    int order;
  };
  // The order is the height times -10 with the fraction dropped: 1.05 gives -10.5 and so -10, and
  // -0.35 gives 3. Rounding down would turn the first into -11 and 0.09 into -1.
  for (const Case c : {Case{1.05f, -10}, Case{-0.35f, 3}, Case{0.0f, 0}, Case{-2.0f, 20}, Case{0.09f, 0}}) {
    EXPECT_EQ(Renderer2D::SortingOrderForHeight(c.y), c.order) << c.y;
  }
}

TEST_F(UiWorldDrawTest, RenderersDrawByLayerThenOrderThenFirstEnabled) {
  Sprite("A", "GamePlay", 5);
  Sprite("B", "Background", 100);
  Sprite("C", "FXUI", -5);
  Sprite("D", "GamePlay", -3);
  SpriteRenderer& e = Sprite("E", "GamePlay", 5);
  SpriteRenderer& hidden = Sprite("Hidden", "GamePlay", 0);
  hidden.Object().SetActive(false);
  SpriteRenderer& off = Sprite("Off", "GamePlay", 0);
  off.SetEnabled(false);
  // Layer comes first: C is last despite its order of -5, and B is first despite 100. A and E tie
  // at 5, so the one enabled first leads. The inactive and the disabled sprites are absent.
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"B", "D", "A", "E", "C"}));

  // The enemy moving layers while it crosses the gate.
  e.SetSortingLayerName("Background");
  // E keeps its order of 5, which puts it ahead of B's 100 within Background.
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"E", "B", "D", "A", "C"}));
}

TEST_F(UiWorldDrawTest, ASortingGroupDrawsItsRenderersAsOneBlock) {
  SceneObject& effect = scene.CreateObject("Effect");
  SortingGroup& group = effect.AddComponent<SortingGroup>();
  group.SetSortingLayerName("GamePlay");
  group.SetSortingOrder(0);
  Sprite("Front", "GamePlay", 100, &effect);
  Sprite("Back", "GamePlay", -100, &effect);
  Sprite("Lone", "GamePlay", 1);
  // The whole block sorts at the group's order of 0, ahead of Lone at 1. The children's orders of
  // -100 and 100 count only inside the block.
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Back", "Front", "Lone"}));
  // Without the group the children compete on their own orders, so Lone at 1 falls between -100
  // and 100.
  group.SetEnabled(false);
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Back", "Lone", "Front"}));
}

TEST_F(UiWorldDrawTest, AnUnknownLayerDrawsFirstAndIsReportedOnce) {
  testsupport::LogCapture log;
  Sprite("Stray", "Nowhere", 0);
  Sprite("Known", "GamePlay", -50);
  // Stray comes first although its order of 0 is above Known's -50, so the unknown layer decides
  // it. The second build checks that the warning is not repeated.
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Stray", "Known"}));
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Stray", "Known"}));
  const std::string text = log.Text();
  EXPECT_NE(text.find("Nowhere"), std::string::npos);
  // The first and last match being the same place means the name was logged exactly once.
  EXPECT_EQ(text.find("Nowhere"), text.rfind("Nowhere"));

  ui.Layers().Add("Nowhere");  // the table grew: the name resolves now, in front
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Known", "Stray"}));
}

TEST_F(UiWorldDrawTest, PoolChurnKeepsTheDrawListExactAndAllocatesNothing) {
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 300; ++i) {
    sprites.push_back(&Sprite("Enemy", "GamePlay", 0));
  }
  // Room for more than the 300 sprites, so filling the list cannot make it grow while allocations
  // are counted.
  drawList.reserve(400);
  const auto churn = [&](int frame) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      SpriteRenderer& sprite = *sprites[i];
      // Each sprite flips between active and inactive once every seven frames, a different seventh
      // of them each frame.
      if ((i + static_cast<std::size_t>(frame)) % 7 == 0) {
        sprite.Object().SetActive(!sprite.Object().ActiveSelf());
      }
      // The remainder runs from 0 to 89, so heights span -4.5 to 4.4 and orders change from frame
      // to frame.
      sprite.SetSortingOrder(
          Renderer2D::SortingOrderForHeight(static_cast<float>((i * 37 + frame) % 90) * 0.1f - 4.5f));
    }
    ui.BuildWorldDrawList(drawList);
  };
  // Twenty uncounted frames flip each sprite at least twice, so storage can reach its working size
  // first.
  for (int frame = 0; frame < 20; ++frame) {
    churn(frame);
  }
  testsupport::AllocationCounter counter;
  for (int frame = 20; frame < 220; ++frame) {
    churn(frame);
    driver.Step();
  }
  EXPECT_EQ(counter.Count(), 0u);

  std::size_t active = 0;
  for (const SpriteRenderer* sprite : sprites) {
    active += sprite->Object().ActiveInScene() ? 1 : 0;
  }
  // The count is taken from the objects themselves, so a renderer left in the list, missed or
  // added twice would show up.
  ASSERT_EQ(drawList.size(), active);
  for (std::size_t i = 1; i < drawList.size(); ++i) {
    // All sprites share one layer, so the order alone must never fall along the list.
    EXPECT_LE(drawList[i - 1]->SortingOrder(), drawList[i]->SortingOrder());
  }
}

TEST_F(UiWorldDrawTest, SpriteSizesComeFromTheCatalogue) {
  ui.Sprites().RegisterCentered("enemy", 200.0f, 100.0f);
  ui.Sprites().RegisterCentered("hd", 200.0f, 100.0f, 200.0f);
  SpriteRenderer& sprite = Sprite("Enemy", "GamePlay", 0);
  // Size is pixels over pixels per unit: 200 by 100 at the default 100 gives 2 by 1, and at 200 it
  // halves.
  ExpectNear(sprite.LocalSize(), {2.0f, 1.0f});
  sprite.SetSprite("hd");
  ExpectNear(sprite.LocalSize(), {1.0f, 0.5f});
  sprite.SetSprite("missing");
  ExpectNear(sprite.LocalSize(), {0.0f, 0.0f});
  // A sliced sprite takes the size it is given, so even the missing sprite, which measured zero,
  // now has one.
  sprite.SetDrawMode(SpriteDrawMode::Sliced);
  sprite.SetSize({3.0f, 0.25f});
  ExpectNear(sprite.LocalSize(), {3.0f, 0.25f});
}

TEST_F(UiWorldDrawTest, NativeSizeAndPivotOfUiImagesComeFromTheCatalogue) {
  SpriteInfo icon;
  icon.width = 64.0f;
  icon.height = 32.0f;
  icon.pivot = {16.0f, 8.0f};
  ui.Sprites().Register("gun_icon", icon);
  icon.pixelsPerUnit = 200.0f;
  ui.Sprites().Register("gun_icon_hd", icon);

  Canvas& canvas = MakeCanvas();
  UiImage& image = MakeImage(canvas.Object(), "Icon", {}, {10.0f, 10.0f});
  image.SetSprite("gun_icon");
  EXPECT_TRUE(image.SetNativeSize());
  ExpectNear(image.GetRectTransform().Size(), {64.0f, 32.0f});
  // The pivot is registered in pixels and normalised by the size: 16 / 64 and 8 / 32 are both
  // 0.25.
  ExpectNear(ui.Sprites().Find("gun_icon")->NormalizedPivot(), {0.25f, 0.25f});
  image.SetSprite("gun_icon_hd");
  image.SetNativeSize();
  // Twice the pixels per unit halves the native size, from 64 by 32 to 32 by 16.
  ExpectNear(image.GetRectTransform().Size(), {32.0f, 16.0f});

  testsupport::LogCapture log;
  image.SetSprite("no_such_icon");
  // An unknown sprite returns false, leaves the previous size alone and logs the name.
  EXPECT_FALSE(image.SetNativeSize());
  ExpectNear(image.GetRectTransform().Size(), {32.0f, 16.0f});
  EXPECT_NE(log.Text().find("no_such_icon"), std::string::npos);
}

TEST_F(UiWorldDrawTest, WorldTextsKeepTheirTagsAndSort) {
  TextMesh& reward = scene.CreateObject("Reward").AddComponent<TextMesh>();
  // The tag arrives as an argument, yet it still becomes an icon, because runs are parsed from the
  // finished string.
  reward.SetTextFormatted("+{}{}", 5, "<sprite name=coin1>");
  EXPECT_EQ(reward.Text(), "+5<sprite name=coin1>");
  ASSERT_EQ(reward.Runs().size(), 2u);
  EXPECT_EQ(reward.Runs()[1].kind, TextRunKind::Icon);
  EXPECT_EQ(reward.Runs()[1].value, "coin1");
  EXPECT_EQ(reward.Kind(), Renderer2DKind::Text);
  reward.SetSortingLayerName("FXUI");
  Sprite("Enemy", "GamePlay", 50);
  // FXUI lies in front of GamePlay, so the text is drawn last even though the sprite's order is
  // 50.
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Enemy", "Reward"}));
}

TEST_F(UiWorldDrawTest, AnImagesFillShowsItsShareFromTheOrigin) {
  Canvas& canvas = MakeCanvas();
  UiImage& bar = MakeImage(canvas.Object(), "Bar", {}, {200.0f, 20.0f});
  bar.SetType(ImageType::Filled);
  bar.SetFillAmount(0.25f);
  // The bar spans -100 to 100 in x. A quarter of 200 is 50, measured from the left edge here and
  // ending at the right edge with origin 1, which starts it at 50.
  EXPECT_EQ(bar.FilledLocalRect(), (Rect{-100.0f, -10.0f, 50.0f, 20.0f}));
  bar.SetFillOrigin(1);
  EXPECT_EQ(bar.FilledLocalRect(), (Rect{50.0f, -10.0f, 50.0f, 20.0f}));
  bar.SetFillMethod(FillMethod::Vertical);
  bar.SetFillAmount(1.5f);  // clamped
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
  // A full fill covers the whole rectangle, whatever the method or origin.
  EXPECT_EQ(bar.FilledLocalRect(), (Rect{-100.0f, -10.0f, 200.0f, 20.0f}));
}

}  // namespace
}  // namespace engine
