/*
 * Resolves anchors, pivot and offset against a parent rectangle; RectIn builds on PivotIn, so both
 * agree on where the pivot lies.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 RectTransform::PivotIn(const UiRect& parent) const {
  const glm::vec2 anchorPoint = parent.min + glm::mix(anchorMin, anchorMax, pivot) * parent.size();
  return anchorPoint + anchoredPosition;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  // Anchors at 0 and 1 with a sizeDelta of -20 in a parent 100 wide give a width of 80; equal
  // anchors leave sizeDelta alone.
  const glm::vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
  const glm::vec2 min = PivotIn(parent) - pivot * size;
  return {min, min + size};
}

}  // namespace engine
