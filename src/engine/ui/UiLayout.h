#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Image;
class Text;
class Button;

// One interface element as laid out for a screen size.
struct UiNode {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UiRect rect;              // canvas units, origin bottom-left, local scales applied
  glm::vec2 scale{1.f};     // product of the local scales from the canvas down
  float canvasScale = 1.f;  // screen pixels per canvas unit
  Image* image = nullptr;   // each only when active and enabled
  Text* text = nullptr;
  Button* button = nullptr;

  UiRect ScreenRect() const { return {rect.min * canvasScale, rect.max * canvasScale}; }
};

// Lays out every active canvas for a screen size (pixels, y up). The renderer
// and the interface input share it, so what is drawn is what is hit.
class UiLayout {
 public:
  // In drawing order: canvases by sort order (then creation order), each
  // object before its children, children in order.
  static std::vector<UiNode> Collect(const World& world, glm::vec2 screenPixels);
  // The same into `out` (replacing what it held): no allocation once it has grown, for every frame's use.
  static void Collect(const World& world, glm::vec2 screenPixels, std::vector<UiNode>& out);
};

}  // namespace engine
