#pragma once
#include <functional>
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

  // Binds a look field: `name` is null (the plain look) or the name of a look of
  // `section`; each of its keys goes to `apply`, which answers false for an
  // unknown one. `kind` names the look in messages ("image look").
  static void ReadLook(Resources& resources, const nlohmann::json& name, const std::string& section,
                       const std::string& kind,
                       const std::function<bool(const std::string& key, const nlohmann::json& value)>& apply);
  // The drop-shadow keys every look has; true when `key` was one of them.
  template <class Look>
  static bool ReadShadow(Resources& resources, const std::string& key, const nlohmann::json& value, Look& look) {
    if (key == "shadowOffset")
      look.shadowOffset = Vec2(value);
    else if (key == "shadowBlur")
      look.shadowBlur = Number(value);
    else if (key == "shadowColor")
      look.shadowColor = Colour(resources, value);
    else
      return false;
    return true;
  }
};

}  // namespace engine
