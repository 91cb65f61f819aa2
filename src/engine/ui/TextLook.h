#pragma once
#include <glm/glm.hpp>

#include "engine/content/FieldCodec.h"

namespace engine {

// How a text label is decorated; lengths in canvas units.
struct TextLook {
  bool display = false;  // "font": "display" sets it in the display face (titles, numbers, captions)
  glm::vec2 shadowOffset{0.f};
  float shadowBlur = 0.f;
  glm::vec4 shadowColor{0.f};
};

// In content a look is named from the style sheet: "look": "label".
template <>
struct FieldCodec<TextLook> {
  static void Decode(const nlohmann::json& j, TextLook& out, BindContext& ctx);
};

}  // namespace engine
