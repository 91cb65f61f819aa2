/*
 * Keeps the drawn interface in a texture behind a framebuffer and lays it back through a triangle
 * mesh that spans only the used cells. BeginRedraw makes the GL objects on first use, rebuilds the
 * mesh and leaves the picture bound as the target. The caller then draws and calls EndRedraw,
 * after which DrawOver can be repeated. Mesh positions are in pixels and are divided by size_ in
 * the vertex shader, so mesh, size and texture must come from the same redraw.
 */
#include "engine/ui/UiPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GlProgram.h"

namespace engine {

namespace {

constexpr int kCell = 16;  // pixels on a side of the cells the picture is laid over in

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;
out vec2 vUv;
void main() {
  vUv = aPixel / uSize;
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

UiPicture::UiPicture() = default;

// Deleting the name 0 does nothing in GL, so this also holds for a picture that was never redrawn.
UiPicture::~UiPicture() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiPicture::BeginRedraw(glm::ivec2 size, const std::vector<UiRect>& covered, const UiRect* only) {
  if (!program_) {
    program_ = std::make_unique<GlProgram>(kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
  }
  if (size != size_ || !texture_) {
    size_ = size;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Storage made without data has undefined pixels, which is why a redraw limited to one area
    // cannot also change the size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Laid over pixel for pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  // The cells anything is drawn over, each row's runs of them one rectangle.
  const int columns = (size.x + kCell - 1) / kCell, rows = (size.y + kCell - 1) / kCell;
  std::vector<bool>& cells = cells_;
  // The grid is rounded up: a width of 100 takes 7 columns, and the last one is cut at 100 when
  // its rectangle is made.
  cells.assign(static_cast<size_t>(columns) * rows, false);
  for (const UiRect& r : covered) {
    // An area from x 20 to 40 marks columns 1 and 2. The clamps keep areas that hang over an edge
    // inside the grid.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.min.x)) / kCell);
    const int y0 = std::max(0, static_cast<int>(std::floor(r.min.y)) / kCell);
    const int x1 = std::min(columns - 1, static_cast<int>(std::ceil(r.max.x)) / kCell);
    const int y1 = std::min(rows - 1, static_cast<int>(std::ceil(r.max.y)) / kCell);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cells[static_cast<size_t>(y) * columns + x] = true;
  }
  std::vector<float>& vertices = vertices_;
  vertices.clear();
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns;) {
      if (!cells[static_cast<size_t>(y) * columns + x]) {
        ++x;
        continue;
      }
      // A run over columns 2 to 4 becomes one rectangle from x 32 to 80, two triangles with six
      // vertices.
      const int start = x;
      while (x < columns && cells[static_cast<size_t>(y) * columns + x]) ++x;
      const float a = static_cast<float>(start * kCell), b = static_cast<float>(std::min(x * kCell, size.x));
      const float c = static_cast<float>(y * kCell), d = static_cast<float>(std::min((y + 1) * kCell, size.y));
      vertices.insert(vertices.end(), {a, c, b, c, b, d, a, c, b, d, a, d});
    }
  vertexCount_ = static_cast<int>(vertices.size() / 2);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size.x, size.y);
  if (only) {
    const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::floor(only->min)), glm::ivec2(0), size);
    const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::ceil(only->max)), glm::ivec2(0), size);
    // glClear obeys the scissor, so the rest of the picture survives. The scissor stays on for the
    // caller's drawing until EndRedraw.
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT);
  drawn_ = true;
}

void UiPicture::EndRedraw(unsigned int framebuffer, const glm::ivec4& viewport) {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
}

void UiPicture::DrawOver() const {
  // program_ is null until the first redraw, and drawn_ guards against that.
  if (!drawn_ || vertexCount_ == 0) return;
  program_->Use();
  glUniform2f(program_->Uniform("uSize"), static_cast<float>(size_.x), static_cast<float>(size_.y));
  glUniform1i(program_->Uniform("uPicture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnable(GL_BLEND);
  // The source factor is one because the opacity is already multiplied in: half-opaque white is
  // held as 0.5 and gives 0.5 over black, where multiplying again would give 0.25.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
}

}  // namespace engine
