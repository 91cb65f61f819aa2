#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// A closed 2D outline kept as content (content/Shapes/X.json: {"points": [[x, y], ...]}).
struct Outline2D {
  std::vector<glm::vec2> points;
  static std::shared_ptr<Outline2D> FromJson(const nlohmann::json& j, const std::string& path);
};

}  // namespace engine
