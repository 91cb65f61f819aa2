/*
 * Gives a canvas its scale for a screen size: the factor of an enabled CanvasScaler, or 1 without
 * one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screenPixels) const {
  return ScaleFactor(gameObject().GetComponent<CanvasScaler>(), screenPixels);
}

float Canvas::ScaleFactor(const CanvasScaler* scaler, glm::vec2 screenPixels) {
  const float factor = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenPixels) : 1.f;
  // Zero, negative and NaN factors all give 1.
  return factor > 0.f ? factor : 1.f;
}

}  // namespace engine
