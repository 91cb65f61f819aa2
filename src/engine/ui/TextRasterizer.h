#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Coverage of rendered text: one byte a pixel, rows from the top.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

// Turns text into pixels with the interface font (DejaVu Sans from
// fonts-dejavu-core, found through fontconfig). Needs no window.
class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // False when no font could be opened; then nothing is drawn.
  bool available() const;
  // Size in pixels of the text at a font size in pixels; lines break at "\n".
  glm::ivec2 Measure(const std::string& text, int pixelSize, bool bold);
  // lineAlign: -1 left, 0 centre, 1 right (for several lines).
  TextBitmap Render(const std::string& text, int pixelSize, bool bold, int lineAlign);

  // The font file: fontconfig's match for DejaVu Sans, else the package's usual path.
  static std::string FindFontFile(bool bold);

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
