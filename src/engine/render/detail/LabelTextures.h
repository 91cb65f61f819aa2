#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Text drawn once into a texture and kept while it is in use: white letters
// with a dark outline, tinted when drawn. Needs a current GL context.
class LabelTextures {
 public:
  struct Texture {
    unsigned int id = 0;
    int width = 0, height = 0;  // pixels
    float letterHeight = 1.f;   // the font's pixel size, for scaling to world units
    uint64_t lastUsed = 0;
  };

  LabelTextures();
  ~LabelTextures();
  LabelTextures(const LabelTextures&) = delete;
  LabelTextures& operator=(const LabelTextures&) = delete;

  bool ready() const { return font_ != nullptr; }
  // The texture of `text`; null without a font or for text that renders to nothing.
  const Texture* Get(const std::string& text, uint64_t frame);
  // Frees textures not used for a while (the floating numbers come and go).
  void DropUnused(uint64_t frame);

 private:
  void* font_ = nullptr;  // TTF_Font
  bool ttfStarted_ = false;
  std::map<std::string, Texture, std::less<>> textures_;
};

}  // namespace engine
