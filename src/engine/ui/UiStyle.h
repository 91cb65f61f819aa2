#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Resources;

// The interface's style sheet, content/UI/Style.json: a palette of named
// colours and named looks for images and texts, so every screen shares
// corners, edges and shadows.
class UiStyle {
 public:
  static constexpr const char* kResource = "UI/Style";

  // The look `name` of a section ("images" or "texts"); throws BindError when missing.
  static const nlohmann::json& Look(Resources& resources, const std::string& section, const std::string& name);
  // A colour given as [r, g, b, a] (0..1) or as the name of a palette entry.
  static glm::vec4 Colour(Resources& resources, const nlohmann::json& value);
  static float Number(const nlohmann::json& value);
  static glm::vec2 Vec2(const nlohmann::json& value);
};

}  // namespace engine
