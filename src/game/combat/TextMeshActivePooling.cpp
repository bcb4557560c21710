/*
 * Both Show overloads go through Place, which takes a copy from the pool and moves it to the
 * point, and then write its text; when there is no copy, or it has no text mesh, nothing is
 * written.
 */
#include "game/combat/TextMeshActivePooling.h"

#include "engine/ui/TextMesh.h"

namespace game {

DamageChild* TextMeshActivePooling::Place(const engine::Vector3& point) {
  DamageChild* copy = GetObjPossible();
  if (copy != nullptr) {
    copy->GetTransform().SetPosition(point);
  }
  return copy;
}

void TextMeshActivePooling::Show(const engine::Vector3& point, int coinReward) {
  DamageChild* copy = Place(point);
  if (copy != nullptr && copy->textMesh != nullptr) {
    copy->textMesh->SetTextFormatted("+{}{}", coinReward, Common::CoinSprite);
  }
}

void TextMeshActivePooling::Show(const engine::Vector3& point, std::string_view content) {
  DamageChild* copy = Place(point);
  if (copy != nullptr && copy->textMesh != nullptr) {
    copy->textMesh->SetText(content);
  }
}

}  // namespace game
