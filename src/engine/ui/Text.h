#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// A text label of the interface.
class Text : public Component {
  SINKHOLE_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 32.f;
  glm::vec4 color{1.f};

  static void Describe(ComponentTypeBuilder<Text>& t) {
    t.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("color", &Text::color);
  }
};

}  // namespace engine
