/*
 * Turns one hit test per frame into a hover flag, a claimed press, a button's pressed look and a
 * click. BeginFrame takes the shared layout, finds what lies under the pointer, then handles
 * press, loss of the button, release and hold in that order, with pressed_ carrying the button
 * from press to release. FindButtonCentres lays the interface out on its own and touches none of
 * that state.
 */
#include "engine/ui/UiInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

namespace {

glm::vec2 ScreenOf(const Input& input) {
  return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

// The character before the match must be a slash: "HUD/Restart" fits "Canvas/HUD/Restart" but not
// "Canvas/MyHUD/Restart".
bool MatchesPathEnding(const std::string& path, const std::string& name) {
  if (name.empty() || path.size() < name.size()) return false;
  if (path.size() == name.size()) return path == name;
  return path.compare(path.size() - name.size(), name.size(), name) == 0 && path[path.size() - name.size() - 1] == '/';
}

}  // namespace

void UiInput::BeginFrame() {
  const std::vector<UiNode>* nodes = &layout_.Get(world_, ScreenOf(input_));
  if (world_.paused()) {
    listening_.clear();
    for (const UiNode& node : *nodes)
      if (node.canvas && node.canvas->inputWhilePaused) listening_.push_back(node);
    nodes = &listening_;
  }
  const UiHit hit = RaycastUi(*nodes, input_.mousePosition());
  input_.SetPointerOverUi(static_cast<bool>(hit));
  if (Button* previous = pressed_.get()) previous->pressed_ = false;

  if (input_.pointerDown()) {
    // Let go even when the press lands elsewhere, so a later release cannot click the older
    // button.
    pressed_.reset();
    if (hit) {
      input_.ClaimPressForUi();
      if (hit.button && hit.button->interactable) pressed_ = hit.button;
    }
  }
  Button* pressed = pressed_.get();
  if (pressed && (!pressed->isActiveAndEnabled() || !pressed->interactable)) {
    pressed_.reset();
    pressed = nullptr;
  }
  if (input_.pointerUp()) {
    pressed_.reset();
    // Handled after the press above, so a press and release within one frame still clicks.
    if (pressed && hit.button == pressed) pressed->Click();
    return;
  }
  // Dragging off drops the pressed look but keeps pressed_, so coming back restores it.
  if (pressed) pressed->pressed_ = input_.pointerHeld() && hit.button == pressed;
}

std::vector<glm::vec2> UiInput::FindButtonCentres(const std::string& name) const {
  std::vector<glm::vec2> centres;
  for (const UiNode& node : UiLayout::Collect(world_, ScreenOf(input_)))
    if (node.button && MatchesPathEnding(node.object->Path(), name)) centres.push_back(node.ScreenRect().center());
  return centres;
}

}  // namespace engine
