#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// An on-screen joystick that appears where the finger presses and follows it:
// the background is placed under the press, the handle moves with the drag
// (at most `handleRange` canvas units from the centre; further, the background
// is pulled along) and both hide on the release. Presses that the interface claimed do not show it. The control
// fills its canvas; the background is anchored at the bottom-left corner.
// `direction` is what it shows, for whoever wants to read it.
class FloatingJoystick : public Component {
  SINKHOLE_COMPONENT(FloatingJoystick)
 public:
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  float handleRange = 60.f;

  void OnEnable() override;  // hidden until the next press
  void Start() override;
  void Update() override;

  // The handle's offset from the centre over handleRange: length 0 to 1.
  glm::vec2 direction() const { return direction_; }
  bool shown() const { return shown_; }

  static void Describe(ComponentTypeBuilder<FloatingJoystick>& t) {
    t.Field("background", &FloatingJoystick::background)
        .Field("handle", &FloatingJoystick::handle)
        .Field("handleRange", &FloatingJoystick::handleRange);
  }

 private:
  void Show(bool show);
  glm::vec2 ToCanvas(glm::vec2 screenPixels) const;

  glm::vec2 centre_{0.f};  // canvas units
  glm::vec2 direction_{0.f};
  bool shown_ = false;
};

}  // namespace engine
