#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The offscreen picture a frame is drawn into: multisampled when the driver
// can, then resolved to plain pixels that can be read back (screenshots) or
// shown in a window rectangle (letterboxing). Needs a current GL context.
class FrameTarget {
 public:
  explicit FrameTarget(int samples = 4);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Sizes the target (buffers are remade only on a change), binds it and sets the viewport.
  void Begin(int width, int height);
  // Finishes the picture: after this it can be read or shown.
  void Resolve();
  // Blocks until every command so far has been carried out (for measuring).
  void WaitUntilDrawn() const;
  // RGBA bytes, top row first.
  std::vector<uint8_t> ReadPixels() const;
  // Shows the picture scaled into a rectangle of the window (pixels from the
  // bottom-left); the rest of the window is black.
  void Present(int x, int y, int width, int height, int windowWidth, int windowHeight) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void Release();

  int requestedSamples_;
  int samples_ = 0;
  int width_ = 0, height_ = 0;
  unsigned int drawFramebuffer_ = 0, drawColor_ = 0, drawDepth_ = 0;
  unsigned int resolveFramebuffer_ = 0, resolveColor_ = 0;  // only when multisampled
};

}  // namespace engine
