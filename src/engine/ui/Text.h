#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/TextLook.h"

namespace engine {

// Where a text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text label of the interface. Lines break at "\n"; a line wider than the
// rectangle is drawn smaller so it fits.
class Text : public Component {
  SINKHOLE_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 32.f;  // canvas units
  glm::vec4 color{1.f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  TextLook look;

  static void Describe(ComponentTypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("look", &Text::look);
  }
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<TextAnchor, std::string_view> kNames[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
};

}  // namespace engine
