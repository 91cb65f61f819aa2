#pragma once
#include <glm/glm.hpp>

namespace engine {

class RectTransform;
class Transform;

// Where interface elements sit relative to each other, for code that moves an
// element between parents. Rectangles follow the screen size (pixels) through
// the canvas scaler, as in UiLayout.

// The pivot's offset from the parent's pivot, in the parent's units: what a 3D
// transform would call the element's local position. A parent without a
// rectangle transform (the canvas itself) has its pivot at its centre.
glm::vec2 LocalPosition(const RectTransform& rect, glm::vec2 screenPixels);

// Puts the element under `parent` where it already shows on the canvas: its
// anchors, pivot and size stay, its anchored position and local scale change.
void SetParentKeepingPlacement(RectTransform& rect, Transform& parent, glm::vec2 screenPixels);

}  // namespace engine
