/*
 * Turns a held mouse button into a direction vector and places the two rectangles that show it. In
 * Update a press sets centre_, the frames that follow measure the pointer from it, and the release
 * goes through Show, which also clears the direction and hides the background. Pointer positions
 * pass through ToCanvas first, so centre_, the offset and handleRange are all in canvas units.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FloatingJoystick::OnEnable() {
  Show(false);
}
void FloatingJoystick::Start() {
  Show(false);
}

glm::vec2 FloatingJoystick::ToCanvas(glm::vec2 screenPixels) const {
  const Input* input = world().services().input;
  const glm::vec2 screen = input ? glm::vec2(input->screenWidth(), input->screenHeight()) : glm::vec2(1.f);
  // The nearest canvas up the parents sets the scale: at 2 pixels per unit, pixel 300 becomes 150.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>())
      return screenPixels / canvas->ScaleFactorFor(screen);
  return screenPixels;
}

void FloatingJoystick::Update() {
  const Input* input = world().services().input;
  if (!input) return;
  if (input->GetMouseButtonDown(0)) {
    centre_ = ToCanvas(input->mousePosition());
    Show(true);
  }
  if (!shown_) return;
  if (!input->GetMouseButton(0)) {
    Show(false);
    return;
  }
  glm::vec2 offset = ToCanvas(input->mousePosition()) - centre_;
  const float length = glm::length(offset);
  // With a range of 60 and a drag of 100 units, the centre moves 40 along the drag and the offset
  // shrinks to 60, so the direction has length 1. The centre must move first, while offset still
  // holds the full drag.
  if (length > handleRange && length > 0.f) {
    // Dragged past the rim: the background follows, so the handle stays under the finger.
    centre_ += offset * (1.f - handleRange / length);
    offset *= handleRange / length;
  }
  direction_ = handleRange > 0.f ? offset / handleRange : glm::vec2(0.f);
  if (RectTransform* b = background.get()) b->anchoredPosition = centre_;
  if (RectTransform* h = handle.get()) h->anchoredPosition = offset;
}

void FloatingJoystick::Show(bool show) {
  shown_ = show;
  direction_ = glm::vec2(0.f);
  if (RectTransform* h = handle.get()) h->anchoredPosition = glm::vec2(0.f);
  if (RectTransform* b = background.get()) {
    b->anchoredPosition = centre_;
    b->gameObject().SetActive(show);
  }
}

}  // namespace engine
