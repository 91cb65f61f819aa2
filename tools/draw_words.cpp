// Draws the cheering words into pictures at build time, like the sounds and icons:
// every content/Sprites/*.json that describes a word gets its PNG beside it in the
// assembled content, which the sprite loader reads in place of drawing the word at
// every start.
//
//   draw_words CONTENT_DIR STAMP
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/platform/PngFile.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/WordSprite.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: draw_words CONTENT_DIR STAMP\n");
    return 2;
  }
  const fs::path sprites = fs::path(argv[1]) / "Sprites";
  engine::TextRasterizer fonts;
  int drawn = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sprites, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = "content/Sprites/" + entry.path().filename().string();
    const nlohmann::json doc = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
    if (!doc.is_object() || !doc.contains("word")) continue;
    try {
      const auto texture = engine::RasterizeWord(engine::WordStyle::FromJson(doc, name), fonts);
      fs::path png = entry.path();
      png.replace_extension(".png");
      std::string error;
      if (!engine::WritePng(png.string(), texture->width(), texture->height(), texture->Pixels(), error)) {
        std::fprintf(stderr, "draw_words: %s\n", error.c_str());
        return 1;
      }
      ++drawn;
    } catch (const engine::ContentError& e) {
      std::fprintf(stderr, "draw_words: %s\n", e.what());
      return 1;
    }
  }
  if (ec) {
    std::fprintf(stderr, "draw_words: %s: %s\n", sprites.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::ofstream(argv[2]) << drawn << " words\n";
  return 0;
}
