#pragma once
#include <functional>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/ButtonCall.h"

namespace engine {

// A pressable interface element. A click is a press and a release over the
// same button; the interface input delivers it (see UiInput).
class Button : public Component {
  SINKHOLE_COMPONENT(Button)
 public:
  bool interactable = true;                    // a non-interactable button still blocks the pointer
  std::vector<ButtonCall> onClickCalls;        // from content, called first
  std::vector<std::function<void()>> onClick;  // added by code

  // Runs the click actions when the button is interactable, active and enabled.
  void Click();
  // Held down with the pointer still over it (drawn pushed in).
  bool isPressed() const { return pressed_; }

  static void Describe(ComponentTypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClickCalls);
  }

 private:
  friend class UiInput;
  bool pressed_ = false;
};

}  // namespace engine
