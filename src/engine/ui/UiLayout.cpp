#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Maps an object's local interface coordinates to canvas units.
struct Frame {
  glm::vec2 origin{0.f};
  glm::vec2 scale{1.f};
  glm::vec2 Map(glm::vec2 p) const { return origin + scale * p; }
};

template <class T>
T* ActiveComponent(const GameObject& object) {
  T* c = object.GetComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

class Walker {
 public:
  Walker(std::vector<UiNode>& out, const Canvas& canvas, float canvasScale)
      : out_(out), canvas_(canvas), canvasScale_(canvasScale) {}

  void Add(GameObject& object, const UiRect& local, const Frame& frame) {
    UiNode node;
    node.object = &object;
    node.canvas = &canvas_;
    const glm::vec2 a = frame.Map(local.min), b = frame.Map(local.max);
    node.rect = {glm::min(a, b), glm::max(a, b)};
    node.scale = frame.scale;
    node.canvasScale = canvasScale_;
    node.image = ActiveComponent<Image>(object);
    node.text = ActiveComponent<Text>(object);
    node.button = ActiveComponent<Button>(object);
    out_.push_back(node);
    for (Transform* child : object.transform().children())
      if (child->gameObject().activeSelf() && !child->gameObject().isDestroyed())
        Child(child->gameObject(), local, frame);
  }

 private:
  void Child(GameObject& object, const UiRect& parent, const Frame& parentFrame) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const UiRect local = rt ? rt->RectIn(parent) : parent;
    const glm::vec2 pivot = rt ? rt->PivotIn(parent) : parent.center();
    const glm::vec2 s = glm::vec2(object.transform().localScale());
    // Scaling about the pivot: parent point p + s * (x - p).
    const Frame frame{parentFrame.origin + parentFrame.scale * pivot * (1.f - s), parentFrame.scale * s};
    Add(object, local, frame);
  }

  std::vector<UiNode>& out_;
  const Canvas& canvas_;
  float canvasScale_;
};

bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<UiNode> UiLayout::Collect(const World& world, glm::vec2 screen) {
  std::vector<UiNode> nodes;
  Collect(world, screen, nodes);
  return nodes;
}

void UiLayout::Collect(const World& world, glm::vec2 screen, std::vector<UiNode>& nodes) {
  thread_local std::vector<Canvas*> canvases;  // reused: the layout runs several times a frame
  canvases.clear();
  for (Canvas* c : world.Roster<Canvas>())
    if (!c->isDestroyed() && !HasCanvasAbove(c->gameObject())) canvases.push_back(c);
  // By sort order, then creation order; std::sort, as a stable sort would take a buffer every time.
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->creationIndex() < b->creationIndex();
  });
  nodes.clear();
  for (Canvas* canvas : canvases) {
    const float scale = canvas->ScaleFactorFor(screen);
    Walker(nodes, *canvas, scale).Add(canvas->gameObject(), {glm::vec2(0.f), screen / scale}, Frame{});
  }
}

}  // namespace engine
