#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/EnumField.h"

namespace engine {

// Sizes the canvas it sits on: its scale factor is the screen pixels per canvas unit.
class CanvasScaler : public Component {
  SINKHOLE_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.f;                      // ConstantPixelSize only
  glm::vec2 referenceResolution{800.f, 600.f};  // the screen the layout was made for
  // 0 matches the screen width, 1 its height, in between a logarithmic blend;
  // values outside 0..1 count as the nearest end.
  float matchWidthOrHeight = 0.f;

  float ScaleFactorFor(glm::vec2 screenPixels) const;

  static void Describe(ComponentTypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  }
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
  static constexpr std::pair<CanvasScaler::ScaleMode, std::string_view> kNames[] = {
      {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

}  // namespace engine
