#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

// The loading bar that fills in three seconds before the gameplay scene.
class Splash : public engine::Component {
  SINKHOLE_COMPONENT(Splash)
 public:
  engine::Ref<engine::Image> fillBar;

  void Start() override;
  engine::Routine LoadGame();

  static void Describe(engine::ComponentTypeBuilder<Splash>& t) { t.Field("fillBar", &Splash::fillBar); }
};

}  // namespace game
