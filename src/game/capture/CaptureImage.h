#pragma once
#include "engine/content/ComponentRegistry.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// Stages the end-of-level snapshot moment.
class CaptureImage : public AbstractSingleton<CaptureImage> {
  SINKHOLE_COMPONENT(CaptureImage)
 public:
  // Shows the overlay wait - 0.75 s from now, the shutter 0.2 s later, hides it at wait.
  void TakeScreenshot(float /*wait*/) {}
  static void Describe(engine::ComponentTypeBuilder<CaptureImage>&) {}
};

}  // namespace game
