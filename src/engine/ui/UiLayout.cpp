/*
 * Computes the rectangles of interface elements by walking the object tree into two parallel
 * lists: nodes_ for callers and sources_ for what each rectangle is derived from. Get does the
 * least work that suffices: nothing, Place alone, or Gather and then Place. Gather fixes the order
 * and the parent indices, and Place turns them into canvas rectangles. The static Collect takes
 * the same path through a cache that lives for one call.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

template <class T>
T* ActiveComponent(const GameObject& object) {
  T* c = object.GetComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

// Climbs through all ancestors, so a nested canvas is recognised however deep it sits. Gather
// makes no root for it, and its object is laid out as an ordinary element of the outer canvas.
bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

// Copies `live` into `kept`; true when they differed.
bool Take(glm::vec2& kept, glm::vec2 live) {
  const bool differs = kept != live;
  kept = live;
  return differs;
}

}  // namespace

std::vector<UiNode> UiLayout::Collect(const World& world, glm::vec2 screen) {
  std::vector<UiNode> nodes;
  Collect(world, screen, nodes);
  return nodes;
}

void UiLayout::Collect(const World& world, glm::vec2 screen, std::vector<UiNode>& nodes) {
  UiLayoutCache fresh;
  const std::vector<UiNode>& laidOut = fresh.Get(world, screen);
  // Copied because laidOut belongs to fresh, which ends with this call.
  nodes.assign(laidOut.begin(), laidOut.end());
}

// Fields are taken with |=, which does not short-circuit: stopping at the first difference would
// leave the later fields stale. Without a rect only the scale counts.
bool UiLayoutCache::Source::Read() {
  bool differs = Take(scale, glm::vec2(transform->localScale()));
  if (!rect) return differs;
  differs |= Take(anchorMin, rect->anchorMin);
  differs |= Take(anchorMax, rect->anchorMax);
  differs |= Take(pivot, rect->pivot);
  differs |= Take(anchoredPosition, rect->anchoredPosition);
  differs |= Take(sizeDelta, rect->sizeDelta);
  return differs;
}

// Goes from the cheap test to the dear ones: an unchanged version_ settles it at once, otherwise
// the roster is compared in order and then each root's subtree version.
bool UiLayoutCache::InterfaceChanged(const World& world) const {
  if (&world != world_) return true;
  if (world.hierarchyVersion() == version_) return false;
  size_t i = 0;
  for (const Canvas* c : world.Roster<Canvas>())
    if (i == canvases_.size() || canvases_[i++] != c) return true;
  if (i != canvases_.size()) return true;
  return std::any_of(roots_.begin(), roots_.end(), [](const Root& root) {
    return root.canvas->gameObject().subtreeVersion() != root.subtreeVersion;
  });
}

const std::vector<UiNode>& UiLayoutCache::Get(const World& world, glm::vec2 screen) {
  bool regather = InterfaceChanged(world);
  // Recorded even when nothing is gathered, so a change elsewhere in the world goes through the
  // longer comparison only once.
  version_ = world.hierarchyVersion();
  bool replace = screen != screen_;
  for (Root& root : roots_) {
    if (regather) break;
    regather = root.canvas->sortingOrder != root.sortingOrder;
    const float scale = Canvas::ScaleFactor(root.scaler, screen);
    replace |= scale != root.scale;
    root.scale = scale;
  }
  if (regather)
    Gather(world);
  else
    for (Source& source : sources_) replace |= source.Read();
  if (regather || replace) Place(screen);
  screen_ = screen;
  return nodes_;
}

void UiLayoutCache::Gather(const World& world) {
  world_ = &world;
  version_ = world.hierarchyVersion();
  roots_.clear();
  canvases_.clear();
  for (Canvas* c : world.Roster<Canvas>()) {
    canvases_.push_back(c);
    if (!c->isDestroyed() && !HasCanvasAbove(c->gameObject()))
      roots_.push_back(
          {c, c->gameObject().GetComponent<CanvasScaler>(), c->sortingOrder, 1.f, c->gameObject().subtreeVersion()});
  }
  // By sort order, then creation order; std::sort, as a stable sort would take a buffer every time.
  std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                            : a.canvas->creationIndex() < b.canvas->creationIndex();
  });
  nodes_.clear();
  sources_.clear();
  // Roots count down from -1, so root 2 is parent -3 and cannot be mistaken for a node's index.
  for (int r = 0; r < static_cast<int>(roots_.size()); ++r)
    Add(roots_[r].canvas->gameObject(), -1 - r, *roots_[r].canvas);
}

void UiLayoutCache::Add(GameObject& object, int parent, const Canvas& canvas) {
  // A node is stored before its children are visited, so parents come first in the list and Place
  // can work in one forward pass.
  const int index = static_cast<int>(nodes_.size());
  UiNode node;
  node.object = &object;
  node.canvas = &canvas;
  node.image = ActiveComponent<Image>(object);
  node.text = ActiveComponent<Text>(object);
  node.button = ActiveComponent<Button>(object);
  nodes_.push_back(node);
  Source source;
  source.parent = parent;
  source.transform = &object.transform();
  source.rect = parent >= 0 ? object.GetComponent<RectTransform>() : nullptr;  // a canvas fills the screen
  source.Read();
  sources_.push_back(source);
  for (Transform* child : object.transform().children())
    if (child->gameObject().activeSelf() && !child->gameObject().isDestroyed()) Add(child->gameObject(), index, canvas);
}

void UiLayoutCache::Place(glm::vec2 screen) {
  for (Root& root : roots_) root.scale = Canvas::ScaleFactor(root.scaler, screen);
  for (size_t i = 0; i < sources_.size(); ++i) {
    Source& s = sources_[i];
    UiNode& node = nodes_[i];
    if (s.parent < 0) {  // a canvas: the whole screen in canvas units, unscaled
      node.canvasScale = roots_[static_cast<size_t>(-1 - s.parent)].scale;
      s.local = {glm::vec2(0.f), screen / node.canvasScale};
      s.origin = glm::vec2(0.f);
      s.frameScale = glm::vec2(1.f);
    } else {
      // The parent's frame is already final here. With a pivot at 100 and a scale of 0.5 under an
      // unscaled parent, origin is 50, and a local span of 80 to 120 becomes 90 to 110.
      const Source& p = sources_[static_cast<size_t>(s.parent)];
      node.canvasScale = nodes_[static_cast<size_t>(s.parent)].canvasScale;
      s.local = s.rect ? s.rect->RectIn(p.local) : p.local;
      const glm::vec2 pivot = s.rect ? s.rect->PivotIn(p.local) : p.local.center();
      // Scaling about the pivot: parent point p + s * (x - p).
      s.origin = p.origin + p.frameScale * pivot * (1.f - s.scale);
      s.frameScale = p.frameScale * s.scale;
    }
    // A negative scale swaps the two ends, so they are sorted again below.
    const glm::vec2 a = s.origin + s.frameScale * s.local.min, b = s.origin + s.frameScale * s.local.max;
    node.rect = {glm::min(a, b), glm::max(a, b)};
    node.scale = s.frameScale;
  }
}

}  // namespace engine
