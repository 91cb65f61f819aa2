#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

// Fits the main camera to the screen once, at creation: screens narrower
// than 9:16 portrait get a proportionally taller view so the level's width
// still shows, every screen gets a 15 % margin, and the four boundary
// objects can be moved to the edges of the fitted view.
class CameraResize : public engine::Component {
  SINKHOLE_COMPONENT(CameraResize)
 public:
  static constexpr float kTargetAspect = 0.5625f;  // 9:16 portrait
  static constexpr float kMargin = 1.15f;

  float camSize = 5.f;  // the camera's size at creation; also the smallest fitted size
  engine::Ref<engine::Camera> mainCamera;
  float referenceOrthographicSize = 0.f;
  float targetAspectRatio = 0.f;
  float currentAspectRatio = 0.f;
  float adjustedSize = 0.f;
  bool isBounds = false;
  std::vector<engine::Ref<engine::Transform>> allBounds;  // left, right, bottom, top

  void Awake() override;

  // The fitted size for a designed size and a screen's width / height.
  static float FittedSize(float designedSize, float screenAspect);

  static void Describe(engine::ComponentTypeBuilder<CameraResize>& t) {
    t.Field("camSize", &CameraResize::camSize)
        .Field("mainCamera", &CameraResize::mainCamera)
        .Field("referenceOrthographicSize", &CameraResize::referenceOrthographicSize)
        .Field("targetAspectRatio", &CameraResize::targetAspectRatio)
        .Field("currentAspectRatio", &CameraResize::currentAspectRatio)
        .Field("adjustedSize", &CameraResize::adjustedSize)
        .Field("isBounds", &CameraResize::isBounds)
        .Field("allBounds", &CameraResize::allBounds);
  }
};

}  // namespace game
