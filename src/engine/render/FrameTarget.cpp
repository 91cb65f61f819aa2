/*
 * Draws frames into offscreen renderbuffers and hands the finished picture to memory or to the
 * window. A frame goes through Begin, the drawing, Resolve, and then ReadPixels or Present. With
 * multisampling there are two framebuffers, and Resolve copies from the drawn one to the plain
 * one; without it the drawn one is read directly. Begin remakes the buffers when the size changes,
 * which discards the old picture.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/render/detail/Gl.h"

namespace engine {

// Makes no GL calls, so the target can be built before there is a context; the first Begin creates
// the buffers.
FrameTarget::FrameTarget(int samples) : requestedSamples_(samples) {}

FrameTarget::~FrameTarget() {
  Release();
}

// GL ignores the name 0 when deleting, so this also works before the first Begin or without
// resolve buffers. Zeroing the names keeps a second call from deleting names GL may have given out
// again.
void FrameTarget::Release() {
  glDeleteFramebuffers(1, &drawFramebuffer_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  glDeleteRenderbuffers(1, &drawColor_);
  glDeleteRenderbuffers(1, &drawDepth_);
  glDeleteRenderbuffers(1, &resolveColor_);
  drawFramebuffer_ = resolveFramebuffer_ = drawColor_ = drawDepth_ = resolveColor_ = 0;
}

void FrameTarget::Begin(int width, int height) {
  if (width != width_ || height != height_ || !drawFramebuffer_) {
    Release();
    width_ = width;
    height_ = height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 4 where the driver allows 8 gives 4. A result below 2 becomes 0, which means
    // plain storage and no resolve framebuffer.
    samples_ = std::min(requestedSamples_, static_cast<int>(maxSamples));
    if (samples_ < 2) samples_ = 0;
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glGenRenderbuffers(1, &drawColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    // Depth must have the same sample count as colour, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first merged into
    // this plain one.
    if (samples_ > 0) {
      glGenFramebuffers(1, &resolveFramebuffer_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
      glGenRenderbuffers(1, &resolveColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    }
  }
  // Needed even after a remake, which may leave the resolve framebuffer bound, and on each new
  // frame, since Resolve and Present bind others.
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void FrameTarget::Resolve() {
  if (!resolveFramebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::WaitUntilDrawn() const {
  glFinish();
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_ ? resolveFramebuffer_ : drawFramebuffer_);
  // Rows come without padding between them, which the row arithmetic below relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // A picture file is opaque whatever blending left in the alpha channel.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // GL gives the bottom row first.
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in: with 5 rows, 0 and 4 change places, then 1 and 3, and row 2
  // stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = pixels.data() + row * y;
    uint8_t* b = pixels.data() + row * (height_ - 1 - y);
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return pixels;
}

void FrameTarget::Present(int x, int y, int width, int height, int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_ ? resolveFramebuffer_ : drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  // The scissor cuts both clears and blits, so one left on from drawing would spoil the black bars
  // or the picture.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  // At equal size each pixel is copied exactly; otherwise neighbours are blended to smooth the
  // scaling.
  const bool sameSize = width == width_ && height == height_;
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
}

}  // namespace engine
