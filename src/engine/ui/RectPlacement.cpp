#include "engine/ui/RectPlacement.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// An object's rectangle in its own units, and the map from those units to canvas units.
struct Placed {
  UiRect rect;
  glm::vec2 origin{0.f};
  glm::vec2 scale{1.f};
  glm::vec2 pivot{0.f};  // its pivot point, in its own units
  glm::vec2 ToCanvas(glm::vec2 p) const { return origin + scale * p; }
};

// Walks down from the outermost canvas above (or at) `object`, as UiLayout does;
// without a canvas the root stands in for one at scale 1.
Placed Place(const Transform& object, glm::vec2 screen) {
  std::vector<const Transform*> chain;  // from `object` up to the root
  for (const Transform* t = &object; t; t = t->parent()) chain.push_back(t);
  size_t top = chain.size() - 1;
  float canvasScale = 1.f;
  for (size_t i = chain.size(); i-- > 0;)
    if (const Canvas* canvas = chain[i]->gameObject().GetComponent<Canvas>()) {
      top = i;
      canvasScale = canvas->ScaleFactorFor(screen);
      break;
    }
  Placed placed;
  placed.rect = {glm::vec2(0.f), screen / canvasScale};
  placed.pivot = placed.rect.center();
  for (size_t i = top; i-- > 0;) {
    const GameObject& o = chain[i]->gameObject();
    const RectTransform* rt = o.GetComponent<RectTransform>();
    const UiRect local = rt ? rt->RectIn(placed.rect) : placed.rect;
    // The pivot is where the object's scale is applied, so it sits at the same canvas point in both frames.
    const glm::vec2 pivot = rt ? rt->PivotIn(placed.rect) : placed.rect.center();
    const glm::vec2 s = glm::vec2(o.transform().localScale());
    placed.origin += placed.scale * pivot * (1.f - s);
    placed.scale *= s;
    placed.rect = local;
    placed.pivot = pivot;
  }
  return placed;
}

}  // namespace

glm::vec2 LocalPosition(const RectTransform& rect, glm::vec2 screenPixels) {
  const Transform* parent = rect.transform().parent();
  if (!parent) return rect.anchoredPosition;
  const Placed p = Place(*parent, screenPixels);
  return rect.PivotIn(p.rect) - p.pivot;
}

void SetParentKeepingPlacement(RectTransform& rect, Transform& parent, glm::vec2 screenPixels) {
  Transform& t = rect.transform();
  glm::vec2 onCanvas = rect.anchoredPosition;
  if (const Transform* oldParent = t.parent()) {
    const Placed old = Place(*oldParent, screenPixels);
    onCanvas = old.ToCanvas(rect.PivotIn(old.rect));
  }
  t.SetParent(&parent, true);  // keeps the lossy scale, which the interface multiplies down the chain too
  const Placed p = Place(parent, screenPixels);
  if (p.scale.x == 0.f || p.scale.y == 0.f) return;  // a parent scaled to nothing has no place to keep
  const glm::vec2 local = (onCanvas - p.origin) / p.scale;
  const glm::vec2 anchorPoint = p.rect.min + glm::mix(rect.anchorMin, rect.anchorMax, rect.pivot) * p.rect.size();
  rect.anchoredPosition = local - anchorPoint;
}

}  // namespace engine
