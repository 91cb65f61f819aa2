/*
 * Turns a JSON description of a word into an RGBA texture, all on the CPU until the last step.
 * FromJson checks the description, then RasterizeWord gets glyph coverage from the font rasterizer
 * and copies it into a padded layer. Grow makes the outline from that layer and Blur makes the
 * shadow from the outline, so they must run in this order. The three layers share one size, which
 * lets the final loop read them at the same x and y and stack them with Over.
 */
#include "engine/ui/WordSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/ui/TextRasterizer.h"

// The word is built in layers of coverage (0..1 per pixel): the letters, the
// letters grown by the outline width (a disc around every inked pixel, soft at
// its rim), and that outline shifted down and blurred for the shadow. The
// layers are then laid over each other, shadow first.

namespace engine {

namespace {

// One float per pixel, row by row. Writes through at() need coordinates inside the layer, while
// get() answers 0 outside it, so Blur can read past the edges without tests of its own.
struct Layer {
  int width = 0, height = 0;
  std::vector<float> a;
  Layer(int w, int h) : width(w), height(h), a(static_cast<size_t>(w) * h, 0.f) {}
  float& at(int x, int y) { return a[static_cast<size_t>(y) * width + x]; }
  float get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.f;
    return a[static_cast<size_t>(y) * width + x];
  }
};

// Spreads each inked pixel over a disc. The cost grows with the square of the radius, which is one
// reason for the limit on outlineWidth in FromJson to matter.
Layer Grow(const Layer& letters, float radius) {
  Layer out(letters.width, letters.height);
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x) {
      const float c = letters.get(x, y);
      if (c <= 0.f) continue;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int tx = x + dx, ty = y + dy;
          if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
          // Full inside the disc and fading over one pixel at the rim: with radius 6, distance 5
          // gives 1, distance 6 gives 0.5 and distance 7 gives 0.
          const float rim = std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f, 1.f);
          // Taking the maximum, not the sum, keeps overlapping discs from exceeding the strongest
          // coverage.
          out.at(tx, ty) = std::max(out.at(tx, ty), c * rim);
        }
    }
  return out;
}

// Two box passes each way: close enough to a Gaussian for a shadow.
Layer Blur(const Layer& in, int radius, int shiftDown) {
  Layer a(in.width, in.height), b(in.width, in.height);
  // Reading from shiftDown rows higher moves the picture down; rows with no source become 0.
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) a.at(x, y) = in.get(x, y - shiftDown);
  // The divisor is the whole window even at the edges, 13 samples for radius 6, so coverage fades
  // out there.
  const float norm = 1.f / static_cast<float>(2 * radius + 1);
  for (int pass = 0; pass < 2; ++pass) {
    // Rows go from a to b and columns back from b to a. Averaging in place would read pixels
    // already averaged.
    for (int y = 0; y < in.height; ++y)
      for (int x = 0; x < in.width; ++x) {
        float sum = 0.f;
        for (int d = -radius; d <= radius; ++d) sum += a.get(x + d, y);
        b.at(x, y) = sum * norm;
      }
    for (int y = 0; y < in.height; ++y)
      for (int x = 0; x < in.width; ++x) {
        float sum = 0.f;
        for (int d = -radius; d <= radius; ++d) sum += b.get(x, y + d);
        a.at(x, y) = sum * norm;
      }
  }
  return a;
}

// Straight-alpha "over".
glm::vec4 Over(const glm::vec4& top, const glm::vec4& under) {
  const float a = top.a + under.a * (1.f - top.a);
  // Avoids dividing by zero, and keeps the lower colour so that empty pixels carry it instead of
  // black.
  if (a <= 0.f) return {glm::vec3(under), 0.f};
  // Divides by the joint alpha to return to straight colour: two layers of alpha 0.5 give 0.75,
  // with two thirds of the colour from the top one.
  return {(glm::vec3(top) * top.a + glm::vec3(under) * under.a * (1.f - top.a)) / a, a};
}

glm::vec4 Colour(const nlohmann::json& j, const std::string& file, const std::string& key) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    throw ContentError(file + ": " + key + ": expected an array of 3 or 4 numbers");
  glm::vec4 c{1.f};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw ContentError(file + ": " + key + ": expected an array of 3 or 4 numbers");
    c[static_cast<int>(i)] = j[i].get<float>();
  }
  return c;
}

}  // namespace

// Starts from the defaults of WordStyle and overwrites only the keys present. An unknown key
// throws, so a misspelt one can't silently leave a default in place.
WordStyle WordStyle::FromJson(const nlohmann::json& j, const std::string& file) {
  if (!j.is_object()) throw ContentError(file + ": expected an object");
  WordStyle style;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "word") {
      if (!it->is_string() || it->get<std::string>().empty()) throw ContentError(file + ": word: expected a text");
      style.word = it->get<std::string>();
    } else if (key == "fill") {
      style.fill = Colour(*it, file, key);
    } else if (key == "fill2") {
      style.fill2 = Colour(*it, file, key);
    } else if (key == "outline") {
      style.outline = Colour(*it, file, key);
    } else if (key == "shadow") {
      style.shadow = Colour(*it, file, key);
    } else if (key == "outlineWidth") {
      if (!it->is_number() || it->get<float>() < 0.f || it->get<float>() > 32.f)
        throw ContentError(file + ": outlineWidth: expected a number from 0 to 32");
      style.outlineWidth = it->get<float>();
    } else if (key == "width") {
      // The type is tested before get<int>, so 96.5 is refused rather than cut to 96.
      if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 4096)
        throw ContentError(file + ": width: expected an integer from 0 to 4096");
      style.width = it->get<int>();
    } else if (key == "size") {
      if (!it->is_number_integer() || it->get<int>() < 8 || it->get<int>() > 256)
        throw ContentError(file + ": size: expected an integer from 8 to 256");
      style.size = it->get<int>();
    } else {
      throw ContentError(file + ": " + key + ": unknown key");
    }
  }
  // An empty word was refused above, so here it means the key was absent.
  if (style.word.empty()) throw ContentError(file + ": no \"word\"");
  return style;
}

std::shared_ptr<Texture2D> RasterizeWord(const WordStyle& style, TextRasterizer& fonts) {
  auto texture = std::make_shared<Texture2D>(1, 1);
  const TextBitmap glyphs = fonts.Render(style.word, style.size, FontFace::Display, 0);
  if (glyphs.width == 0 || glyphs.height == 0) {
    texture->SetPixels(1, 1, {0, 0, 0, 0});
    return texture;
  }
  const float outlineWidth = std::max(style.outlineWidth, 0.f);
  // For outline 6 and size 96, blur is 6 (from 6.48) and drop below is 7 (from 7.44).
  const int blur = std::max(2, static_cast<int>(std::lround(outlineWidth * 0.6f + style.size * 0.03f)));
  const int drop = std::max(2, static_cast<int>(std::lround(outlineWidth * 0.6f + style.size * 0.04f)));
  // Two box passes spread ink by 2 * blur, so the margin holds outline and blur: 6 + 12 + 2 = 20
  // in the same example. The drop is added to the height alone, since the shadow only moves down.
  const int pad = static_cast<int>(std::ceil(outlineWidth)) + 2 * blur + 2;
  const int width = std::max(glyphs.width + 2 * pad, style.width), height = glyphs.height + 2 * pad + drop;
  // A word 300 wide with pad 20 needs 340; a style width of 400 wins and puts left at 50. It is
  // never below pad.
  const int left = (width - glyphs.width) / 2;

  Layer letters(width, height);
  int inkTop = height, inkBottom = -1;
  for (int y = 0; y < glyphs.height; ++y)
    for (int x = 0; x < glyphs.width; ++x) {
      const float c = glyphs.coverage[static_cast<size_t>(y) * glyphs.width + x] / 255.f;
      letters.at(x + left, y + pad) = c;
      // Faint edge pixels don't count, so they can't stretch the gradient. If none passes, inkTop
      // stays at height and every row takes the plain top colour.
      if (c > 0.5f) {
        inkTop = std::min(inkTop, y + pad);
        inkBottom = std::max(inkBottom, y + pad);
      }
    }
  const Layer outline = Grow(letters, outlineWidth);
  const Layer shadow = Blur(outline, blur, drop);

  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // At least 1, so ink on a single row doesn't divide by zero.
  const float inkSpan = static_cast<float>(std::max(inkBottom - inkTop, 1));
  for (int y = 0; y < height; ++y) {
    // The gradient runs over the inked rows, with a faint gloss on the upper part.
    const float g = std::clamp(static_cast<float>(y - inkTop) / inkSpan, 0.f, 1.f);
    // Smoothstep eases both ends of the gradient: g = 0.25 mixes in about 0.16 of fill2.
    glm::vec4 face = glm::mix(style.fill, style.fill2, g * g * (3.f - 2.f * g));
    // White goes from 25% at the top row to none at g = 0.4; alpha is left alone.
    face = glm::vec4(glm::mix(glm::vec3(face), glm::vec3(1.f), 0.25f * std::max(0.f, 1.f - g / 0.4f)), face.a);
    for (int x = 0; x < width; ++x) {
      glm::vec4 c{glm::vec3(style.shadow), style.shadow.a * shadow.get(x, y)};
      c = Over({glm::vec3(style.outline), style.outline.a * outline.get(x, y)}, c);
      c = Over({glm::vec3(face), face.a * letters.get(x, y)}, c);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      // Colours aren't range-checked when read, so the clamp stops a value such as 1.2 from
      // overflowing the byte.
      for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.f, 1.f) * 255.f));
    }
  }
  texture->SetPixels(width, height, std::move(rgba));
  return texture;
}

}  // namespace engine
