#pragma once
#include "engine/content/ComponentRegistry.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// Stages the end-of-level snapshot moment.
class CaptureImage : public AbstractSingleton<CaptureImage> {
  SINKHOLE_COMPONENT(CaptureImage)
 public:
  void TakeScreenShot() {}
  static void Describe(engine::ComponentTypeBuilder<CaptureImage>&) {}
};

}  // namespace game
