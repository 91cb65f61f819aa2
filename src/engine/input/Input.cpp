/*
 * Folds pointer calls into held state and one-frame flags, from which touches() derives at most
 * one touch.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::Press(glm::vec2 pixels) {
  position_ = pixels;
  // A repeated press while held only updates the position, keeping the interface's claim.
  if (!held_) {
    down_ = true;
    pressOverUi_ = false;
  }
  held_ = true;
}

void Input::Move(glm::vec2 pixels) {
  moved_ = moved_ || pixels != position_;
  position_ = pixels;
}

void Input::Release() {
  if (held_) up_ = true;
  held_ = false;
}

void Input::EndFrame() {
  down_ = up_ = moved_ = false;
}

std::vector<Touch> Input::touches() const {
  if ((!held_ && !up_) || pressOverUi_) return {};
  Touch t;
  t.position = position_;
  // Began wins when press and release fall within one frame.
  t.phase = down_    ? Touch::Phase::Began
            : up_    ? Touch::Phase::Ended
            : moved_ ? Touch::Phase::Moved
                     : Touch::Phase::Stationary;
  return {t};
}

}  // namespace engine
