#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasScaler;

// The root of an interface drawn over the screen. Canvases with a higher sort
// order are drawn later, on top, and hit-tested first.
class Canvas : public Component {
  SINKHOLE_COMPONENT(Canvas)
 public:
  Canvas() { Enlist(); }  // the layout starts from every canvas, several times a frame
  int sortingOrder = 0;
  // Takes the pointer while the game is paused (a full-screen ad's own buttons);
  // every other canvas is deaf then, so no press reaches the game.
  bool inputWhilePaused = false;

  // Screen pixels per canvas unit: the CanvasScaler's on the same object, else 1.
  float ScaleFactorFor(glm::vec2 screenPixels) const;
  // The same for a canvas with this scaler (or none).
  static float ScaleFactor(const CanvasScaler* scaler, glm::vec2 screenPixels);

  static void Describe(ComponentTypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }
};

}  // namespace engine
