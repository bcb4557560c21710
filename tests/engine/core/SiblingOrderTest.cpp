// SetAsFirstSibling: the object moves to the front of its parent's children
// (the UI draws children in order, so it comes right over the parent's own
// graphic and under its siblings); the others keep their order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

TEST(SiblingOrder, FirstSiblingMovesToTheFrontAndKeepsTheRestInOrder) {
  Scene scene(1);
  SceneObject& parent = scene.CreateObject("Card");
  SceneObject& a = scene.CreateObject("Icon", &parent);
  SceneObject& b = scene.CreateObject("Name", &parent);
  SceneObject& marker = scene.CreateObject("Marker", &parent);
  marker.SetAsFirstSibling();
  EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&marker, &a, &b}));
  marker.SetAsFirstSibling();  // already first
  EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&marker, &a, &b}));
  b.SetAsFirstSibling();
  EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&b, &marker, &a}));
  parent.SetAsFirstSibling();  // a root: nothing to do
  EXPECT_EQ(parent.Parent(), nullptr);
}

}  // namespace
}  // namespace engine
