#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiLayout.h"

namespace engine {

// What the pointer lands on: the topmost element that takes the pointer (an
// active button, or an image that is a raycast target), and the button that
// handles it (that element's own, or its nearest active ancestor's).
struct UiHit {
  GameObject* object = nullptr;
  Button* button = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

UiHit RaycastUi(const std::vector<UiNode>& nodes, glm::vec2 screenPixel);

}  // namespace engine
