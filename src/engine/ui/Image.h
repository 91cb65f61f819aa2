#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// An interface image: a sprite (resource path), a tint and a fill amount.
class Image : public Component {
  SINKHOLE_COMPONENT(Image)
 public:
  enum class FillMethod { None, Horizontal, Radial };
  std::string sprite;
  glm::vec4 color{1.f};
  float fillAmount = 1.f;
  int fillMethod = 0;  // FillMethod as stored in content

  static void Describe(ComponentTypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod);
  }
};

}  // namespace engine
