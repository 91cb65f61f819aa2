#pragma once
#include <memory>

namespace engine {

class World;

// Draws the interface: every active canvas of the world, in sort order, over
// what is already in the framebuffer. It lives as long as its OpenGL context:
// make and destroy it while that context is current.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();  // frees the GL objects and fonts
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // widthPx × heightPx is the current viewport in framebuffer pixels (HiDPI
  // included); layout follows the input's screen size, scaled to it. Needs a
  // current OpenGL 3.3 core context; its GL objects are made on first use.
  void Draw(World& world, int widthPx, int heightPx);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
