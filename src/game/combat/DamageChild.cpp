#include "game/combat/DamageChild.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextMesh.h"

namespace game {

void DamageChild::Deactivative() { Object().SetActive(false); }

void DamageChild::OnEnable() {
  engine::TweenManager& tweens = GetScene().Tweens();
  // The pool sets the position after activation, in the same frame; the rise
  // is relative, read when the tween first steps, so it starts from there.
  tweens.MoveY(GetTransform(), riseHeight, lifeTime)
      .SetRelative()
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(&Object())
      .OnComplete([this] { Deactivative(); });
  if (textMesh != nullptr) {
    textMesh->SetAlpha(1.0f);
    engine::TextMesh* text = textMesh;
    const float fade = std::clamp(fadeDuration, 0.0f, lifeTime);
    tweens.Fade([text] { return text->Alpha(); }, [text](float a) { text->SetAlpha(a); }, 0.0f, fade)
        .SetDelay(lifeTime - fade)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&Object());
  }
}

void DamageChild::OnDisable() { GetScene().Tweens().Kill(Object()); }

}  // namespace game
