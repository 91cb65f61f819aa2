/*
 * Draws the laid-out interface with OpenGL. Draw gets the nodes from the layout cache, DrawImage
 * and DrawText turn them into Shape records in drawing order, and DrawShapes runs these through
 * shader variants picked by ProgramFor. With a kept picture, the new shapes are first compared
 * with those the picture shows, and just the differing area is drawn again before the picture is
 * laid over the frame. Textures of texts and sprites are cached between draws. GL objects are made
 * at the first draw and freed by Release, so both need the context to be current.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/detail/Gl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPicture.h"

// Every element is one quad drawn with one shader that evaluates a rounded
// box's distance per pixel: corners, outlines and shadows stay smooth at any
// scale, and fills and sprites are masked by the same shape.

namespace engine {

namespace {

// The quad may be larger than the shape, which gives soft edges pixels to fade out in. vPixel
// carries the framebuffer position that the fragment shader measures distances from.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec4 uQuad;  // x0, y0, x1, y1 in framebuffer pixels
uniform vec2 uViewport;
out vec2 vPixel;
void main() {
  vPixel = mix(uQuad.xy, uQuad.zw, aCorner);
  gl_Position = vec4(vPixel / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled once for each kind of shape (TEXTURE_MODE 0 none, 1 a picture, 2 a coverage mask;
// FILL 0 none, 1 from the left, 2 from the top clockwise; BLUR 0 or 1): a software rasteriser
// pays for the branches a shape does not take on every pixel.
const char* kFragmentShader = R"(
in vec2 vPixel;
uniform vec4 uRect;       // the shape, pixels
uniform float uRadius;
uniform float uSoftness;  // 0: a crisp edge; else the width of a blurred edge
uniform vec4 uColor;
uniform float uHighlight;
uniform float uFillAmount;
uniform sampler2D uSampler;
uniform vec4 uUv;         // texture coordinates at the shape's bottom-left and top-right
uniform vec2 uBlurStep;   // texture-coordinate step of the blur taps
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

vec4 sampleTexture(vec2 uv) {
#if BLUR
  vec4 sum = vec4(0.0);
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uSampler, uv + vec2(x, y) * uBlurStep) * float((2 - abs(x)) * (2 - abs(y)));
  return sum / 16.0;
#else
  return texture(uSampler, uv);
#endif
}

void main() {
  vec2 center = 0.5 * (uRect.xy + uRect.zw);
  vec2 halfSize = 0.5 * (uRect.zw - uRect.xy);
  float d = roundedBox(vPixel - center, halfSize, min(uRadius, min(halfSize.x, halfSize.y)));
  float coverage = uSoftness > 0.0 ? 1.0 - smoothstep(-uSoftness, uSoftness, d) : clamp(0.5 - d, 0.0, 1.0);
  vec2 t = (vPixel - uRect.xy) / max(uRect.zw - uRect.xy, vec2(1e-4));
#if FILL != 0
  if (uFillAmount <= 0.0) coverage = 0.0;
#endif
#if FILL == 1
  coverage *= clamp(uRect.x + uFillAmount * (uRect.z - uRect.x) - vPixel.x + 0.5, 0.0, 1.0);
#elif FILL == 2
  if (uFillAmount < 1.0) {
    vec2 v = vPixel - center;
    float angle = atan(v.x, v.y);
    if (angle < 0.0) angle += 6.2831853;
    coverage *= clamp((uFillAmount * 6.2831853 - angle) * length(v) + 0.5, 0.0, 1.0);
  }
#endif
  vec4 color = uColor;
  color.rgb *= 1.0 + uHighlight * (t.y - 0.5);
#if TEXTURE_MODE != 0
  vec4 texel = sampleTexture(mix(uUv.xy, uUv.zw, t));
#if TEXTURE_MODE == 2
  color.a *= texel.a;
#else
  color *= texel;
#endif
#endif
  fragColor = vec4(min(color.rgb, vec3(1.0)), color.a * coverage);
}
)";

constexpr int kTextPadding = 4;           // transparent border around text bitmaps, for blurred shadows
constexpr uint64_t kTextKeepDraws = 180;  // a text texture unused this many draws is freed

struct GlTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  uint64_t version = 0;
  uint64_t lastUsed = 0;
  uint64_t upload = 0;  // which upload of the process made it: a freed name may come back for other pixels
};

// One shape to draw: everything the fragment shader needs.
struct Shape {
  UiRect rect;
  float radius = 0.f;
  // Half the width of the blurred edge in pixels: coverage falls from 1 at this distance inside
  // the outline to 0 at the same distance outside. Zero gives a one-pixel ramp centred on the
  // outline.
  float softness = 0.f;
  glm::vec4 color{1.f};
  // The colour is multiplied by 1 + highlight * (t - 0.5), with t running from 0 at the bottom to
  // 1 at the top: 0.2 gives 0.9 to 1.1.
  float highlight = 0.f;
  int fill = 0;
  // For a fill from the left, a rectangle from x 100 to 300 with 0.25 ends at 150. Zero or less
  // hides the shape in both fill modes.
  float fillAmount = 1.f;
  int textureMode = 0;
  GLuint texture = 0;
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};
  // Distance between the taps of a 3 by 3 grid weighted 1, 2, 1 each way, 16 in total. Zero
  // selects the variant with a single sample.
  glm::vec2 blurStep{0.f};
  uint64_t upload = 0;  // the texture's (GlTexture::upload)
  UiRect quad;          // the pixels drawn over

  // Compares each field, quad and upload included, which is how Draw finds what changed. A field
  // added here takes part by itself.
  bool operator==(const Shape& other) const = default;
};

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  SetShaderSource(shader, source);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Write(std::string("interface shader: ") + log);
  }
  return shader;
}

uint64_t uploads = 0;  // textures made so far

// Raises uploads before making the texture, so a caller that copies the counter straight
// afterwards gets this texture's number.
GLuint Upload(int width, int height, const uint8_t* rgba) {
  ++uploads;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Moves the colour 70 percent of the way to its brightness and darkens the result: pure red has a
// luma of 0.3 and becomes about (0.43, 0.18, 0.18).
glm::vec4 Greyed(glm::vec4 c) {
  const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {glm::mix(glm::vec3(c), glm::vec3(luma), 0.7f) * 0.85f, c.a};
}

// Holds the caches and GL objects behind UiRenderer. Its constructor already calls GL, so it can
// be made only with a current context. It has no destructor for its own GL names: Release must be
// called first, while picture_ frees its objects itself.
class Renderer {
 public:
  explicit Renderer(bool keepPicture) : keepPicture_(keepPicture) {
    if (!fonts_.available())
      Log::Write("interface font: no DejaVu Sans found (fonts-dejavu-core); texts are not drawn");
    const float corners[] = {0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 1.f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
  }

  void Release() {
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.id);
    for (auto& [key, entry] : pictures_) glDeleteTextures(1, &entry.second.id);
    texts_.clear();
    pictures_.clear();
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    for (Program& p : programs_)
      if (p.id) glDeleteProgram(p.id);
  }

  void Draw(World& world, int widthPx, int heightPx) {
    ++drawCount_;
    const Input* input = world.services().input;
    // Input's size is preferred so that the layout uses the same pixels as the pointer. An
    // 800-pixel screen in a 1600-pixel framebuffer gives a pixelScale_ of 2; without a usable size
    // from Input it is 1.
    const glm::vec2 screen = input && input->screenWidth() > 0 && input->screenHeight() > 0
                                 ? glm::vec2(input->screenWidth(), input->screenHeight())
                                 : glm::vec2(widthPx, heightPx);
    // Layout is in screen pixels; the framebuffer may have more of them (HiDPI).
    pixelScale_ = glm::vec2(widthPx, heightPx) / screen;
    const std::vector<UiNode>& nodes = layout_.Get(world, screen);

    SavedState saved;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has a source factor of one, so a cleared target gathers the real opacity: a
    // half-opaque shape over nothing leaves 0.5, not 0.25. Laying the kept picture over the frame
    // depends on this.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    viewport_ = glm::vec2(widthPx, heightPx);

    shapes_.clear();
    // A node's image goes before its text, so a label sits on its own face. Children come later in
    // the list and cover both.
    for (const UiNode& node : nodes) {
      if (node.image) DrawImage(node);
      if (node.text) DrawText(node);
    }
    if (!keepPicture_) {
      DrawShapes();
    } else {
      const glm::ivec2 size(widthPx, heightPx);
      // Where the shapes differ from the picture's, one for one: only that part is drawn again.
      // Shapes come or go, or the size changed: the whole of it.
      std::optional<UiRect> changed;
      bool whole = !picture_.drawn() || size != pictureSize_ || shapes_.size() != pictureShapes_.size();
      if (!whole)
        for (size_t i = 0; i < shapes_.size(); ++i)
          if (!(shapes_[i] == pictureShapes_[i])) {
            // Both areas count, because a shape that moved must also vanish from where it was.
            // Changes far apart become one rectangle that spans them.
            const UiRect both = Union(shapes_[i].quad, pictureShapes_[i].quad);
            changed = changed ? Union(*changed, both) : both;
          }
      if (whole || changed) {
        covered_.clear();
        // The mesh is rebuilt from the full list even for a partial redraw, since the picture
        // still shows the other shapes.
        for (const Shape& s : shapes_) covered_.push_back(s.quad);
        picture_.BeginRedraw(size, covered_, whole ? nullptr : &*changed);
        DrawShapes(whole ? nullptr : &*changed);
        picture_.EndRedraw(static_cast<GLuint>(saved.framebuffer), saved.viewport);
        // Must follow DrawShapes, which reads shapes_. Swapping keeps the capacity of both lists,
        // and the old shapes left in shapes_ are cleared by the next draw.
        std::swap(shapes_, pictureShapes_);
        pictureSize_ = size;
        ++redraws_;
      }
      picture_.DrawOver();
    }
    // Comes after the drawing, so no texture is deleted while a shape of this draw still needs it.
    EvictUnused();
    saved.Restore();
  }

  uint64_t redraws() const { return redraws_; }

 private:
  // Reads the live GL state as it is constructed, so it must exist before Draw changes anything.
  // Restore leaves out the framebuffer and the viewport: BeginRedraw changes those, and EndRedraw
  // puts them back from the values kept here.
  struct SavedState {
    GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
              scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint program = 0, vao = 0, texture = 0, srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0, framebuffer = 0;
    glm::ivec4 viewport{0};
    SavedState() {
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
      glGetIntegerv(GL_VIEWPORT, &viewport.x);
      glGetIntegerv(GL_CURRENT_PROGRAM, &program);
      glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
      glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
      glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
      glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
      glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    }
    static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    void Restore() const {
      Set(GL_BLEND, blend);
      Set(GL_DEPTH_TEST, depth);
      Set(GL_CULL_FACE, cull);
      Set(GL_SCISSOR_TEST, scissor);
      glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
      glUseProgram(program);
      glBindVertexArray(vao);
      glBindTexture(GL_TEXTURE_2D, texture);
    }
  };

  UiRect ToPixels(const UiNode& node) const {
    const UiRect r = node.ScreenRect();
    return {r.min * pixelScale_, r.max * pixelScale_};
  }
  // Canvas units of this node to framebuffer pixels, for lengths such as radii.
  float LengthScale(const UiNode& node) const {
    // A radius has one value for both axes, so the pixel ratios and the absolute scales are
    // averaged: a canvasScale of 2, ratios of 1 and scales of 1 and 3 give 4.
    return node.canvasScale * 0.5f * (pixelScale_.x + pixelScale_.y) * 0.5f *
           (std::abs(node.scale.x) + std::abs(node.scale.y));
  }

  struct Uniforms {
    GLint quad, viewport, rect, radius, softness, color, highlight, fillAmount, sampler, uv, blurStep;
  };
  struct Program {
    GLuint id = 0;
    Uniforms u{};
  };

  // The program for this kind of shape, made the first time one is drawn.
  Program& ProgramFor(const Shape& s) {
    const bool blur = s.blurStep != glm::vec2(0.f);
    // Three texture modes, three fills and two blur states give the indices 0 to 17. A blurred
    // text shadow, with mode 2 and fill 0, lands at 13.
    Program& p = programs_[static_cast<size_t>((s.textureMode * 3 + s.fill) * 2 + (blur ? 1 : 0))];
    if (p.id) return p;
    // The version line has to come first and the defines before the code that tests them, so
    // kFragmentShader carries no version line of its own.
    const std::string fragment = "#version 330 core\n#define TEXTURE_MODE " + std::to_string(s.textureMode) +
                                 "\n#define FILL " + std::to_string(s.fill) + "\n#define BLUR " + (blur ? "1" : "0") +
                                 kFragmentShader;
    p.id = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) Log::Write("interface shader: the program does not link");
    // A uniform that a variant does not use gets location -1, and GL ignores writes to it.
    // DrawShape can therefore set them without asking which variant is bound.
    auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.u = {at("uQuad"),      at("uViewport"),   at("uRect"),    at("uRadius"), at("uSoftness"), at("uColor"),
           at("uHighlight"), at("uFillAmount"), at("uSampler"), at("uUv"),     at("uBlurStep")};
    return p;
  }

  // The quad is both what gets rasterised and what redraws are planned by, so it has to enclose
  // the pixels the shape touches.
  void Submit(const Shape& s, UiRect quad) {
    // Nothing of a shape with no opacity reaches the screen: its colour and alpha blend to what is there.
    if (s.color.a == 0.f) return;
    shapes_.push_back(s);
    shapes_.back().quad = quad;
  }
  void Submit(const Shape& s) { Submit(s, s.rect); }

  // Every shape, or those over `only`.
  void DrawShapes(const UiRect* only = nullptr) {
    // Forgotten at each pass, because DrawOver or code outside may have bound another program
    // since, and DrawShape skips glUseProgram while current_ matches.
    current_ = nullptr;
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    for (const Shape& s : shapes_)
      if (!only || Overlap(s.quad, *only)) DrawShape(s);
  }

  void DrawShape(const Shape& s) {
    const UiRect& quad = s.quad;
    Program& program = ProgramFor(s);
    const Uniforms& u_ = program.u;
    if (&program != current_) {
      current_ = &program;
      glUseProgram(program.id);
      glUniform1i(u_.sampler, 0);
      glUniform2f(u_.viewport, viewport_.x, viewport_.y);
    }
    glUniform4f(u_.quad, quad.min.x, quad.min.y, quad.max.x, quad.max.y);
    glUniform4f(u_.rect, s.rect.min.x, s.rect.min.y, s.rect.max.x, s.rect.max.y);
    glUniform1f(u_.radius, s.radius);
    glUniform1f(u_.softness, s.softness);
    glUniform4f(u_.color, s.color.r, s.color.g, s.color.b, s.color.a);
    glUniform1f(u_.highlight, s.highlight);
    glUniform1f(u_.fillAmount, s.fillAmount);
    glUniform4f(u_.uv, s.uv.x, s.uv.y, s.uv.z, s.uv.w);
    glUniform2f(u_.blurStep, s.blurStep.x, s.blurStep.y);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

  static UiRect Union(const UiRect& a, const UiRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
  static bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  static UiRect Grow(UiRect r, float by) { return {r.min - glm::vec2(by), r.max + glm::vec2(by)}; }
  static UiRect Offset(UiRect r, glm::vec2 by) { return {r.min + by, r.max + by}; }

  // Submits up to four shapes from back to front: shadow, outline, edge band and face. They start
  // from the same base, so a partly filled image has its shadow, outline and edge cut by the same
  // fill.
  void DrawImage(const UiNode& node) {
    const Image& image = *node.image;
    const ImageLook& look = image.look;
    const float unit = LengthScale(node);
    UiRect rect = ToPixels(node);
    if (rect.size().x <= 0.f || rect.size().y <= 0.f) return;
    // Looks at the button on the same node only, so images on child objects keep their colours.
    const bool greyed = node.button && !node.button->interactable;
    const glm::vec4 color = greyed ? Greyed(image.color) : image.color;
    const int fill = image.fillMethod == Image::FillMethod::Horizontal  ? 1
                     : image.fillMethod == Image::FillMethod::Radial360 ? 2
                                                                        : 0;
    const float fillAmount = std::clamp(image.fillAmount, 0.f, 1.f);

    Shape base;
    base.rect = rect;
    base.radius = look.cornerRadius * unit;
    base.fill = fill;
    base.fillAmount = fillAmount;

    if (look.shadowColor.a > 0.f) {
      Shape shadow = base;
      // At least half a pixel, because a softness of 0 would switch the shader to its crisp edge.
      const float blur = std::max(look.shadowBlur * unit, 0.5f);
      shadow.rect = Offset(rect, look.shadowOffset * unit);
      shadow.softness = blur;
      // Scaled by the element's own alpha, so the shadow fades with it: 0.4 under an alpha of 0.5
      // gives 0.2.
      shadow.color = {glm::vec3(look.shadowColor), look.shadowColor.a * color.a};
      Submit(shadow, Grow(shadow.rect, blur));
    }
    if (look.outlineWidth > 0.f && look.outlineColor.a > 0.f) {
      Shape outline = base;
      const float width = look.outlineWidth * unit;
      // A larger filled box behind the face, not a ring, so it shows through a translucent face.
      // Adding the width to the radius keeps the corners concentric.
      outline.rect = Grow(rect, width);
      outline.radius = base.radius + width;
      outline.color = {glm::vec3(look.outlineColor), look.outlineColor.a * color.a};
      Submit(outline, Grow(outline.rect, 1.f));
    }
    UiRect face = rect;
    // Capped at half the height so that a face remains. With a height of 40 and an edge of 8, the
    // face spans 8 to 40 above the bottom; pressed, it sinks by 5.6 and spans 2.4 to 34.4.
    if (const float edge = std::min(look.edgeHeight * unit, rect.size().y * 0.5f); edge > 0.f) {
      Shape band = base;
      band.color = {glm::vec3(color) * (1.f - look.edgeDarken), color.a};
      Submit(band, Grow(rect, 1.f));
      // Pressed, the face sinks most of the way into its edge.
      const float sink = node.button && node.button->isPressed() ? edge * 0.7f : 0.f;
      face = {{rect.min.x, rect.min.y + edge - sink}, {rect.max.x, rect.max.y - sink}};
    }

    Shape top = base;
    top.rect = face;
    top.color = color;
    top.highlight = look.highlight;
    if (const Sprite* sprite = image.sprite.get(); sprite && sprite->texture) {
      const GlTexture& texture = PictureTexture(image.sprite->texture);
      const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
      // Position and size in texels, with y counted from the top row. In a 64 by 64 texture, (0,
      // 32, 16, 16) gives u from 0 to 0.25 and v from 0.75 at the bottom to 0.5 at the top.
      const glm::vec4 r = sprite->rect;
      top.textureMode = 1;
      top.texture = texture.id;
      top.upload = texture.upload;
      // Rows are stored from the top, so the shape's bottom samples the sprite's last row.
      top.uv = {r.x / tw, (r.y + r.w) / th, (r.x + r.z) / tw, r.y / th};
      if (image.preserveAspect && r.z > 0.f && r.w > 0.f) {
        const glm::vec2 size = face.size();
        // The smaller ratio fits both sides: a 50 by 50 sprite in a 200 by 100 face is drawn 100
        // by 100, centred.
        const float scale = std::min(size.x / r.z, size.y / r.w);
        const glm::vec2 fitted = glm::vec2(r.z, r.w) * scale;
        const glm::vec2 centre = face.center();
        top.rect = {centre - fitted * 0.5f, centre + fitted * 0.5f};
      }
    }
    // The extra pixel holds the half pixel of edge smoothing that falls outside the face.
    Submit(top, Grow(top.rect, 1.f));
  }

  // Picks a whole pixel size, gets the bitmap from the cache and places it by alignment, shadow
  // first. Only the width is fitted, so tall text may run over its rectangle.
  void DrawText(const UiNode& node) {
    const Text& text = *node.text;
    if (text.text.empty() || text.color.a <= 0.f || !fonts_.available()) return;
    const float unit = LengthScale(node);
    const UiRect rect = ToPixels(node);
    int size = static_cast<int>(std::lround(text.fontSize * unit));
    if (size < 1) return;
    const FontFace face = text.look.display ? FontFace::Display : text.bold ? FontFace::Bold : FontFace::Regular;
    // A line wider than its rectangle is set smaller until it fits.
    for (int attempt = 0; attempt < 3; ++attempt) {
      const glm::ivec2 measured = fonts_.Measure(text.text, size, face);
      // Measured again after each step, as glyph widths need not follow the size exactly: 300
      // pixels at size 40 in a 200-pixel rectangle gives 26 next. Shrinking stops at 6, so a very
      // long line may still stick out.
      if (measured.x <= rect.size().x || measured.x == 0 || size <= 6) break;
      size = std::max(6, static_cast<int>(std::floor(size * rect.size().x / measured.x)));
    }
    // Relies on the alignments being numbered row by row: 5 is column 2 in row 1, the middle
    // right.
    const int column = static_cast<int>(text.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const GlTexture& texture = TextTexture(text.text, size, face, column - 1);
    if (!texture.id) return;
    // The padding is left out so that alignment goes by the text itself. The origin below moves
    // back by the same padding.
    const float w = static_cast<float>(texture.width - 2 * kTextPadding);
    const float h = static_cast<float>(texture.height - 2 * kTextPadding);
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - w * 0.5f : rect.max.x - w;
    const float y = row == 0 ? rect.max.y - h : row == 1 ? rect.center().y - h * 0.5f : rect.min.y;
    // Whole pixels keep glyphs sharp: each texel lands on one pixel.
    const glm::vec2 origin = glm::round(glm::vec2(x, y)) - glm::vec2(kTextPadding);
    const UiRect quad{origin, origin + glm::vec2(texture.width, texture.height)};

    Shape glyphs;
    glyphs.rect = quad;
    glyphs.textureMode = 2;
    glyphs.texture = texture.id;
    glyphs.upload = texture.upload;
    glyphs.uv = {0.f, 1.f, 1.f, 0.f};
    const TextLook& look = text.look;
    if (look.shadowColor.a > 0.f) {
      Shape shadow = glyphs;
      shadow.rect = Offset(quad, glm::round(look.shadowOffset * unit));
      shadow.color = {glm::vec3(look.shadowColor), look.shadowColor.a * text.color.a};
      // The reach of the outer taps in texels, which are also pixels here. A shadowBlur of 4 at
      // unit 1 gives 2, and in a texture 100 wide a step of 0.02.
      const float blur = look.shadowBlur * unit * 0.5f;
      shadow.blurStep = glm::vec2(blur / texture.width, blur / texture.height);
      Submit(shadow);
    }
    glyphs.color = text.color;
    Submit(glyphs);
  }

  // Finds or makes the bitmap's texture. Colour is not part of the key, because the texels are
  // white with coverage in their alpha, so recolouring a text needs no upload. An empty bitmap
  // leaves the id at 0, which DrawText skips.
  const GlTexture& TextTexture(const std::string& text, int size, FontFace face, int lineAlign) {
    GlTexture& entry = texts_[{text, size, face, lineAlign}];
    entry.lastUsed = drawCount_;
    if (entry.id) return entry;
    const TextBitmap bitmap = fonts_.Render(text, size, face, lineAlign);
    if (bitmap.width == 0) return entry;
    entry.width = bitmap.width + 2 * kTextPadding;
    entry.height = bitmap.height + 2 * kTextPadding;
    std::vector<uint8_t> rgba(static_cast<size_t>(entry.width) * entry.height * 4, 0);
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y + kTextPadding) * entry.width + x + kTextPadding) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
      }
    }
    entry.id = Upload(entry.width, entry.height, rgba.data());
    entry.upload = uploads;
    return entry;
  }

  // The address alone is not enough as a key: a new texture may sit where a dead one was, and then
  // the weak pointer no longer matches. The version catches new pixels in the same object.
  const GlTexture& PictureTexture(const std::shared_ptr<Texture2D>& texture) {
    auto& [weak, entry] = pictures_[texture.get()];
    if (weak.lock() != texture || entry.version != texture->version()) {
      if (entry.id) glDeleteTextures(1, &entry.id);
      weak = texture;
      entry.id = Upload(texture->width(), texture->height(), texture->Pixels().data());
      entry.upload = uploads;
      entry.width = texture->width();
      entry.height = texture->height();
      entry.version = texture->version();
    }
    entry.lastUsed = drawCount_;
    return entry;
  }

  // Texts go by disuse, since each distinct string and size has an entry of its own. Pictures go
  // once their last owner has let go, which the weak pointer here does not delay.
  void EvictUnused() {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (drawCount_ - it->second.lastUsed > kTextKeepDraws) {
        glDeleteTextures(1, &it->second.id);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      if (it->second.first.expired()) {
        glDeleteTextures(1, &it->second.second.id);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  GLuint vao_ = 0, vbo_ = 0;
  std::array<Program, 3 * 3 * 2> programs_{};  // by texture mode, fill and blur
  const Program* current_ = nullptr;
  glm::vec2 viewport_{1.f};
  glm::vec2 pixelScale_{1.f};
  uint64_t drawCount_ = 0;
  UiLayoutCache layout_;       // the interface as laid out, kept from frame to frame
  std::vector<Shape> shapes_;  // this draw's, in order
  // With a kept picture: the shapes it shows, at what size, and how often it was drawn.
  const bool keepPicture_;
  UiPicture picture_;
  std::vector<Shape> pictureShapes_;
  std::vector<UiRect> covered_;
  glm::ivec2 pictureSize_{0};
  uint64_t redraws_ = 0;
  TextRasterizer fonts_;
  // Keyed by text, pixel size, face and line alignment (-1 left, 0 centre, 1 right).
  std::map<std::tuple<std::string, int, FontFace, int>, GlTexture> texts_;
  std::map<const Texture2D*, std::pair<std::weak_ptr<Texture2D>, GlTexture>> pictures_;
};

}  // namespace

struct UiRenderer::Impl {
  bool keepPicture = false;
  std::unique_ptr<Renderer> renderer;  // made at the first draw
};

UiRenderer::UiRenderer(bool keepPicture) : impl_(std::make_unique<Impl>()) {
  impl_->keepPicture = keepPicture;
}

UiRenderer::~UiRenderer() {
  // Runs before impl_ destroys the renderer and its picture; both steps make GL calls.
  if (impl_->renderer) impl_->renderer->Release();
}

void UiRenderer::Draw(World& world, int widthPx, int heightPx) {
  // Returns before the renderer is made, and keeps an empty size out of the divisions by the
  // viewport.
  if (widthPx <= 0 || heightPx <= 0) return;
  if (!impl_->renderer) impl_->renderer = std::make_unique<Renderer>(impl_->keepPicture);
  impl_->renderer->Draw(world, widthPx, heightPx);
}

// Stays 0 without a kept picture, as only its redraws are counted.
uint64_t UiRenderer::pictureRedraws() const {
  return impl_->renderer ? impl_->renderer->redraws() : 0;
}

}  // namespace engine
