#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A surface look: a colour, an optional texture (resource path) and an
// optional checkerboard of faintly lighter and darker squares (floors).
struct Material {
  std::string name;
  glm::vec4 color{1.f};
  std::string texture;
  float tiles = 0.f;  // side of the checker squares in world units; 0 for none

  // content/Materials/X.json: {"color": [r, g, b, a], "texture": "Textures/Grass", "tiles": 1}
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& path);
};

}  // namespace engine
