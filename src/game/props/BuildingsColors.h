#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Carries the same settings as ChangeColors for building templates, and leaves every variant as authored.
class BuildingsColors : public engine::Component {
  SINKHOLE_COMPONENT(BuildingsColors)
 public:
  bool isRandomizeColors = false;
  std::vector<engine::Ref<engine::GameObject>> colors;

  static void Describe(engine::ComponentTypeBuilder<BuildingsColors>& t) {
    t.Field("isRandomizeColors", &BuildingsColors::isRandomizeColors).Field("colors", &BuildingsColors::colors);
  }
};

}  // namespace game
