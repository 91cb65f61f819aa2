#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle of the interface, y up (canvas units or pixels).
struct UiRect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
