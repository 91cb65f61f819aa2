/*
 * Declares a label that is filled once through AssignValue and then removes itself through
 * DestroyIt.
 */
#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

namespace game {

// The floating "+3" that rises where an object was swallowed.
class TextObject : public engine::Component {
  SINKHOLE_COMPONENT(TextObject)
 public:
  engine::Ref<engine::TextMesh> textMeshPro;

  // The sign comes from plus alone, so value is a magnitude: 3 with false reads "-3".
  void AssignValue(int value, bool plus);
  void DestroyIt();

  static void Describe(engine::ComponentTypeBuilder<TextObject>& t) {
    t.Field("textMeshPro", &TextObject::textMeshPro).Method("DestroyIt", &TextObject::DestroyIt);
  }
};

}  // namespace game
