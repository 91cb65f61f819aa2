#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Placement of an interface element inside its parent's rectangle (or the
// canvas): the anchors are fractions of the parent, the pivot a fraction of
// this rectangle, and anchoredPosition the pivot's offset from the anchor
// point, all in canvas units. The object's local scale scales it about the pivot.
// An object under a canvas without one fills its parent.
class RectTransform : public Component {
  SINKHOLE_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f};  // size beyond the anchors' span

  // This rectangle in the parent's coordinates, given the parent's rectangle.
  UiRect RectIn(const UiRect& parent) const;
  // The pivot's position in the parent's coordinates.
  glm::vec2 PivotIn(const UiRect& parent) const;

  static void Describe(ComponentTypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }
};

}  // namespace engine
