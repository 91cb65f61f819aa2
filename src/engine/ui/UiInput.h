#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class World;
class Input;
class Button;

// The interface's share of the pointer, run at the start of every frame
// before gameplay: a press that lands on an element that takes the pointer
// is claimed (gameplay never sees it), and a release over the button that
// was pressed clicks it.
class UiInput {
 public:
  // `layout` may be shared with others who read the interface in the same frame.
  UiInput(World& world, Input& input, UiLayoutCache& layout) : world_(world), input_(input), layout_(layout) {}

  void BeginFrame();
  // Centres (screen pixels) of the active buttons whose object name or path
  // ending ("HUD/Restart") is `name`: what a scripted tap aims at.
  std::vector<glm::vec2> FindButtonCentres(const std::string& name) const;

 private:
  World& world_;
  Input& input_;
  Ref<Button> pressed_;  // the button the current press started on
  UiLayoutCache& layout_;
  std::vector<UiNode> listening_;  // while paused: the nodes of the canvases that still take the pointer
};

}  // namespace engine
