/*
 * Places the label just below its parent, starts the rise, then detaches it; the local position
 * must be set while the parent is still there.
 */
#include "game/hole/TextObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game {

void TextObject::AssignValue(int value, bool plus) {
  if (value == 0) world().Destroy(gameObject());
  transform().SetLocalPosition({0.f, -1.f, 0.f});
  if (auto* label = textMeshPro.get()) label->text = (plus ? "+" : "-") + std::to_string(value);
  // The callback holds a Ref and checks it, since the label may be gone before the tween ends.
  engine::TweenLocalHeight(transform(), 3.f, 1.f).OnComplete([self = engine::Ref<TextObject>(this)] {
    if (auto* t = self.get()) t->DestroyIt();
  });
  // Stays where it appeared instead of following the hole.
  transform().SetParent(nullptr, true);
}

void TextObject::DestroyIt() {
  world().Destroy(gameObject());
}

}  // namespace game
