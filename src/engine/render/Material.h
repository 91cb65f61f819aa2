#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A surface look: a colour and an optional texture (resource path).
struct Material {
  std::string name;
  glm::vec4 color{1.f};
  std::string texture;

  // content/Materials/X.json: {"color": [r, g, b, a], "texture": "Textures/Grass"}
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& path);
};

}  // namespace engine
