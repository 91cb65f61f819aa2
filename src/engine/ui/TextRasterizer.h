#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/FontLocator.h"

namespace engine {

// Coverage of rendered text: one byte a pixel, rows from the top.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

// Turns text into pixels with the interface's faces (FontFace), found through
// fontconfig. Text in the display face with a letter that face lacks is set in
// the bold face instead, so nothing shows as a blank box. Needs no window.
class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // False when no font could be opened; then nothing is drawn.
  bool available() const;
  // Size in pixels of the text at a font size in pixels; lines break at "\n".
  glm::ivec2 Measure(const std::string& text, int pixelSize, FontFace face);
  // lineAlign: -1 left, 0 centre, 1 right (for several lines).
  TextBitmap Render(const std::string& text, int pixelSize, FontFace face, int lineAlign);
  // The face a text is actually set in (the display face falls back to bold).
  FontFace FaceFor(const std::string& text, FontFace face);

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
