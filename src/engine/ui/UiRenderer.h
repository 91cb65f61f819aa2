#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class World;

// Draws the interface: every active canvas of the world, in sort order, over
// what is already in the framebuffer. It lives as long as its OpenGL context:
// make and destroy it while that context is current.
class UiRenderer {
 public:
  // With `keepPicture` the interface is drawn into a picture of its own, drawn again only
  // when a shape in it differs from the last draw's (a value shown, an animation's step,
  // the screen's size), and laid over every frame (see UiPicture): a software rasteriser
  // gets it. The same pixels, to within rounding.
  explicit UiRenderer(bool keepPicture = false);
  ~UiRenderer();  // frees the GL objects and fonts
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // widthPx × heightPx is the current viewport in framebuffer pixels (HiDPI
  // included); layout follows the input's screen size, scaled to it. Needs a
  // current OpenGL 3.3 core context; its GL objects are made on first use.
  void Draw(World& world, int widthPx, int heightPx);
  // How often the kept picture was drawn (0 without one).
  uint64_t pictureRedraws() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
