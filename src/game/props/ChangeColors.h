#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Shows one colour variant of a prop, drawn at random when it is created.
class ChangeColors : public engine::Component {
  SINKHOLE_COMPONENT(ChangeColors)
 public:
  bool isRandomizeColors = false;
  std::vector<engine::Ref<engine::GameObject>> colors;  // the variants, usually children of the prop

  void Awake() override;

  static void Describe(engine::ComponentTypeBuilder<ChangeColors>& t);
};

}  // namespace game
