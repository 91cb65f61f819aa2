#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Texture2D.h"

namespace engine {

class TextRasterizer;

// A cheering word drawn into a picture when the content loads: bold letters
// filled with a top-to-bottom gradient, a thick outline and a soft drop shadow.
// content/Sprites/X.json:
//   {"word": "GREAT!", "fill": [1, 0.9, 0.3, 1], "fill2": [1, 0.5, 0.1, 1],
//    "outline": [0.35, 0.1, 0.45, 1], "outlineWidth": 6, "size": 96}
// plus an optional "shadow" colour and "width": the picture is at least that
// wide, the word centred in it, so words of a set drawn at one world width
// keep one letter height. Lengths are picture pixels.
struct WordStyle {
  std::string word;
  glm::vec4 fill{1.f, 0.92f, 0.35f, 1.f};  // at the top of the letters
  glm::vec4 fill2{1.f, 0.55f, 0.1f, 1.f};  // at their baseline
  glm::vec4 outline{0.3f, 0.1f, 0.4f, 1.f};
  float outlineWidth = 6.f;
  int size = 96;  // the font's pixel size
  int width = 0;  // the picture's least width
  glm::vec4 shadow{0.05f, 0.02f, 0.12f, 0.45f};

  // Throws ContentError naming `file` and the bad key.
  static WordStyle FromJson(const nlohmann::json& j, const std::string& file);
};

// The word's picture, just big enough for letters, outline and shadow; a
// single transparent pixel when no font is available.
std::shared_ptr<Texture2D> RasterizeWord(const WordStyle& style, TextRasterizer& fonts);

}  // namespace engine
