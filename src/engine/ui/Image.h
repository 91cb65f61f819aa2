#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/ImageLook.h"
#include "engine/ui/Sprite.h"

namespace engine {

// An interface image: a coloured shape (rounded, edged, shadowed by its look)
// or a sprite tinted by the colour, optionally filled only in part.
class Image : public Component {
  SINKHOLE_COMPONENT(Image)
 public:
  // Horizontal fills from the left; Radial360 from the top, clockwise.
  enum class FillMethod { None, Horizontal, Radial360 };

  std::shared_ptr<Sprite> sprite;  // none: a plain shape
  glm::vec4 color{1.f};
  float fillAmount = 1.f;  // 0..1 of the shape shown, with a fill method
  FillMethod fillMethod = FillMethod::None;
  bool preserveAspect = false;  // a sprite keeps its proportions, centred in the rectangle
  bool raycastTarget = true;    // blocks the pointer from what lies beneath
  ImageLook look;

  static void Describe(ComponentTypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("look", &Image::look);
  }
};

template <>
struct EnumNames<Image::FillMethod> {
  static constexpr std::pair<Image::FillMethod, std::string_view> kNames[] = {
      {Image::FillMethod::None, "None"},
      {Image::FillMethod::Horizontal, "Horizontal"},
      {Image::FillMethod::Radial360, "Radial360"}};
};

}  // namespace engine
