#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// A text label placed in the 3D world (it faces the camera when drawn).
class TextMesh : public Component {
  SINKHOLE_COMPONENT(TextMesh)
 public:
  std::string text;
  float size = 1.f;  // letter height in world units
  glm::vec4 color{1.f};

  static void Describe(ComponentTypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text).Field("size", &TextMesh::size).Field("color", &TextMesh::color);
  }
};

}  // namespace engine
