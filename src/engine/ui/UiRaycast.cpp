/*
 * Finds the topmost element under a pixel by walking the drawing order backwards, then climbs the
 * object tree for the button that answers for it. A raycast target with no button still gives a
 * hit, with a null button, so it blocks what lies beneath.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

Button* HandlingButton(const UiNode& node) {
  if (node.button) return node.button;
  const GameObject& canvasObject = node.canvas->gameObject();
  for (const Transform* t = node.object->transform().parent(); t; t = t->parent()) {
    if (Button* b = t->gameObject().GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    // The canvas's own object is checked before the climb stops.
    if (&t->gameObject() == &canvasObject) break;
  }
  return nullptr;
}

}  // namespace

UiHit RaycastUi(const std::vector<UiNode>& nodes, glm::vec2 screenPixel) {
  // Drawing order is bottom to top, so the last element under the pointer wins.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const bool takesPointer = it->button || (it->image && it->image->raycastTarget);
    if (!takesPointer || !it->ScreenRect().Contains(screenPixel)) continue;
    return {it->object, HandlingButton(*it)};
  }
  return {};
}

}  // namespace engine
