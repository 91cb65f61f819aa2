/*
 * Draws a full-screen triangle into an off-screen framebuffer to compare a program compiled at its
 * first use with one made at construction, and checks that a shader error surfaces at that first
 * use. The fixture owns the hidden window, whose context has to exist before the GL calls and
 * outlast the programs and objects made in it.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/detail/GlProgram.h"

namespace engine {
namespace {

// A full-screen triangle in one colour, made from nothing but the vertex index.
constexpr const char* kVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
})";
constexpr const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 colour;
void main() { colour = uColor; })";

// A hidden window's context drawing into a small framebuffer of its own; skipped without GL 3.3.
class GlProgramTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 8;

  void SetUp() override {
    std::string error;
    window_ = Window::Open({"program test", kSize, kSize, /*hidden=*/true, /*needsDisplay=*/false}, error);
    // Skipping returns from SetUp and the test body does not run, but TearDown still does, hence
    // its own check of window_.
    if (!window_) GTEST_SKIP() << error;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    // A core profile refuses to draw without a bound vertex array, even when, as here, the shader
    // reads no attributes.
    glGenVertexArrays(1, &vao_);
  }
  void TearDown() override {
    if (!window_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
  }

  // Clears, draws the triangle through `program` in `rgba` and reads the pixels back.
  std::vector<unsigned char> Draw(GlProgram& program, const float (&rgba)[4]) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    program.Use();
    // glUniform4fv writes to the program in use, so Use() has to come first.
    glUniform4fv(program.Uniform("uColor"), 1, rgba);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return pixels;
  }

  std::unique_ptr<Window> window_;
  GLuint colour_ = 0, framebuffer_ = 0, vao_ = 0;
};

TEST_F(GlProgramTest, ALazyProgramIsMadeAtItsFirstUseOnlyAndDrawsAsOneMadeAtOnce) {
  LazyGlProgram lazy(kVertex, kFragment);
  EXPECT_FALSE(lazy.made()) << "nothing is compiled before it is used";
  GlProgram& first = lazy.get();
  EXPECT_TRUE(lazy.made());
  EXPECT_EQ(&lazy.get(), &first) << "made once, then kept";

  GlProgram eager(kVertex, kFragment);
  const float orange[4] = {1.f, 0.5f, 0.f, 1.f};
  const std::vector<unsigned char> expected = Draw(eager, orange);
  // Full red in the first pixel shows that the triangle was drawn; two images left black would
  // also equal each other.
  EXPECT_EQ(expected[0], 255);
  EXPECT_EQ(Draw(first, orange), expected);
}

TEST_F(GlProgramTest, ALazyProgramThatDoesNotCompileFailsAtItsFirstUseNotBefore) {
  LazyGlProgram broken(kVertex, "#version 330 core\nvoid main() { this is not GLSL; }");
  EXPECT_FALSE(broken.made());
  // The vertex shader is the one that works above, so the fragment text causes the throw, and
  // made() stays false after it.
  EXPECT_THROW(broken.get(), std::runtime_error);
  EXPECT_FALSE(broken.made());
}

}  // namespace
}  // namespace engine
