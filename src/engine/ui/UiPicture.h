#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class GlProgram;

// The interface drawn once into a picture of its own and laid over every frame until what
// it shows changes: on a software rasteriser the interface's soft shapes cost a fifth of a
// frame, and most frames show the same ones. Only the cells of the screen that something
// was drawn over are laid over the frame. Needs a current OpenGL 3.3 core context.
class UiPicture {
 public:
  UiPicture();
  ~UiPicture();  // frees its GL objects: destroy it while the context is current
  UiPicture(const UiPicture&) = delete;
  UiPicture& operator=(const UiPicture&) = delete;

  // Binds the picture (`size` framebuffer pixels) as the draw target, cleared to nothing,
  // for drawing the interface into as it would be drawn over the frame (the same blending);
  // `covered` are the areas drawn over, in pixels from the bottom-left. With `only`, just
  // the pixels of that area are cleared and drawn (a scissor; the size must be the last
  // one): draw every shape that overlaps it, in order. Then call EndRedraw.
  void BeginRedraw(glm::ivec2 size, const std::vector<UiRect>& covered, const UiRect* only = nullptr);
  // Binds `framebuffer` again with the viewport it had.
  void EndRedraw(unsigned int framebuffer, const glm::ivec4& viewport);
  // Blends the picture over what the bound framebuffer holds, as drawing it there would
  // have (the picture holds its colours times their opacity).
  void DrawOver() const;
  bool drawn() const { return drawn_; }

 private:
  glm::ivec2 size_{0};
  std::unique_ptr<GlProgram> program_;
  unsigned int texture_ = 0, framebuffer_ = 0, vao_ = 0, vbo_ = 0;
  // Kept from redraw to redraw: the interface is drawn again in most frames of a drag.
  std::vector<bool> cells_;
  std::vector<float> vertices_;
  int vertexCount_ = 0;
  bool drawn_ = false;
};

}  // namespace engine
