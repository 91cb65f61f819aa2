#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Image;
class Text;
class Button;
class CanvasScaler;
class RectTransform;
class Transform;

// One interface element as laid out for a screen size.
struct UiNode {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UiRect rect;              // canvas units, origin bottom-left, local scales applied
  glm::vec2 scale{1.f};     // product of the local scales from the canvas down
  float canvasScale = 1.f;  // screen pixels per canvas unit
  Image* image = nullptr;   // each only when active and enabled
  Text* text = nullptr;
  Button* button = nullptr;

  UiRect ScreenRect() const { return {rect.min * canvasScale, rect.max * canvasScale}; }
};

// Lays out every active canvas for a screen size (pixels, y up). The renderer
// and the interface input share it, so what is drawn is what is hit.
class UiLayout {
 public:
  // In drawing order: canvases by sort order (then creation order), each
  // object before its children, children in order.
  static std::vector<UiNode> Collect(const World& world, glm::vec2 screenPixels);
  // The same into `out` (replacing what it held): no allocation once it has grown, for every frame's use.
  static void Collect(const World& world, glm::vec2 screenPixels, std::vector<UiNode>& out);
};

// The layout of one world kept from call to call, for those who need it every frame (the
// interface input, the autopilot): the walk over the canvases is made again only when the
// hierarchy changed in or under one of them or the canvases themselves changed (a prop swallowed
// or a label made over the board leaves it be), and the rectangles are computed again only
// when something they are computed from differs from last time (a RectTransform's fields, a
// local scale, a canvas's scale or sort order, the screen). The same nodes as Collect's.
class UiLayoutCache {
 public:
  // Valid until the next call, or until the hierarchy changes.
  const std::vector<UiNode>& Get(const World& world, glm::vec2 screenPixels);

 private:
  // What one node's rectangle is computed from, as it was last time.
  struct Source {
    int parent = -1;  // index of the parent node; a canvas has -1 - its index in roots_
    const Transform* transform = nullptr;
    const RectTransform* rect = nullptr;  // none: fills its parent
    glm::vec2 anchorMin{0.f}, anchorMax{0.f}, pivot{0.f}, anchoredPosition{0.f}, sizeDelta{0.f};
    glm::vec2 scale{1.f};
    UiRect local;                            // in the parent's coordinates
    glm::vec2 origin{0.f}, frameScale{1.f};  // maps local coordinates to canvas units
    bool Read();                             // takes the live values; true when they differ from the kept ones
  };
  struct Root {
    const Canvas* canvas = nullptr;
    const CanvasScaler* scaler = nullptr;
    int sortingOrder = 0;
    float scale = 1.f;
    uint64_t subtreeVersion = 0;  // its object's when gathered
  };
  // Whether a change of the hierarchy since the last gathering reaches the interface.
  bool InterfaceChanged(const World& world) const;
  void Gather(const World& world);
  void Add(GameObject& object, int parent, const Canvas& canvas);
  void Place(glm::vec2 screen);

  const World* world_ = nullptr;
  uint64_t version_ = 0;
  glm::vec2 screen_{-1.f};
  std::vector<Root> roots_;
  std::vector<const Canvas*> canvases_;  // the world's roster of canvases when gathered
  std::vector<Source> sources_;
  std::vector<UiNode> nodes_;
};

}  // namespace engine
