/*
 * Works out the four world-space corners of a sprite's quad, either turned to the camera or lying
 * in the object's own plane.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

std::array<glm::vec3, 4> SpriteRenderer::WorldCorners(const Transform& camera) const {
  const glm::vec4 r = sprite ? sprite->rect : glm::vec4(0.f, 0.f, 1.f, 1.f);
  const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
  // Only the rect's proportions count: size 2 with a rect 0.5 wide and 0.25 high gives height 1; a
  // rect without width gives a square.
  const float width = size, height = r.z > 0.f ? size * r.w / r.z : size;
  const Transform& t = transform();
  // The quad's own corners around the pivot, in the object's units.
  const glm::vec2 local[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
  std::array<glm::vec3, 4> out;
  if (billboard) {
    // The object's rotation is applied first, so its z turn happens about the camera's viewing
    // axis.
    const glm::quat facing = camera.rotation() * t.rotation();
    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 right = facing * glm::vec3(width * scale.x, 0.f, 0.f);
    const glm::vec3 up = facing * glm::vec3(0.f, height * scale.y, 0.f);
    for (int i = 0; i < 4; ++i) out[i] = t.position() + right * (local[i].x - pivot.x) + up * (local[i].y - pivot.y);
  } else {
    for (int i = 0; i < 4; ++i)
      out[i] = t.TransformPoint({(local[i].x - pivot.x) * width, (local[i].y - pivot.y) * height, 0.f});
  }
  return out;
}

}  // namespace engine
