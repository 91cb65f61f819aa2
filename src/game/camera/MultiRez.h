#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

// Sets the canvas scaler's width-or-height blend from the screen's shape once,
// at creation: tall phones (width / height 0.439) match the width, squat
// screens (0.75) the height, linear in between and unclamped beyond.
class MultiRez : public engine::Component {
  SINKHOLE_COMPONENT(MultiRez)
 public:
  engine::Ref<engine::CanvasScaler> canvasObj;

  void Awake() override;

  // width / height in single precision, to 3 decimals with halves to even.
  static double RoundedRatio(int width, int height);
  static float BlendFor(int width, int height);

  static void Describe(engine::ComponentTypeBuilder<MultiRez>& t) { t.Field("canvasObj", &MultiRez::canvasObj); }
};

}  // namespace game
