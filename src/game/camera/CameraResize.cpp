/*
 * Enlarges an orthographic camera's view on narrow screens and can line boundary objects up with
 * its edges. Awake repeats FittedSize's arithmetic inline, keeping the steps in fields, so a
 * change to one belongs in both.
 */
#include "game/camera/CameraResize.h"

#include <algorithm>

namespace game {

float CameraResize::FittedSize(float designedSize, float screenAspect) {
  // Designed size 5 at aspect 0.45 gives 5 / 0.8 = 6.25, then 7.1875 with the margin; at 0.75 the
  // candidate 3.75 loses to 5, giving 5.75.
  const float candidate = designedSize / (screenAspect / kTargetAspect);
  return std::max(candidate, designedSize) * kMargin;
}

void CameraResize::Awake() {
  engine::Camera* camera = engine::Camera::main();
  mainCamera = camera;
  if (!camera) return;
  camSize = camera->orthographicSize;
  targetAspectRatio = kTargetAspect;
  referenceOrthographicSize = camera->orthographicSize;
  const glm::vec2 screen = camera->screenSize();
  currentAspectRatio = screen.x / screen.y;
  const float candidate = referenceOrthographicSize / (currentAspectRatio / targetAspectRatio);
  adjustedSize = std::max(candidate, camSize) * kMargin;
  // Overwrites the size read above, so a second run would apply the margin again.
  camera->orthographicSize = adjustedSize;
  if (!isBounds) return;
  // Each boundary moves along one axis only; positions are from the world origin.
  const float edges[4] = {-currentAspectRatio * adjustedSize, currentAspectRatio * adjustedSize, -adjustedSize,
                          adjustedSize};
  for (size_t i = 0; i < allBounds.size() && i < 4; ++i) {
    engine::Transform* bound = allBounds[i].get();
    if (!bound) continue;
    glm::vec3 p = bound->position();
    (i < 2 ? p.x : p.y) = edges[i];
    bound->SetPosition(p);
  }
}

}  // namespace game
