#pragma once

namespace engine {

class World;

// Draws the interface: every active canvas of the world, in sort order, over
// what is already in the framebuffer.
class UiRenderer {
 public:
  // widthPx × heightPx is the current viewport in framebuffer pixels (HiDPI
  // included); layout follows the input's screen size, scaled to it. Needs a
  // current OpenGL 3.3 core context; its GL objects are made on first use.
  static void Draw(World& world, int widthPx, int heightPx);
  // Frees the GL objects and fonts; call while the context is still current.
  static void Shutdown();
};

}  // namespace engine
