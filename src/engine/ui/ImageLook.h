#pragma once
#include <glm/glm.hpp>

#include "engine/content/FieldCodec.h"

namespace engine {

// How an image's shape is decorated; all lengths in canvas units. The plain
// look (all zero) is a sharp rectangle.
struct ImageLook {
  float cornerRadius = 0.f;  // clamped to half the shorter side, so a large value gives a pill
  float outlineWidth = 0.f;
  glm::vec4 outlineColor{0.f};
  float edgeHeight = 0.f;   // a darker band along the bottom, as if the shape were raised
  float edgeDarken = 0.3f;  // how much darker the band is than the face (0..1)
  float highlight = 0.f;    // the face's top is this much lighter than its bottom
  glm::vec2 shadowOffset{0.f};
  float shadowBlur = 0.f;
  glm::vec4 shadowColor{0.f};
};

// In content a look is named from the style sheet: "look": "button".
template <>
struct FieldCodec<ImageLook> {
  static void Decode(const nlohmann::json& j, ImageLook& out, BindContext& ctx);
};

}  // namespace engine
