#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn in the world: a quad after the solid geometry, blended,
// hidden by what stands in front of it but hiding nothing itself. Its size
// is scaled by the object's scale (an object at scale 0 shows nothing).
class SpriteRenderer : public Component {
  SINKHOLE_COMPONENT(SpriteRenderer)
 public:
  std::shared_ptr<Sprite> sprite;
  glm::vec4 color{1.f};  // tints the sprite
  float size = 1.f;      // width in world units; the height keeps the sprite's proportions
  // Faces the camera, turned by the object's rotation as seen from the camera
  // (z spins it on screen); otherwise it lies in the object's own x-y plane.
  bool billboard = true;

  // Bottom-left, bottom-right, top-right, top-left in world space, for a camera placed at `camera`.
  std::array<glm::vec3, 4> WorldCorners(const Transform& camera) const;

  static void Describe(ComponentTypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("billboard", &SpriteRenderer::billboard);
  }
};

}  // namespace engine
