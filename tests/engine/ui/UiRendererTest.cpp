#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace {

// Draws into a hidden window's framebuffer and reads the pixels back; skipped without a display.
class UiRendererTest : public UiFixture {
 protected:
  static constexpr int kWidth = 270, kHeight = 480;

  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("ui test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) GTEST_SKIP() << "no OpenGL 3.3 context: " << SDL_GetError();
    // An offscreen target: a hidden window's own pixels need not be kept.
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    input.SetScreenSize(kWidth, kHeight);
    ui_ = std::make_unique<engine::UiRenderer>();
  }
  void TearDown() override {
    if (context_) {
      ui_.reset();
      glDeleteFramebuffers(1, &framebuffer_);
      glDeleteRenderbuffers(1, &colour_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Clears to black (or `background`), draws the interface and reads the frame (rows from the bottom).
  void Render() { Render(*ui_); }
  void Render(engine::UiRenderer& ui, glm::vec3 background = glm::vec3(0.f)) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw(world, kWidth, kHeight);
    pixels_.assign(kWidth * kHeight * 4, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  glm::ivec4 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  int CountBright(glm::ivec2 min, glm::ivec2 max) const {
    int n = 0;
    for (int y = min.y; y < max.y; ++y)
      for (int x = min.x; x < max.x; ++x) n += At(x, y).r > 200 && At(x, y).g > 200;
    return n;
  }

  engine::Image& Panel(engine::GameObject& canvas, const char* name, glm::vec2 min, glm::vec2 size, glm::vec4 color) {
    auto& image = MakeElement(canvas, name, min, size).AddComponent<engine::Image>();
    image.color = color;
    return image;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<engine::UiRenderer> ui_;  // lives inside the context
  GLuint framebuffer_ = 0, colour_ = 0;
  std::vector<uint8_t> pixels_;
};

TEST_F(UiRendererTest, DrawsRoundedShapesFillsAndText) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  engine::Image& rounded = Panel(canvas, "Rounded", {10, 10}, {100, 100}, {1, 0, 0, 1});
  rounded.look.cornerRadius = 30;
  engine::Image& bar = Panel(canvas, "Bar", {10, 150}, {200, 20}, {0, 1, 0, 1});
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  engine::Image& dial = Panel(canvas, "Dial", {150, 10}, {100, 100}, {0, 0, 1, 1});
  dial.fillMethod = engine::Image::FillMethod::Radial360;
  dial.fillAmount = 0.25f;  // the top-right quarter, from twelve to three o'clock
  auto& label = MakeElement(canvas, "Label", {10, 300}, {250, 80}).AddComponent<engine::Text>();
  label.text = "LEVEL 7";
  label.fontSize = 40;
  label.bold = true;
  Render();

  EXPECT_EQ(At(60, 60), glm::ivec4(255, 0, 0, 255));  // inside
  EXPECT_EQ(At(12, 12).r, 0);                         // cut off by the rounded corner
  EXPECT_EQ(At(60, 12).r, 255);                       // the straight edge is not
  EXPECT_EQ(At(30, 160).g, 255);                      // filled quarter of the bar
  EXPECT_EQ(At(100, 160).g, 0);
  EXPECT_EQ(At(225, 85).b, 255);                       // up and right of the dial's centre
  EXPECT_EQ(At(175, 85).b, 0);                         // up and left
  EXPECT_EQ(At(225, 35).b, 0);                         // down and right
  EXPECT_GT(CountBright({10, 300}, {260, 380}), 300);  // white glyphs
  EXPECT_EQ(CountBright({10, 200}, {260, 290}), 0);

  canvas.SetActive(false);  // nothing of an inactive canvas is drawn
  Render();
  EXPECT_EQ(At(60, 60).r, 0);
}

// Each kind of shape is drawn by a program of its own: a text's blurred shadow too.
TEST_F(UiRendererTest, TextShadowIsBlurredAroundTheGlyphs) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  Panel(canvas, "Back", {0, 0}, {300, 400}, {0.5f, 0.5f, 0.5f, 1});
  Panel(canvas, "Invisible", {0, 0}, {300, 400}, {1, 1, 1, 0});  // leaves the grey as it is
  auto& label = MakeElement(canvas, "Label", {10, 150}, {250, 80}).AddComponent<engine::Text>();
  label.text = "LEVEL 7";
  label.fontSize = 40;
  label.bold = true;
  label.look.shadowColor = {0, 0, 0, 1};
  label.look.shadowBlur = 8;
  Render();

  EXPECT_EQ(At(150, 20), glm::ivec4(128, 128, 128, 255));
  int dark = 0, soft = 0;
  for (int y = 140; y < 240; ++y)
    for (int x = 0; x < 270; ++x) {
      const int v = At(x, y).r;
      dark += v < 60;
      soft += v > 70 && v < 118;  // part shadow, part grey: the blur's edge
    }
  EXPECT_GT(CountBright({10, 150}, {260, 230}), 300);  // the glyphs over their shadow
  EXPECT_GT(soft, 200);
  EXPECT_GT(dark + soft, 300);
}

TEST_F(UiRendererTest, HiDpiFramebufferDrawsTheSameLayoutAtItsOwnResolution) {
  input.SetScreenSize(kWidth / 2, kHeight / 2);  // twice as many framebuffer pixels as screen pixels
  engine::GameObject& canvas = MakeCanvas("Canvas");
  Panel(canvas, "Square", {10, 10}, {20, 20}, {1, 1, 1, 1});
  Render();
  EXPECT_EQ(At(21, 21).r, 255);  // 10..30 screen pixels are 20..60 framebuffer pixels
  EXPECT_EQ(At(59, 59).r, 255);
  EXPECT_EQ(At(61, 61).r, 0);
  EXPECT_EQ(At(18, 18).r, 0);
}

// The largest difference of any channel of any pixel between two frames.
int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int{a[i]} - int{b[i]}));
  return largest;
}

TEST_F(UiRendererTest, AKeptPictureShowsWhatDrawingOverTheFrameWouldAndIsDrawnAgainOnlyWhenAShapeChanges) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  engine::Image& card = Panel(canvas, "Card", {20, 20}, {200, 120}, {0.9f, 0.4f, 0.2f, 0.8f});
  card.look.cornerRadius = 16;
  card.look.shadowColor = {0, 0, 0, 0.5f};
  card.look.shadowBlur = 6;
  engine::Image& bar = Panel(canvas, "Bar", {20, 200}, {200, 20}, {0.2f, 0.8f, 0.3f, 1});
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillAmount = 0.5f;
  auto& label = MakeElement(canvas, "Label", {10, 300}, {250, 80}).AddComponent<engine::Text>();
  label.text = "LEVEL 7";
  label.fontSize = 40;
  label.look.shadowColor = {0, 0, 0, 0.6f};
  label.look.shadowBlur = 4;
  engine::GameObject& hidden = MakeElement(canvas, "Hidden", {0, 0}, {270, 480});
  engine::Image& cover = hidden.AddComponent<engine::Image>();
  hidden.SetActive(false);
  engine::UiRenderer kept(/*keepPicture=*/true);
  const glm::vec3 sky{0.3f, 0.5f, 0.9f}, grass{0.2f, 0.6f, 0.2f};

  // Each state drawn straight over the frame and through the kept picture: the same pixels
  // to within rounding (the picture holds colours times their opacity in bytes).
  auto expectAsDrawnStraight = [&](glm::vec3 background, uint64_t redraws) {
    Render(*ui_, background);
    const std::vector<uint8_t> straight = pixels_;
    Render(kept, background);
    EXPECT_LE(LargestDifference(straight, pixels_), 2);
    EXPECT_EQ(kept.pictureRedraws(), redraws);
  };
  expectAsDrawnStraight(sky, 1);
  expectAsDrawnStraight(sky, 1);    // nothing changed: laid over as it was
  expectAsDrawnStraight(grass, 1);  // another frame under the same interface
  cover.color = {1, 0, 0, 1};       // what is not shown does not count
  expectAsDrawnStraight(grass, 1);
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a fill", [&] { bar.fillAmount = 0.75f; }},       {"a text", [&] { label.text = "LEVEL 8"; }},
      {"a colour", [&] { card.color.a = 0.4f; }},        {"a shape gone", [&] { bar.gameObject().SetActive(false); }},
      {"a shape come", [&] { hidden.SetActive(true); }},
  };
  uint64_t redraws = 1;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    expectAsDrawnStraight(sky, ++redraws);
  }
}

}  // namespace
