#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// A picture in memory: 8-bit RGBA, rows from the top, no mipmaps. The
// renderer uploads it again whenever its version changes. A PNG file's picture
// is decoded when its pixels are first read: its size comes from the file's
// header, so a headless run, which never draws, decodes none.
class Texture2D {
 public:
  // A blank (opaque white) texture of the given size.
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // width × height × 4 bytes, R G B A, top row first.
  const std::vector<uint8_t>& pixels() const {
    DecodePending();
    return pixels_;
  }
  glm::u8vec4 GetPixel(int x, int yFromTop) const;
  uint64_t version() const { return version_; }

  // Decodes a PNG or JPEG file's bytes into this texture, which takes the
  // picture's size. On failure returns false and keeps what it had.
  bool LoadImage(const std::vector<uint8_t>& encoded);
  // Takes a picture drawn in memory: width × height × 4 bytes, R G B A, top row first.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Reads a file; null when it is missing or cannot be decoded (a PNG file: when it
  // has no sound header; a body that then fails to decode reads as opaque white).
  static std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& file);

 private:
  void DecodePending() const;

  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;
  mutable std::vector<uint8_t> encoded_;  // a PNG file's bytes until its pixels are first read
  uint64_t version_ = 1;
};

}  // namespace engine
